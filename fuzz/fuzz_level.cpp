// A level file, read into a LevelData and, when it loads, laid onto a board and given a few
// frames of falling and refill.
#include <memory>
#include "FuzzHarness.h"
#include "app/startup/LevelManager.h"
#include "board/controller/BaseBoard.h"
#include "board/level/Board.h"
#include "board/level/LevelData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {
// The base's passes, a bounded number of times: a level that never settles must not hang.
class FuzzBoard : public BaseBoard {
public:
    Routine WaitForStableBoard() override {
        for (int i = 0; i < 20 && !IsBoardStable(); ++i) {
            UpdateTilePhysics();
            SpawnNewTiles();
            co_await EndOfFrame();
        }
    }
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzBoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto level = std::make_shared<LevelData>();
    const bool ok = level->LoadFromText("Levels/normal/Level01", FuzzText(data, size), true);
    if (ok) {
        LevelManager::currentLevelData = level;
        GameObject* env = GameObject::Create("Environment");
        GameObject* go = GameObject::Create("Board");
        go->AddComponent<Board>();
        auto* board = go->AddComponent<FuzzBoard>();
        board->environmentContainer = Ref<Transform>(env->transform());
        Engine::Step();
        if (board->LoadLevel()) {
            board->isLoading = false;
            board->StartRoutine(board->WaitForStableBoard(), "WaitForStableBoard");
            for (int i = 0; i < 4; ++i) Engine::Step();
        }
        Destroy(go);
        Destroy(env);
        Engine::Step();
        LevelManager::currentLevelData.reset();
    }
    FuzzForgetLogs();
    return 0;
}

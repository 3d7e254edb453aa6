// A level file, read into a LevelData and, when it loads, laid onto a board and given a few
// frames of falling and refill; the level checker reads it too (its rules and the kinds it counts).
#include <memory>
#include "FuzzHarness.h"
#include "app/startup/LevelManager.h"
#include "board/controller/BaseBoard.h"
#include "board/level/Board.h"
#include "board/level/LevelChecker.h"
#include "board/level/LevelData.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioClips.h"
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
    SceneManager::Register("FuzzEmpty", [] {});
    // A level start picks one of twelve tracks; made once here, not inside the inputs.
    AudioClips::Get("Music/game_music");
    for (int i = 1; i <= 11; ++i) AudioClips::Get("Music/map_music_" + std::to_string(i));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzText(data, size);
    LevelChecker::CheckText("Levels/normal/Level01", text);
    auto level = std::make_shared<LevelData>();
    const bool ok = level->LoadFromText("Levels/normal/Level01", text, true);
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
            for (int i = 0; i < 3; ++i) Engine::Step();
        }
        // A scene change takes everything the board made with it (tiles, pools, effects).
        SceneManager::LoadScene("FuzzEmpty");
        Engine::Step();
        LevelManager::currentLevelData.reset();
    }
    FuzzForgetLogs();
    return 0;
}

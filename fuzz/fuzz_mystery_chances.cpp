// What a mystery tile turns into: the configuration's "MysteryTileChances" and a level's own
// "MysteryChance" over it. The input is a configuration file (or the value alone), then after
// its first NUL byte, if any, the level's value (none: the shipped level's own).
#include <algorithm>
#include <memory>
#include "FuzzHarness.h"
#include "app/startup/MainController.h"
#include "board/controller/BaseBoard.h"
#include "board/kinds/MysteryTile.h"
#include "board/level/Board.h"
#include "board/level/LevelData.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace {
constexpr const char* kMysteryLevel = "Levels/normal/Level250";

struct MysteryRig {
    std::string levelText;
    BaseBoard* board = nullptr;
    MysteryTile* tile = nullptr;
};

// Made once: a board that never starts (it only holds the chances) and a tile that draws from it.
MysteryRig& Rig() {
    static MysteryRig rig;
    return rig;
}

// The shipped level's text with its "MysteryChance" value put in place of its own.
std::string LevelWithChances(const std::string& text, const std::string& value) {
    const std::string key = "name=\"MysteryChance\" value=\"";
    const size_t at = text.find(key);
    if (at == std::string::npos) return text;
    const size_t from = at + key.size(), to = text.find('"', from);
    if (to == std::string::npos) return text;
    std::string escaped;
    for (char c : value) {
        if (c == '"') escaped += "&quot;";
        else if (c == '&') escaped += "&amp;";
        else if (c == '<') escaped += "&lt;";
        else escaped += c;
    }
    return text.substr(0, from) + escaped + text.substr(to);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzBoot();
    MysteryRig& rig = Rig();
    rig.levelText = Resources::LoadText(kMysteryLevel).value_or("");
    GameObject* go = GameObject::Create("Board");
    go->AddComponent<Board>();
    rig.board = go->AddComponent<BaseBoard>();
    rig.tile = GameObject::Create("Mystery")->AddComponent<MysteryTile>();
    rig.tile->baseBoard = Ref<BaseBoard>(rig.board);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MysteryRig& rig = Rig();
    const std::string text = FuzzText(data, size);
    const size_t cut = text.find('\0');
    const std::string config = text.substr(0, cut);
    MainController::LoadConfigText(config);
    if (!MainController::HasConfigKey("MysteryTileChances")) MainController::configValues["MysteryTileChances"] = config;

    auto level = std::make_shared<LevelData>();
    const std::string levelText = cut == std::string::npos ? rig.levelText : LevelWithChances(rig.levelText, text.substr(cut + 1));
    rig.board->levelData = level->LoadFromText(kMysteryLevel, levelText, false) ? level : nullptr;
    rig.board->LoadMysteryTilesSpawnChances();
    for (int i = 0; i < 64; ++i) {
        const int kind = static_cast<int>(rig.tile->SelectRandomTile());
        if (kind < 0 || kind >= static_cast<int>(MysteryTile::SpawnList::Last)) __builtin_trap();
    }
    rig.board->levelData.reset();
    MainController::configValues.clear();
    FuzzForgetLogs();
    return 0;
}

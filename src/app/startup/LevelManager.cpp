/*
 * Keeps the choice of level and its loaded data in static state shared by the whole program.
 * Selecting a level stores index and type, and loading turns the pair into a file path and fills a
 * new LevelData. A character override outlives reloads and ends when a level is selected or the
 * state is reset.
 */
#include "app/startup/LevelManager.h"
#include <cstdio>
#include "app/player/UserData.h"
#include "board/level/LevelData.h"
#include "engine/Engine.h"

LevelManager::LevelTypes LevelManager::levelType = LevelManager::LevelTypes::Normal;
int LevelManager::currentLevelIndex = -1;
std::shared_ptr<LevelData> LevelManager::currentLevelData;
std::string LevelManager::characterOverride;

namespace {
// Initialised at program start, which puts the hook in place without a call from elsewhere.
const bool g_levelManagerResetHooked = (Engine::AddResetHook([] { LevelManager::Reset(); }), true);
}

void LevelManager::Reset() {
    levelType = LevelTypes::Normal;
    currentLevelIndex = -1;
    currentLevelData.reset();
    characterOverride.clear();
}

std::string LevelManager::LevelFolder(LevelTypes type) {
    switch (type) {
        case LevelTypes::TSY: return "Levels/tsy/Level";
        case LevelTypes::Anniversary: return "Levels/anniversary/Level";
        case LevelTypes::EndlessSaga: return "Levels/EndlessSaga/Level";
        case LevelTypes::Normal: break;
    }
    return "Levels/normal/Level";
}

std::string LevelManager::LevelPath(LevelTypes type, int index) {
    char digits[16];
    // Index 7 gives "07" and so Levels/normal/Level07; 123 keeps its three digits.
    std::snprintf(digits, sizeof digits, "%02d", index);
    return LevelFolder(type) + digits;
}

bool LevelManager::SetCurrentLevel(int index, LevelTypes type) {
    UserData::Instance()->SetLevelType(type);
    currentLevelIndex = index;
    levelType = type;
    characterOverride.clear();
    return ReloadCurrentLevel();
}

bool LevelManager::ReloadCurrentLevel() {
    // Stored before loading, so a level that fails still replaces the old one.
    currentLevelData = std::make_shared<LevelData>();
    return currentLevelData->Load(LevelPath(levelType, currentLevelIndex), true);
}

bool LevelManager::LevelExists(int index) {
    LevelData probe;
    // A local LevelData takes the load, so the level in play stays as it is.
    return probe.Load(LevelPath(LevelTypes::Normal, index), true, false);
}

bool LevelManager::OverrideCharacter(const std::string& newChar) {
    characterOverride = newChar;
    return ReloadCurrentLevel();
}

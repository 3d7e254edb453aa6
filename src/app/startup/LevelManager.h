#pragma once
#include <memory>
#include <string>

class LevelData;

// Which level is being played (index and file set), its loaded LevelData, and an optional
// companion-character override. Static members only.
class LevelManager {
public:
    enum class LevelTypes : int { Normal = 0, TSY = 1, Anniversary = 2, EndlessSaga = 3 };

    static LevelTypes levelType;
    static int currentLevelIndex;
    // Shared so the board can keep the level it plays while a reload replaces this one.
    static std::shared_ptr<LevelData> currentLevelData;
    static std::string characterOverride;

    // Selects and loads a level; true when its file loaded (callers refuse a level that did not).
    static bool SetCurrentLevel(int index, LevelTypes type);
    // Loads the current level again into a fresh LevelData; true when its file loaded.
    static bool ReloadCurrentLevel();
    // Whether the normal set has this level; a probe that leaves the power-up set-up alone.
    static bool LevelExists(int index);
    static bool OverrideCharacter(const std::string& newChar);
    static bool CurrentLevelIsTSY() { return false; }

    static LevelData* GetCurrentLevel() { return currentLevelData.get(); }
    static int CurrentLevelIndex() { return currentLevelIndex; }
    static const std::string& getCharacterOverride() { return characterOverride; }

    // "Levels/normal/Level" and the like, then the index in at least two digits.
    static std::string LevelFolder(LevelTypes type);
    static std::string LevelPath(LevelTypes type, int index);

    // Start values, as at program start (every boot).
    static void Reset();
};

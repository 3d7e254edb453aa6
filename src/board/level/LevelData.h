#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "board/level/CellGrid.h"
#include "board/level/Deed.h"
#include "board/level/LoseCondition.h"
#include "board/level/TileSpawner.h"
#include "board/level/TutorialStepData.h"
#include "board/level/WinCondition.h"
#include "board/level/WinConditionTiles.h"

// One level's rules in memory, filled from a level file (tile-map XML with CSV layers), and
// its progress while it is played. A fresh object is made for every load.
class LevelData {
public:
    // Cell codes of the layers.
    static constexpr uint32_t TILE_NORMAL_FIRST = 1;
    static constexpr uint32_t TILE_NORMAL_LAST = 6;
    static constexpr uint32_t SPREADER = 7;
    static constexpr uint32_t RANDOM_COLOR = 8;
    static constexpr uint32_t TRAPPED_OBSOLETE = 9;
    static constexpr uint32_t GOAL = 10;
    static constexpr uint32_t BUTTERFLY = 11;
    static constexpr uint32_t TUTORIAL_HIGHLIGHT = 13;
    static constexpr uint32_t TRAPPED_FIRST = 14;
    static constexpr uint32_t TRAPPED_LAST = 16;
    static constexpr uint32_t TUTORIAL_HIGHLIGHT_NOSELECT = 17;
    static constexpr uint32_t SLOT_NORMAL = 18;
    static constexpr uint32_t SLOT_BREAKABLE = 19;
    static constexpr uint32_t BLOCKER_BREAKABLE_FIRST = 20;
    static constexpr uint32_t BLOCKER_BREAKABLE_LAST = 24;
    static constexpr uint32_t LDESTROYV = 25;
    static constexpr uint32_t LDESTROYH = 26;
    static constexpr uint32_t LDESTROYCROSS = 27;
    static constexpr uint32_t BLINKINGTILE = 28;
    static constexpr uint32_t LINKTILE = 29;
    static constexpr uint32_t SLOT_LINK = 30;
    static constexpr uint32_t SLOT_COLOR_START = 31;
    static constexpr uint32_t SLOT_COLOR_END = 36;
    static constexpr uint32_t TUTORIAL_PATH_START = 37;
    static constexpr uint32_t TUTORIAL_PATH_END = 46;
    static constexpr uint32_t DEER_PATH_CORNER = 47;
    static constexpr uint32_t DEER_PATH_NORMAL = 48;
    static constexpr uint32_t DEER_PATH_START = 49;
    static constexpr uint32_t DEER_PATH_END = 58;
    static constexpr uint32_t KESTROW_TILE = 60;
    static constexpr uint32_t PRINCE_TILE = 61;
    static constexpr uint32_t TAVVY_TILE = 62;
    static constexpr uint32_t SPIDER_FIRST = 63;
    static constexpr uint32_t SPIDER_LAST = 65;
    static constexpr uint32_t HIDING_FIRST = 66;
    static constexpr uint32_t HIDING_LAST = 68;
    static constexpr uint32_t DRESS_SPOOL = 69;
    static constexpr uint32_t DRESS_CLOTH = 70;
    static constexpr uint32_t DRESS_RIBBON = 71;
    static constexpr uint32_t SLOT_SPAWNER = 72;
    static constexpr uint32_t PUMPKIN_TILE = 73;
    static constexpr uint32_t REFLECTIVE_TILE_HORIZONTAL = 74;
    static constexpr uint32_t COACH_TILE = 75;
    static constexpr uint32_t WHEEL_TILE = 76;
    static constexpr uint32_t REFLECTIVE_TILE_VERTICAL = 77;
    static constexpr uint32_t PORTAL_TILE_IN_1 = 79;
    static constexpr uint32_t PORTAL_TILE_OUT_1 = 80;
    static constexpr uint32_t PORTAL_TILE_IN_2 = 81;
    static constexpr uint32_t PORTAL_TILE_OUT_2 = 82;
    static constexpr uint32_t MISTERY_TILE_FIRST = 85;
    static constexpr uint32_t MISTERY_TILE_LAST = 89;
    static constexpr uint32_t SLOT_SPREADABLE = 90;

    static constexpr int kMysteryKinds = 15;

    LevelData();
    LevelData(const LevelData&) = delete;
    LevelData& operator=(const LevelData&) = delete;

    // ---- read from the file ----
    int numRows = 8;
    int numCols = 8;
    CellGrid slotData;
    CellGrid tileData;
    CellGrid specialTileData;
    CellGrid deerPathData;
    std::optional<CellGrid> dressFrangmentData;
    std::optional<CellGrid> coachColorData;
    std::optional<CellGrid> coachConnectionsData;
    bool scrolling = false;
    int scroll_rows = 8;
    std::vector<TutorialStepData> tutorialSteps;
    std::vector<std::unique_ptr<Deed>> deeds;   // empty: the level has no deeds
    std::vector<std::unique_ptr<WinConditionTiles>> winConditionsTiles;
    std::unique_ptr<WinConditionScore> winConditionScore;
    std::unique_ptr<WinConditionLasso> winConditionLasso;
    std::unique_ptr<WinConditionWishMagic> winConditionWishMagic;
    std::unique_ptr<WinConditionSpreadableSlot> winConditionSpreadableSlot;
    LoseConditionMoves loseConditionMoves;
    LoseConditionTime loseConditionTime;
    TileSpawner tileSpawner;
    int targetScore = 1000;
    std::array<int, 3> starMilestones{1000, 2000, 3000};
    std::string levelTitle = "default";
    std::string levelGoal = "this is the\ndefault empty level";
    std::string boardVisualsIndex = "Wood";
    int environmentIndex = 1;
    std::string characterIndex = "Child";
    std::string tavvyCharacterIndex;
    std::string princeCharacterIndex;
    bool canSelectCharacters = false;
    int forceCharacterIndex = -1;
    int wishMagicMax = 3;
    bool enableLasso = true;
    int attempts = 0;
    std::vector<std::string> disabledPowerups;
    std::string fixedMousePowerup;
    std::string defaultMousePowerup;
    std::optional<std::vector<std::string>> powerupRewards;
    float pumpkin_chance = 0.25f;
    float mystery_chance = 0.3f;
    std::array<int, kMysteryKinds> mysteryTileChances{};

    // ---- progress, written while the level is played ----
    int totalScore = 0;
    int numStars = 0;
    int nrSpiders = 0;
    int currentTutorialStep = 0;
    int currentDeed = 0;
    int loadedEnvironmentIndex = 1;
    float timeInLevel = 0;          // seconds played on a level without a running clock limit
    int powerupsUsed = 0;           // power-up turns and continues
    int generatedLinePowerup = 0;   // line specials hatched
    int generatedCrossPowerup = 0;  // cross specials hatched
    int generatedColorBombPowerup = 0;

    // The resource path of the last load and, when it was refused, why.
    std::string filePath;
    std::string loadError;

    // Reads the level. False when the resource is missing or the file is malformed (logged,
    // with the file, layer and cell where it applies). configurePowerups: whether a complete
    // read also sets up the power-up manager for this level; a probe passes false.
    bool Load(const std::string& filepath, bool isResource, bool configurePowerups = true);
    // Same from XML text (tools and tests); filepath names it in messages.
    bool LoadFromText(const std::string& filepath, const std::string& xml, bool configurePowerups = true);
    void Reset();

    int NumTutorialSteps() const { return static_cast<int>(tutorialSteps.size()); }
    const TutorialStepData* CurrentTutorialData() const;

    bool CheckWinCondition() const;
    int NumDeeds() const { return static_cast<int>(deeds.size()); }
    Deed* CurrentDeed() const { return GetDeed(currentDeed); }
    Deed* GetDeed(int index) const;
    int DropTilesNeeded() const;
    int SpiderTilesNeeded() const;

    static int ItemCount(const CellGrid& layer, uint32_t type) { return layer.Count(type); }
    static int ItemCount(const CellGrid& layer, uint32_t typestart, uint32_t typeend) { return layer.Count(typestart, typeend); }
    // Appends name, or an empty entry in its place when the level disables it.
    void TryAddPowerup(std::vector<std::string>& list, const std::string& name) const;
    // The power-up set-up of this level (the last step of a load).
    void ConfigurePowerups() const;

private:
    friend class LevelReader;
    const WinConditionTiles* FirstTileGoalOf(BoardObjectKind kind) const;
};

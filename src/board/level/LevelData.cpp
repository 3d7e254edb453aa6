/*
 * Prepares a level's state for reading and answers the questions play asks of it: which step or
 * deed applies, whether the level is won, how many special tiles are still wanted. Both ways of
 * loading clear the old state, remember the path and leave the parsing to LevelReader, which
 * writes into this object. Once a level has deeds they replace the level-wide goals, both for
 * winning and for the tile counts.
 */
#include "board/level/LevelData.h"
#include <algorithm>
#include "board/level/LevelReader.h"
#include "engine/Resources.h"
#include "play/PowerupManager.h"

// -1 marks a chance as not set, which differs from a chance of 0.
LevelData::LevelData() { mysteryTileChances.fill(-1); }

void LevelData::Reset() {
    // The grids take their size from numRows and numCols as they stand before the new file is
    // read.
    slotData = CellGrid(numRows, numCols);
    tileData = CellGrid(numRows, numCols);
    specialTileData = CellGrid(numRows, numCols);
    deerPathData = CellGrid(numRows, numCols);
    dressFrangmentData = CellGrid(numRows, numCols);
    // The coach layers become null instead of empty grids, so readers must test them before use.
    coachColorData.reset();
    coachConnectionsData.reset();
    tutorialSteps.clear();
    deeds.clear();
    winConditionsTiles.clear();
    winConditionLasso.reset();
    winConditionWishMagic.reset();
    winConditionSpreadableSlot.reset();
    attempts = 0;
    scrolling = false;
    currentDeed = 0;
    currentTutorialStep = 0;
    numStars = 0;
    pumpkin_chance = 0.25f;
    mysteryTileChances.fill(-1);
    loadError.clear();
}

bool LevelData::Load(const std::string& filepath, bool isResource, bool configurePowerups) {
    Reset();
    filePath = filepath;
    // Levels are text resources; a plain file path is read the same way from the content root.
    (void)isResource;
    std::optional<std::string> text = Resources::LoadText(filepath);
    // A missing resource ends the load with the reason in loadError, and the reader is never
    // started.
    if (!text) {
        loadError = "no level resource at " + filepath;
        return false;
    }
    return LevelReader(*this, filepath, configurePowerups).Read(*text);
}

bool LevelData::LoadFromText(const std::string& filepath, const std::string& xml, bool configurePowerups) {
    Reset();
    filePath = filepath;
    return LevelReader(*this, filepath, configurePowerups).Read(xml);
}

const TutorialStepData* LevelData::CurrentTutorialData() const {
    // Also covers a level without steps and the moment after the last step, when the index has run
    // past the end.
    if (currentTutorialStep < 0 || currentTutorialStep >= NumTutorialSteps()) return nullptr;
    return &tutorialSteps[static_cast<size_t>(currentTutorialStep)];
}

// The level keeps ownership; the pointer is good until the deeds are cleared, as Reset does.
Deed* LevelData::GetDeed(int index) const {
    if (index < 0 || index >= NumDeeds()) return nullptr;
    return deeds[static_cast<size_t>(index)].get();
}

bool LevelData::CheckWinCondition() const {
    // Deeds count by their completed flag, which is only read here. Without deeds each goal
    // present must be complete, and a level with no goals at all counts as won.
    if (!deeds.empty()) {
        for (const auto& d : deeds)
            if (!d->completed) return false;
        return true;
    }
    for (const auto& g : winConditionsTiles)
        if (!g->IsComplete()) return false;
    if (winConditionLasso && !winConditionLasso->IsComplete()) return false;
    if (winConditionWishMagic && !winConditionWishMagic->IsComplete()) return false;
    if (winConditionSpreadableSlot && !winConditionSpreadableSlot->IsComplete()) return false;
    if (winConditionScore && !winConditionScore->IsComplete()) return false;
    return true;
}

// The first match in list order wins; a second goal of the same kind is not seen by the counts
// below.
const WinConditionTiles* LevelData::FirstTileGoalOf(BoardObjectKind kind) const {
    for (const auto& g : winConditionsTiles)
        if (g->tileType == kind) return g.get();
    return nullptr;
}

int LevelData::DropTilesNeeded() const {
    if (!deeds.empty()) {
        const Deed* d = CurrentDeed();
        // Only the current deed counts: with 5 required and 2 done, 3 are still needed, and a deed
        // with another goal needs none.
        if (d && d->winConditionsTile && d->winConditionsTile->tileType == BoardObjectKind::GoalTile)
            return d->winConditionsTile->amountRequired - d->winConditionsTile->currentAmount;
        return 0;
    }
    const WinConditionTiles* g = FirstTileGoalOf(BoardObjectKind::GoalTile);
    return g ? g->amountRequired - g->currentAmount : 0;
}

int LevelData::SpiderTilesNeeded() const {
    if (!deeds.empty()) {
        const Deed* d = CurrentDeed();
        if (d && d->winConditionsTile && d->winConditionsTile->tileType == BoardObjectKind::SpiderTile)
            return d->winConditionsTile->amountRequired - d->winConditionsTile->currentAmount;
        return 0;
    }
    const WinConditionTiles* g = FirstTileGoalOf(BoardObjectKind::SpiderTile);
    // The number laid caps the need: 6 required, 2 done and nrSpiders 3 gives min(4, 3) = 3.
    // Without a spider goal it is nrSpiders itself.
    return g ? std::min(g->amountRequired - g->currentAmount, nrSpiders) : nrSpiders;
}

void LevelData::TryAddPowerup(std::vector<std::string>& list, const std::string& name) const {
    bool disabled = std::find(disabledPowerups.begin(), disabledPowerups.end(), name) != disabledPowerups.end();
    // A disabled power-up leaves an empty name, so the entries after it keep their positions.
    list.push_back(disabled ? std::string() : name);
}

void LevelData::ConfigurePowerups() const {
    // Used without a null test, so the manager must exist before this is called.
    PowerupManager* pm = PowerupManager::Instance();
    std::vector<std::string> list;
    TryAddPowerup(list, "ButterflyTile");
    TryAddPowerup(list, "WishMagicTile");
    pm->SetFixedPowerups(list);
    pm->SetLoseConditionPowerUp(loseConditionMoves.Active() ? Powerup::Types::AddMoves : Powerup::Types::AddTime);

    list.clear();
    auto startsWith = [this](const char* prefix) { return characterIndex.rfind(prefix, 0) == 0; };
    std::vector<const char*> names;
    if (startsWith("Prince")) names = {"Sword", "CoatOfArms", "Arrows"};
    else if (startsWith("Multiple")) names = {"Mibbet", "Pimsy", "Wrenlowe", "Teddy", "Sword", "CoatOfArms", "Arrows", "Pumpkin"};
    else if (startsWith("Tessaly")) names = {"Pumpkin"};
    else names = {"Mibbet", "Pimsy", "Wrenlowe", "Teddy"};
    for (const char* n : names) TryAddPowerup(list, n);
    pm->SetSelectablePowerups(list);

    pm->EnforcePowerupSelection(fixedMousePowerup);
    pm->SetPreferedPowerupSelection(defaultMousePowerup);
    // The choice is made after the lists are set, and only with a name to look up.
    if (!fixedMousePowerup.empty()) pm->SetSelectedPowerup(PowerupManager::GetTypeByString(fixedMousePowerup));
}

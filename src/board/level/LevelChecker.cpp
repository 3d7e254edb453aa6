/*
 * Loads a level, turns what the load logged into problems, then examines the loaded data for goals
 * that cannot be met, layers that contradict each other and tutorial steps that cannot be played.
 * A resource path and plain level text go the same way: the length of the debug log is noted, the
 * level is loaded into a fresh LevelData, and Finish runs the analysis only if the load succeeded.
 * The checks share just the read-only level and the Result they append to. Goal checks first
 * gather what the board and the spawn rule can supply, then compare the goals with that.
 */
#include "board/level/LevelChecker.h"
#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include "board/level/LevelData.h"
#include "board/level/StoryKindRules.h"
#include "play/PowerupManager.h"
#include "engine/Debug.h"
#include "engine/Resources.h"

namespace {

using Severity = LevelChecker::Severity;

// Problems are only appended, so the report keeps the order in which the checks ran.
void Add(LevelChecker::Result& r, Severity s, std::string message) { r.problems.push_back({s, std::move(message)}); }

// Row comes first and both numbers count from 0, matching the arguments of CellGrid::Get.
std::string Cell(int row, int col) { return std::to_string(row) + ", " + std::to_string(col); }

// Colour of a plain tile code 1-6 (2 is colourless).
TileColors ColorOfTileCode(uint32_t code) {
    // Indexed by code - 1, so code 3 gives Red; code 0 and anything above 6 fall back to None.
    static const TileColors kColors[] = {TileColors::Orange, TileColors::None, TileColors::Red,
                                         TileColors::Purple, TileColors::Green, TileColors::Blue};
    return code >= 1 && code <= 6 ? kColors[code - 1] : TileColors::None;
}

// Mystery codes have no colourless member, so this table has five entries counted from
// MISTERY_TILE_FIRST: the second code gives Red. The range up to MISTERY_TILE_LAST must not
// outgrow the table, or the lookup would read past its end.
TileColors ColorOfMysteryCode(uint32_t code) {
    static const TileColors kColors[] = {TileColors::Orange, TileColors::Red, TileColors::Purple, TileColors::Green,
                                         TileColors::Blue};
    return code >= LevelData::MISTERY_TILE_FIRST && code <= LevelData::MISTERY_TILE_LAST
               ? kColors[code - LevelData::MISTERY_TILE_FIRST] : TileColors::None;
}

// What the board and the spawn rule can put in play, to tell whether a tile goal can be met.
struct Sources {
    std::set<TileColors> plainColors;   // plain, blinking and mystery tiles, by colour
    // Set by any coloured or colourless plain source; it answers a plain-tile goal that names no
    // colour.
    bool anyPlain = false;
    // Object kinds other than plain tiles, which CanMeet looks up for goals that ask for such a
    // kind.
    std::set<BoardObjectKind> kinds;
};

// Records whether a source exists, not how much it yields. The board cells are read first, then
// the spawn pool, and last the kinds that come into play by other rules.
Sources CollectSources(const LevelData& L) {
    Sources s;
    // Colours go in through this helper so that anyPlain is set along with them, even when the
    // colour is None.
    auto addColor = [&s](TileColors c) {
        s.plainColors.insert(c);
        s.anyPlain = true;
    };
    for (int r = 0; r < L.numRows; ++r)
        for (int c = 0; c < L.numCols; ++c) {
            if (L.slotData.Get(r, c) == 0) continue;   // a blocker stands there, nothing else
            uint32_t t = L.tileData.Get(r, c);
            // The chain files each tile code under one branch. A random-colour cell may turn into
            // any of the spawner's possible colours, so all of them count as available.
            if (t >= LevelData::TILE_NORMAL_FIRST && t <= LevelData::TILE_NORMAL_LAST) addColor(ColorOfTileCode(t));
            else if (t == LevelData::RANDOM_COLOR) for (TileColors col : L.tileSpawner.possibleColors) addColor(col);
            else if (t == LevelData::BLINKINGTILE) { addColor(TileColors::Red); addColor(TileColors::Blue); }
            else if (t >= LevelData::MISTERY_TILE_FIRST && t <= LevelData::MISTERY_TILE_LAST) addColor(ColorOfMysteryCode(t));
            else if (t == LevelData::KESTROW_TILE) s.kinds.insert(BoardObjectKind::KestrowTile);
            else if (t == LevelData::PRINCE_TILE) s.kinds.insert(BoardObjectKind::PrinceTile);
            else if (t == LevelData::PUMPKIN_TILE) s.kinds.insert(BoardObjectKind::PumpkinTile);
            // A blinking tile serves two sorts of goal: the chain above counted it as red and as
            // blue, and here it also counts as a kind of its own.
            if (t == LevelData::BLINKINGTILE) s.kinds.insert(BoardObjectKind::BlinkingTile);
            // The special layer lies over the tile layer, so a link tile is recorded in addition
            // to the plain colour beneath it.
            if (L.specialTileData.Get(r, c) == LevelData::LINKTILE) s.kinds.insert(BoardObjectKind::LinkTile);
            uint32_t slot = L.slotData.Get(r, c);
            // Deer are recognised by the path codes in the slot layer, not by a tile code.
            if (slot >= LevelData::DEER_PATH_START && slot <= LevelData::DEER_PATH_END) s.kinds.insert(BoardObjectKind::DeerTile);
            // The coach and dress layers are held by pointers that can be null, hence the test
            // before each is read.
            if (L.coachConnectionsData && L.coachConnectionsData->Get(r, c) != 0) s.kinds.insert(BoardObjectKind::Coach);
            if (L.dressFrangmentData) {
                uint32_t d = L.dressFrangmentData->Get(r, c);
                if (d >= LevelData::DRESS_SPOOL && d <= LevelData::DRESS_RIBBON) s.kinds.insert(BoardObjectKind::DressFragment);
            }
        }
    // One column naming a type is enough to make it a source for the whole board. Types that are
    // neither plain, blinking nor pumpkin count through the colour they spawn with.
    for (const auto& column : L.tileSpawner.spawnedPoolMatrix)
        for (TileSpawner::TileTypes t : column) {
            using T = TileSpawner::TileTypes;
            if (TileSpawner::IsPlainType(t)) addColor(TileSpawner::ColorOfType(t));
            else if (t == T::Blink) { addColor(TileColors::Red); addColor(TileColors::Blue); s.kinds.insert(BoardObjectKind::BlinkingTile); }
            else if (t == T::Pumpkin) s.kinds.insert(BoardObjectKind::PumpkinTile);
            else addColor(TileSpawner::SpawnColorOfType(t));
        }
    // Drop items are brought in by the refill whenever the goal wants them; spiders only up
    // to the number laid.
    s.kinds.insert(BoardObjectKind::GoalTile);
    if (StoryKindRules::SpidersCanAppear(L)) s.kinds.insert(BoardObjectKind::SpiderTile);
    return s;
}

// Compares kinds and colours, not amounts: a goal for 50 red tiles passes as soon as one red
// source exists.
bool CanMeet(const WinConditionTiles& g, const Sources& s) {
    switch (g.tileType) {
        case BoardObjectKind::NormalTile:
            // A plain-tile goal of colour None accepts tiles of whatever colour.
            return g.tileColor == TileColors::None ? s.anyPlain : s.plainColors.count(g.tileColor) > 0;
        // Goals counted from the board's own cells: what they ask for is there.
        case BoardObjectKind::BreakableSlot:
        case BoardObjectKind::ColorSlot:
        case BoardObjectKind::LinkSlot:
        case BoardObjectKind::TrappedTile:
        case BoardObjectKind::BlockerBreakTile:
        case BoardObjectKind::SpreaderTile:
            return true;
        default:
            // A kind that CollectSources does not insert is reported as impossible to meet, so a
            // new goal kind needs either a source there or a case above.
            return s.kinds.count(g.tileType) > 0;
    }
}

// Builds the goal's text for messages, such as the kind followed by " (colour) x20"; the part in
// brackets is left out for colour None.
std::string GoalName(const WinConditionTiles& g) {
    std::string name = BoardObjectKindName(g.tileType);
    if (g.tileColor != TileColors::None) name += std::string(" (") + TileColorName(g.tileColor) + ")";
    return name + " x" + std::to_string(g.amountRequired);
}

// Compares the special layer with the tile layer beneath it, cell by cell. Blocked cells, whose
// slot code is 0, are passed over because no tile stands in them.
void CheckCells(const LevelData& L, LevelChecker::Result& r) {
    for (int row = 0; row < L.numRows; ++row)
        for (int col = 0; col < L.numCols; ++col) {
            if (L.slotData.Get(row, col) == 0) continue;
            uint32_t tile = L.tileData.Get(row, col);
            uint32_t special = L.specialTileData.Get(row, col);
            bool hasTile = tile != 0;
            // A line destroyer is a property of the tile below it, so tile code 0 leaves it
            // nothing to act on; the same holds for the trapped tile.
            if (special >= LevelData::LDESTROYV && special <= LevelData::LDESTROYCROSS && !hasTile)
                Add(r, Severity::Error, "line destroyer over an empty cell at " + Cell(row, col));
            if (special >= LevelData::TRAPPED_FIRST && special <= LevelData::TRAPPED_LAST && !hasTile)
                Add(r, Severity::Error, "trapped tile over an empty cell at " + Cell(row, col));
            // Link tiles need a coloured plain tile, which leaves codes 1, 3, 4, 5 and 6. Code 2
            // is in the plain range but colourless, so it is excluded by name, and an empty cell
            // fails through tile < 1.
            if (special == LevelData::LINKTILE && (tile < 1 || tile > 6 || tile == 2))
                Add(r, Severity::Error, "link tile at " + Cell(row, col) + " stands on a tile code without a colour (" +
                                            std::to_string(tile) + ")");
        }
}

void CheckSpawnRule(const LevelData& L, LevelChecker::Result& r) {
    const TileSpawner& sp = L.tileSpawner;
    // The pool must hold one list of types per board column. On a mismatch the remaining spawn
    // checks are skipped, since their column numbers would not line up with the board.
    if (static_cast<int>(sp.spawnedPoolMatrix.size()) != L.numCols) {
        Add(r, Severity::Error, "the spawn rule does not give every column its tiles");
        return;
    }
    if (sp.possibleColors.empty()) Add(r, Severity::Error, "the spawn rule names no colour");
    for (size_t c = 0; c < sp.spawnedPoolMatrix.size(); ++c) {
        const auto& col = sp.spawnedPoolMatrix[c];
        // none_of is true for an empty list, so a column without any types is reported as well.
        // Columns are numbered from 1 in this message, while cell positions count from 0.
        if (std::none_of(col.begin(), col.end(), TileSpawner::IsPlainType))
            Add(r, Severity::Error, "spawn rule column " + std::to_string(c + 1) + " has no plain tile type");
    }
}

// Checks the score goal, the limits and the star milestones first, then whether the goals can be
// met. Only the missing score goal is an error; a level that cannot be won or lost still loads and
// is given warnings.
void CheckGoals(const LevelData& L, LevelChecker::Result& r) {
    if (!L.winConditionScore) Add(r, Severity::Error, "no TargetScore: the board routes every score to a score goal");
    if (!L.loseConditionMoves.Active() && !L.loseConditionTime.Active())
        Add(r, Severity::Warning, "no move or time limit: the level can never be lost");
    // Zero counts as already lost, so an active move limit must be at least 1; the time limit is
    // held to the same rule below.
    if (L.loseConditionMoves.Active() && L.loseConditionMoves.moves <= 0)
        Add(r, Severity::Warning, "NumMoves " + std::to_string(L.loseConditionMoves.moves) + ": lost before the first move");
    if (L.loseConditionTime.Active() && L.loseConditionTime.time <= 0)
        Add(r, Severity::Warning, "TimeLimit is not above 0: lost at once");
    // Equal neighbours are accepted: 100, 100, 300 passes while 100, 300, 200 is reported.
    if (!(L.starMilestones[0] <= L.starMilestones[1] && L.starMilestones[1] <= L.starMilestones[2]))
        Add(r, Severity::Warning, "star milestones are not in rising order");

    Sources sources = CollectSources(L);
    // Without deeds the level-wide goals decide the win. With deeds those goals are ignored, just
    // as in LevelData::CheckWinCondition, so the early return keeps the two sets of checks apart.
    if (L.deeds.empty()) {
        for (const auto& g : L.winConditionsTiles)
            if (g->amountRequired > 0 && !CanMeet(*g, sources))
                Add(r, Severity::Warning, "can never be won: nothing on the board or in the spawn rule meets the goal " + GoalName(*g));
        // The lasso and spreadable-slot goals have no entry in Sources; each is tested against the
        // one level setting or slot code it depends on.
        if (L.winConditionLasso && !L.enableLasso)
            Add(r, Severity::Warning, "can never be won: a lasso goal while lassos are disabled");
        if (L.winConditionSpreadableSlot && L.winConditionSpreadableSlot->targetScore > 0 &&
            L.slotData.Count(LevelData::SLOT_SPREADABLE) == 0)
            Add(r, Severity::Warning, "can never be won: a spreadable-slot goal without a spreadable slot");
        return;
    }
    for (int i = 0; i < L.NumDeeds(); ++i) {
        const Deed& d = *L.deeds[static_cast<size_t>(i)];
        // Deeds are numbered from 0 in the messages, the same index that GetDeed takes.
        std::string which = "deed " + std::to_string(i);
        // A deed needs a tile goal to be winnable. The else keeps the amount and source tests from
        // reading a null goal.
        if (!d.winConditionsTile) Add(r, Severity::Warning, "can never be won: " + which + " has no tile goal");
        else if (d.winConditionsTile->amountRequired > 0 && !CanMeet(*d.winConditionsTile, sources))
            Add(r, Severity::Warning, "can never be won: nothing meets the goal " + GoalName(*d.winConditionsTile) + " of " + which);
        // The board feeds only a deed's tile goal.
        if (d.winConditionScore && d.winConditionScore->targetScore > 0)
            Add(r, Severity::Warning, "can never be won: " + which + " names a score goal");
        // As with the score goal above, a target above 0 would wait for progress that never
        // arrives; a target of 0 is left alone.
        if (d.winConditionWishMagic && d.winConditionWishMagic->targetScore > 0)
            Add(r, Severity::Warning, "can never be won: " + which + " names a wish-magic goal");
        if (d.winConditionSpreadableSlot && d.winConditionSpreadableSlot->targetScore > 0)
            Add(r, Severity::Warning, "can never be won: " + which + " names a spreadable-slot goal");
    }
}

// The prince needs his heroine, a portal its partner, a pumpkin goal its pumpkins.
void CheckPrincePortalsPumpkins(const LevelData& L, LevelChecker::Result& r) {
    const CellGrid& tiles = L.tileData;
    const int princes = tiles.Count(LevelData::PRINCE_TILE), heroines = tiles.Count(LevelData::TAVVY_TILE);
    bool princeGoal = false;
    // The prince goal affects only the wording: with it the missing heroine makes the level
    // unwinnable, without it the prince is merely left with nobody to meet.
    for (const auto& g : L.winConditionsTiles) princeGoal = princeGoal || g->tileType == BoardObjectKind::PrinceTile;
    if (princes > 0 && heroines == 0)
        Add(r, Severity::Warning, std::string(princeGoal ? "can never be won: " : "") + "a prince without a heroine tile to meet");
    if (heroines > 0 && princes == 0) Add(r, Severity::Warning, "a heroine tile without a prince: nothing ever reaches her");
    // Each row holds the entrance code and then the exit code of one pair; the loop below reads
    // them in that order.
    const uint32_t pairs[2][2] = {{LevelData::PORTAL_TILE_IN_1, LevelData::PORTAL_TILE_OUT_1},
                                  {LevelData::PORTAL_TILE_IN_2, LevelData::PORTAL_TILE_OUT_2}};
    for (int k = 0; k < 2; ++k) {
        // Each pair is judged by its two counts. One entrance with one exit gives no message, and
        // neither does a pair that is not laid at all; two entrances and no exit give two
        // messages, one for the missing partner and one for the repeat.
        const int in = tiles.Count(pairs[k][0]), out = tiles.Count(pairs[k][1]);
        const std::string pair = "portal pair " + std::to_string(k + 1);
        if (in > 0 && out == 0) Add(r, Severity::Warning, pair + " has an entrance without an exit: tiles falling in stay there");
        if (out > 0 && in == 0) Add(r, Severity::Warning, pair + " has an exit without an entrance");
        if (in > 1 || out > 1) Add(r, Severity::Warning, pair + " is laid more than once: only the last of each is linked");
    }
    // The amounts compared below belong to the level-wide goals, which do not count once the level
    // has deeds.
    if (!L.deeds.empty()) return;
    const int pumpkins = tiles.Count(LevelData::PUMPKIN_TILE);
    // Becomes true once something can add pumpkins during play. From then on the number laid on
    // the board no longer limits the goal.
    bool brought = false;
    for (const auto& column : L.tileSpawner.spawnedPoolMatrix)
        for (TileSpawner::TileTypes t : column) {
            // A pumpkin type in the pool is not enough by itself; its chance must also be above 0.
            if (t == TileSpawner::TileTypes::Pumpkin && L.pumpkin_chance > 0) brought = true;
            // Mystery tiles can bring pumpkins unless entry 4 of their chances is exactly 0. The
            // initial value of -1 counts as able to, so a level that sets no chances is not
            // reported.
            if (t >= TileSpawner::TileTypes::MysteryTileOrange && t <= TileSpawner::TileTypes::MysteryTileBlue &&
                L.mysteryTileChances[4] != 0)
                brought = true;
        }
    // Mystery tiles already lying on the board count in the same way as those the pool spawns.
    if (tiles.Count(LevelData::MISTERY_TILE_FIRST, LevelData::MISTERY_TILE_LAST) > 0 && L.mysteryTileChances[4] != 0) brought = true;
    // Unlike CanMeet this compares amounts: a goal of 10 with 6 pumpkins laid and none brought in
    // is reported, while a goal of 6 passes.
    for (const auto& g : L.winConditionsTiles)
        if (g->tileType == BoardObjectKind::PumpkinTile && g->amountRequired > pumpkins && !brought)
            Add(r, Severity::Warning, "can never be won: " + std::to_string(g->amountRequired) + " pumpkins wanted, " +
                                          std::to_string(pumpkins) + " on the board and none brought in");
}

bool IsColorSlotCode(uint32_t v) { return v >= LevelData::SLOT_COLOR_START && v <= LevelData::SLOT_COLOR_END; }

// A tile that never leaves its cell by itself: a spawner slot under it never spawns.
bool StaysPut(uint32_t tile) {
    // The comparisons include both ends. The portal test relies on the entrance and exit codes of
    // both pairs lying together between PORTAL_TILE_IN_1 and PORTAL_TILE_OUT_2.
    return (tile >= LevelData::BLOCKER_BREAKABLE_FIRST && tile <= LevelData::BLOCKER_BREAKABLE_LAST) ||
           tile == LevelData::KESTROW_TILE || tile == LevelData::WHEEL_TILE ||
           (tile >= LevelData::PORTAL_TILE_IN_1 && tile <= LevelData::PORTAL_TILE_OUT_2);
}

// Colour slots, spawner slots, spreadable slots and the goals that count them or the wish magic.
void CheckSlotKinds(const LevelData& L, LevelChecker::Result& r) {
    const CellGrid& slots = L.slotData;
    // Held as a set for the lookup made at each colour slot; colours named twice in the rule fall
    // together.
    const std::set<TileColors> colours(L.tileSpawner.possibleColors.begin(), L.tileSpawner.possibleColors.end());
    for (int row = 0; row < L.numRows; ++row)
        for (int col = 0; col < L.numCols; ++col) {
            const uint32_t v = slots.Get(row, col);
            if (IsColorSlotCode(v)) {
                // Colour slot codes follow the order of TileTypes, so the distance from
                // SLOT_COLOR_START is itself the type. Reordering either enumeration would make
                // this report the wrong colour.
                const TileColors c = TileSpawner::ColorOfType(static_cast<TileSpawner::TileTypes>(v - LevelData::SLOT_COLOR_START));
                // A tile of colour None never breaks a colour slot, and a colour the rule never
                // drops never lands on it.
                if (c == TileColors::None)
                    Add(r, Severity::Warning, "colourless colour slot at " + Cell(row, col) + ": no tile ever breaks it");
                else if (!colours.count(c))
                    Add(r, Severity::Warning, std::string("colour slot at ") + Cell(row, col) + " wants " + TileColorName(c) +
                                                  ", which the spawn rule never drops");
            }
            if (v == LevelData::SLOT_SPAWNER) {
                // A spawner slot needs its cell to become free, which cannot happen while the tile
                // above stays where it is.
                if (StaysPut(L.tileData.Get(row, col)))
                    Add(r, Severity::Warning, "spawner slot at " + Cell(row, col) + " lies under a tile that never moves");
            }
        }
    // An amount of exactly 0 is taken as the sign that there was no colour slot to count; such a
    // goal is complete from the start. The spreadable-slot goal below is read the same way through
    // its target.
    for (const auto& g : L.winConditionsTiles)
        if (g->tileType == BoardObjectKind::ColorSlot && g->amountRequired == 0)
            Add(r, Severity::Warning, "a magic-slot goal on a board without colour slots: met before the first move");
    if (L.winConditionSpreadableSlot && L.winConditionSpreadableSlot->targetScore == 0)
        Add(r, Severity::Warning, "a spreadable-slot goal on a board without plain slots: met before the first move");
    if (L.winConditionWishMagic && L.winConditionWishMagic->targetScore > 0) {
        // The wish magic fills only as line destroyers and colour bombs go off.
        const bool laid = L.specialTileData.Count(LevelData::LDESTROYV, LevelData::LDESTROYCROSS) > 0 ||
                          L.tileData.Count(LevelData::BUTTERFLY) > 0;
        // Mystery tiles count as a possible source, whether on the board or in the pool, because
        // they may turn out to hold something that fills the wish magic.
        bool mystery = L.tileData.Count(LevelData::MISTERY_TILE_FIRST, LevelData::MISTERY_TILE_LAST) > 0;
        for (const auto& column : L.tileSpawner.spawnedPoolMatrix)
            for (TileSpawner::TileTypes t : column)
                mystery = mystery || (t >= TileSpawner::TileTypes::MysteryTileOrange && t <= TileSpawner::TileTypes::MysteryTileBlue);
        // The warning needs all three to fail: WishMagicMax below 1, no line destroyer or colour
        // bomb laid, and no mystery tile. A single one of them is enough to keep the goal open.
        if (L.wishMagicMax < 1 && !laid && !mystery)
            Add(r, Severity::Warning, "can never be won: a wish-magic goal with WishMagicMax 0 and no line destroyer, "
                                      "colour bomb or mystery tile");
    }
    if (L.attempts < 0) Add(r, Severity::Warning, "TestFlags below 0: the refill rule never applies");
}

// The helpers the level's character offers in the bar's third slot, as the reader sets them up.
std::vector<Powerup::Types> Helpers(const LevelData& L) {
    // The prefixes and names repeat those in LevelData::ConfigurePowerups, and a change to one
    // list must be made in the other too.
    const std::string& who = L.characterIndex;
    std::vector<std::string> names;
    // rfind with position 0 matches only at the start of the string, so this is a prefix test. An
    // index that fits none of the prefixes, the empty one included, gets the last list.
    if (who.rfind("Prince", 0) == 0) names = {"Sword", "CoatOfArms", "Arrows"};
    else if (who.rfind("Multiple", 0) == 0) names = {"Mibbet", "Pimsy", "Wrenlowe", "Teddy", "Sword", "CoatOfArms", "Arrows", "Pumpkin"};
    else if (who.rfind("Tessaly", 0) == 0) names = {"Pumpkin"};
    else names = {"Mibbet", "Pimsy", "Wrenlowe", "Teddy"};
    std::vector<Powerup::Types> out;
    // Disabled helpers are dropped here, so the size of the result is the number really offered.
    // ConfigurePowerups instead leaves an empty name in their place.
    for (const std::string& n : names)
        if (std::find(L.disabledPowerups.begin(), L.disabledPowerups.end(), n) == L.disabledPowerups.end())
            out.push_back(PowerupManager::GetTypeByString(n));
    return out;
}

// Whether the bar shows a button of the type: the two tile power-ups, the limit's extra moves
// or time, and the helpers.
bool OnTheBar(const LevelData& L, Powerup::Types t) {
    using T = Powerup::Types;
    if (t == T::ButterflyTile || t == T::WishMagicTile) return true;
    if (t == T::AddMoves) return L.loseConditionMoves.Active();
    // The bar holds one of the two limit buttons. Without a move limit it is the time button, even
    // if the level has no time limit either, as in ConfigurePowerups.
    if (t == T::AddTime) return !L.loseConditionMoves.Active();
    const std::vector<Powerup::Types> helpers = Helpers(L);
    return std::find(helpers.begin(), helpers.end(), t) != helpers.end();
}

// Tutorial steps: a guided path runs through touching cells in order, a lasso step's path
// closes, a rainbow step needs a colour bomb, a forced power-up must be on the bar.
void CheckTutorial(const LevelData& L, LevelChecker::Result& r) {
    // Steps are judged one by one and numbered from 0 in the messages; a step without a path skips
    // the loop over its points.
    for (int i = 0; i < L.NumTutorialSteps(); ++i) {
        const TutorialStepData& s = L.tutorialSteps[static_cast<size_t>(i)];
        const std::string which = "tutorial step " + std::to_string(i);
        const int n = s.GetMaxPath();
        for (int k = 0; k < n; ++k) {
            const GridCoord c = s.GetPathCoord(k);
            // A negative row marks a point number that the step's layer does not contain. The loop
            // stops there, so one gap gives one message and the slot grid is not read at a
            // negative position.
            if (c.row < 0) {
                Add(r, Severity::Warning, which + ": its guided path misses point " + std::to_string(k));
                break;
            }
            if (k > 0) {
                const GridCoord p = s.GetPathCoord(k - 1);
                // Diagonal neighbours touch: from 2, 3 to 3, 4 is fine, while from 2, 3 to 2, 5 is
                // a column difference of 2 and is reported.
                if (p.row >= 0 && (std::abs(p.row - c.row) > 1 || std::abs(p.col - c.col) > 1))
                    Add(r, Severity::Warning, which + ": guided path points " + std::to_string(k - 1) + " and " +
                                                  std::to_string(k) + " do not touch");
            }
            if (L.slotData.Get(c.row, c.col) == 0)
                Add(r, Severity::Warning, which + ": guided path point " + std::to_string(k) + " lies on a blocked cell");
        }
        if (s.needsMagicShape) {
            const GridCoord a = s.GetPathCoord(0), z = s.GetPathCoord(n - 1);
            // A ring needs at least four points, with the last one touching the first. A path from
            // 3, 3 that ends on 3, 4 closes; one that ends on 3, 5 does not.
            if (n < 4 || std::abs(a.row - z.row) > 1 || std::abs(a.col - z.col) > 1)
                Add(r, Severity::Warning, which + ": a lasso step whose path does not close into a ring");
        }
        // Only colour bombs laid on the board count, not ones that might come up during play.
        if (s.rainbow && L.tileData.Count(LevelData::BUTTERFLY) == 0)
            Add(r, Severity::Warning, which + ": a rainbow step on a board without a colour bomb");
        if (s.forcePowerup && !OnTheBar(L, s.forcePowerupType))
            Add(r, Severity::Warning, which + ": forces a power-up the level's bar does not show");
        // Changing the helper through the menu takes at least two to choose from, counted after
        // the disabled ones are removed.
        if ((s.forceChangePowerUp || s.forceChangePowerUp1 || s.forceChangePowerUp2) && Helpers(L).size() < 2)
            Add(r, Severity::Warning, which + ": a helper-menu step on a level that offers one helper or none");
    }
}

// The raw spawn rule's tokens, once each.
std::set<std::string> RuleTokens(const std::string& rule) {
    // The rule separates columns with '|' and the types within a column with '.', so "R.G|B.R"
    // gives B, G and R. The set removes repeats and returns the tokens in sorted order.
    std::set<std::string> out;
    std::string column;
    std::stringstream columns(rule);
    while (std::getline(columns, column, '|')) {
        std::stringstream tokens(column);
        std::string t;
        // Two dots in a row or a leading dot produce an empty token, which is dropped.
        while (std::getline(tokens, t, '.'))
            if (!t.empty()) out.insert(t);
    }
    return out;
}

// Notes which features the level uses, for counting across levels; it adds no problems. The texts
// must match KindNames letter for letter, or a use will not be found under its name.
void CollectKinds(const LevelData& L, const std::string& ruleText, LevelChecker::Result& r) {
    // Adds a kind the first time it turns up, so it appears once however many goals, deeds or
    // steps use it.
    auto use = [&r](const std::string& k) {
        if (std::find(r.kinds.begin(), r.kinds.end(), k) == r.kinds.end()) r.kinds.push_back(k);
    };
    if (L.slotData.Count(LevelData::SLOT_COLOR_START, LevelData::SLOT_COLOR_END) > 0) use("colour slots");
    if (L.slotData.Count(LevelData::SLOT_SPAWNER) > 0) use("spawner slots");
    if (L.slotData.Count(LevelData::SLOT_SPREADABLE) > 0) use("spreadable slots");
    for (const auto& g : L.winConditionsTiles)
        if (g->tileType == BoardObjectKind::ColorSlot) use("magic-slot goal");
    if (L.winConditionWishMagic) use("wish-magic goal");
    if (L.winConditionSpreadableSlot) use("spreadable-slot goal");
    // Each goal of a deed may be null, so it is tested before use; the labels are the same as for
    // the level-wide goals.
    for (const auto& d : L.deeds) {
        if (d->winConditionsTile && d->winConditionsTile->tileType == BoardObjectKind::ColorSlot) use("magic-slot goal");
        if (d->winConditionWishMagic) use("wish-magic goal");
        if (d->winConditionSpreadableSlot) use("spreadable-slot goal");
    }
    if (L.attempts > 0) use("TestFlags");
    // The tokens come from the raw text and not from the parsed pool, so a token outside KindNames
    // is listed here too.
    for (const std::string& t : RuleTokens(ruleText)) use("spawn token " + t);
    for (const TutorialStepData& s : L.tutorialSteps) {
        // A step's layer mixes three sorts of mark: path numbers, cells lit without being
        // selectable, and other non-zero codes, which count as simply lit. Path numbers set
        // neither flag, as GetMaxPath reports the path below.
        bool lit = false, still = false;
        for (int row = 0; row < s.layerData.Rows(); ++row)
            for (int col = 0; col < s.layerData.Cols(); ++col) {
                const uint32_t v = s.layerData.Get(row, col);
                still = still || v == LevelData::TUTORIAL_HIGHLIGHT_NOSELECT;
                lit = lit || (v != 0 && v != LevelData::TUTORIAL_HIGHLIGHT_NOSELECT &&
                              (v < LevelData::TUTORIAL_PATH_START || v > LevelData::TUTORIAL_PATH_END));
            }
        if (!s.text.empty()) use("step text");
        if (s.GetMaxPath() > 0) use("step guided path");
        if (lit) use("step lit cells");
        if (still) use("step lit, not selectable");
        if (s.needsMagicShape) use("step lasso");
        if (s.forcePowerup) use("step power-up");
        if (s.skipByTap) use("step tap to skip");
        if (s.rainbow) use("step rainbow");
        if (s.forceChangePowerUp) use("step change power-up");
        if (s.forceChangePowerUp1) use("step change power-up 1");
        if (s.forceChangePowerUp2) use("step change power-up 2");
        // A negative mask means that the step has none; 0 is a valid mask.
        if (s.mask >= 0) use("step mask");
    }
}

// Takes the result by value so that the callers can move theirs in. The level must be the one just
// loaded, and firstLine the log length from before that load.
LevelChecker::Result Finish(LevelChecker::Result r, LevelData& level, bool ok, size_t firstLine, const std::string& xml) {
    r.loaded = ok;
    const auto& lines = Debug::Lines();
    // Log lines from firstLine on belong to this load. They become warnings if the level loaded
    // and errors if it did not, and they come before the findings of the analysis.
    for (size_t i = firstLine; i < lines.size(); ++i)
        Add(r, ok ? Severity::Warning : Severity::Error, lines[i]);
    // Makes sure that a failed load carries at least one error even when nothing was logged: the
    // level's own loadError if it has one, otherwise a general text.
    if (!ok && r.problems.empty())
        Add(r, Severity::Error, level.loadError.empty() ? "the level does not load" : level.loadError);
    // The analysis reads grids, goals and the spawn pool, which are only filled in after a
    // successful read.
    if (ok) LevelChecker::Analyse(level, r, LevelChecker::SpawnRuleText(xml));
    return r;
}

}  // namespace

int LevelChecker::Result::Count(Severity s) const {
    return static_cast<int>(std::count_if(problems.begin(), problems.end(), [s](const Problem& p) { return p.severity == s; }));
}

std::vector<std::string> LevelChecker::LevelPaths() {
    std::vector<std::string> out;
    // The order of this list sets the order of the reports that CheckAll returns.
    for (const char* set : {"Levels/normal", "Levels/tsy", "Levels/anniversary", "Levels/EndlessSaga"})
        for (const std::string& p : Resources::ListFolder(set)) out.push_back(p);
    return out;
}

const std::vector<std::string>& LevelChecker::KindNames() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The entries must agree with the texts that CollectKinds records, including the "spawn token
    // " prefix.
    static const std::vector<std::string> kNames{
        "colour slots", "spawner slots", "spreadable slots", "magic-slot goal", "wish-magic goal", "spreadable-slot goal",
        "TestFlags", "spawn token A", "spawn token O", "spawn token R", "spawn token P", "spawn token G", "spawn token B",
        "spawn token W", "spawn token K", "spawn token D", "spawn token MO", "spawn token MR", "spawn token MP",
        "spawn token MG", "spawn token MB", "step text", "step guided path", "step lit cells", "step lit, not selectable",
        "step lasso", "step power-up", "step tap to skip", "step rainbow", "step change power-up",
        "step change power-up 1", "step change power-up 2", "step mask"};
    return kNames;
}

std::string LevelChecker::SpawnRuleText(const std::string& xml) {
    // A plain text search rather than an XML parse: the first property with this name wins, and
    // its value attribute must come after the name.
    const std::string key = "name=\"TileSpawnRule\"";
    size_t at = xml.find(key);
    if (at == std::string::npos) return "";
    size_t v = xml.find("value=\"", at);
    // The 7 skips the characters of value=" so that the search finds the closing quote. A missing
    // value passes npos on to end, and the last line then returns an empty string; for
    // value="R.G|B" it returns R.G|B.
    size_t end = v == std::string::npos ? v : xml.find('"', v + 7);
    return end == std::string::npos ? "" : xml.substr(v + 7, end - v - 7);
}

void LevelChecker::Analyse(const LevelData& level, Result& result, const std::string& ruleText) {
    // Records the kinds first and then runs the checks, whose order is the order of the messages.
    // Each check reads the level afresh, so none depends on the result of an earlier one.
    CollectKinds(level, ruleText, result);
    CheckSlotKinds(level, result);
    CheckTutorial(level, result);
    CheckSpawnRule(level, result);
    CheckCells(level, result);
    CheckGoals(level, result);
    StoryKindRules::Check(level, result);
    CheckPrincePortalsPumpkins(level, result);
}

LevelChecker::Result LevelChecker::CheckLevel(const std::string& resourcePath) {
    Result r;
    r.path = resourcePath;
    // Noted before the load, so that lines left by earlier levels are not blamed on this one.
    size_t first = Debug::Lines().size();
    LevelData level;
    // The last argument is false so that checking a level does not ask for the power-up bar to be
    // configured.
    bool ok = level.Load(resourcePath, true, false);
    std::string xml;
    // Load does not hand back the text, so it is read a second time for the raw spawn rule. If
    // that read yields nothing, xml stays empty and just the spawn tokens go uncounted.
    if (ok)
        if (auto text = Resources::LoadText(resourcePath)) xml = std::move(*text);
    return Finish(std::move(r), level, ok, first, xml);
}

LevelChecker::Result LevelChecker::CheckText(const std::string& path, const std::string& xml) {
    Result r;
    r.path = path;
    size_t first = Debug::Lines().size();
    LevelData level;
    // The path serves as a label here, since the content comes from xml, which Finish can then
    // search directly.
    bool ok = level.LoadFromText(path, xml, false);
    return Finish(std::move(r), level, ok, first, xml);
}

std::vector<LevelChecker::Result> LevelChecker::CheckAll() {
    std::vector<Result> out;
    // Each level gets its own LevelData and log position, so one that fails to load does not stop
    // or colour the reports after it.
    for (const std::string& p : LevelPaths()) out.push_back(CheckLevel(p));
    return out;
}

// The shipped settings give mystery tiles their chances: on a committed level they turn into
// several kinds, not always the vertical destroyer.
#include <map>
#include <set>
#include "app/startup/MainController.h"
#include "board/kinds/BlockerBreakTile.h"
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/MysteryTile.h"
#include "board/kinds/TrappedTile.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "turn/TurnFixture.h"

namespace {

// What a finished change left in its cell, by kind (a destroyer counts by its directions).
std::string ResultKind(const BaseTile* t) {
    if (!t) return "none";
    if (auto* d = dynamic_cast<const LineDestroyEffect*>(t->attachedEffect.get()))
        return d->vertical && d->horizontal ? "cross" : d->vertical ? "vertical" : "horizontal";
    return BoardObjectKindName(t->Kind());
}

class MysteryChancesTest : public TurnFixture {};

}  // namespace

TEST_F(MysteryChancesTest, MysteryTilesOfACommittedLevelTurnIntoSeveralKinds) {
    // The first committed level that lays mystery tiles.
    MainController::LoadConfigFile();
    EXPECT_FALSE(MainController::GetConfigValue("MysteryTileChances").empty());
    ASSERT_TRUE(LevelManager::SetCurrentLevel(250, LevelManager::LevelTypes::Normal));
    ConnectGame* g = LoadScene();
    ASSERT_TRUE(g);

    int sum = 0, kinds = 0;
    for (int c : g->GetMysteryTileChances()) {
        sum += c;
        kinds += c > 0;
    }
    EXPECT_EQ(sum, 100);
    EXPECT_GE(kinds, 4);

    std::vector<GridCoord> cells;
    g->board->RunOnAllTiles<MysteryTile>([&cells](MysteryTile* m) { cells.push_back(m->GridPos); });
    ASSERT_FALSE(cells.empty()) << "level 250 lays mystery tiles";

    // Each laid mystery tile changes, then a fresh one stands in its cell and changes again.
    std::map<std::string, int> seen;
    for (int round = 0; round < 16; ++round) {
        for (const GridCoord& at : cells) {
            auto* m = dynamic_cast<MysteryTile*>(Tile(at.row, at.col));
            if (!m) {
                if (BaseTile* old = Tile(at.row, at.col)) Destroy(old->gameObject());
                m = g->SpawnTile<MysteryTile>(at.row, at.col, TileColors::Red, true);
            }
            ASSERT_TRUE(m);
            m->TriggerDestroy(false);
        }
        ASSERT_TRUE(RunUntil([g] { return !g->scrolling; }, 60)) << "the changes end";
        for (const GridCoord& at : cells) {
            BaseTile* t = Tile(at.row, at.col);
            EXPECT_FALSE(dynamic_cast<MysteryTile*>(t)) << "changed";
            ++seen[ResultKind(t)];
        }
        RunFrames(2);
    }
    EXPECT_GE(seen.size(), 4u);
    EXPECT_LT(seen["vertical"], 16 * static_cast<int>(cells.size()) / 2) << "not mostly the vertical destroyer";
}

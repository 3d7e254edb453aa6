// Each power-up kind's effect on the board, tapped as a player does, timed against its action.
#include <set>
#include "board/kinds/TavvyTile.h"
#include "board/kinds/TrappedTile.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "play/powerups/CoatOfArmsPowerup.h"
#include "play/powerups/PumpkinPowerup.h"
#include "powerups/PowerupFixture.h"

using T = Powerup::Types;

namespace {

// Uses one kind of power-up after another on a small board and checks which cells it strikes,
// repaints or leaves alone, and at what moment. The counts are given before the level opens; a
// test then keeps references to the tiles, taps the button and a cell, and lets seconds pass. The
// references follow the tile objects, not the cells, so tiles that move or arrive later can't be
// mistaken for the ones first seen. Settled() has to pass before a second use or a look at the
// final board.
class PowerupKindsTest : public PowerupFixture {
protected:
    // The size is fixed at 5 x 5, so it suits the boards with five rows and columns only.
    std::vector<std::vector<Ref<BaseTile>>> Snapshot() const {
        std::vector<std::vector<Ref<BaseTile>>> g(5);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) g[static_cast<size_t>(r)].emplace_back(Tile(r, c));
        return g;
    }
    // An empty reference counts as hit as well, because a struck tile may already be gone when the
    // check runs.
    static bool Hit(const Ref<BaseTile>& t) { return !t || t->isBeingDestroyed; }
};

TEST_F(PowerupKindsTest, MibbetStrikesTheBlockAndOnlyFourCellsInACorner) {
    Give(T::Mibbet, 2);
    OpenWithPowerups(Rows5(Prop("ForcePowerup", "Mibbet")));
    auto g = Snapshot();
    Use(T::Mibbet, 0, 0);
    RunSeconds(0.3);
    EXPECT_FALSE(Hit(g[0][0])) << "the strike comes after the flourish";
    RunSeconds(0.4);
    // The 3 x 3 block round (0, 0) loses its outer row and column at the corner, which leaves four
    // cells.
    for (auto [r, c] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) EXPECT_TRUE(Hit(g[r][c])) << r << "," << c;
    for (auto [r, c] : {std::pair{0, 2}, {2, 0}, {2, 2}, {1, 2}}) EXPECT_FALSE(Hit(g[r][c])) << r << "," << c;
    ASSERT_TRUE(Settled());

    // A fresh snapshot is needed: the first use broke tiles, and their old references would count
    // as hits.
    g = Snapshot();
    Use(T::Mibbet, 2, 2);
    RunSeconds(0.7);
    int struck = 0;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) struck += Hit(g[r][c]) ? 1 : 0;
    // Nine hits in all, and the nine cells of the block each hit, together prove that nothing
    // outside the block was struck.
    EXPECT_EQ(struck, 9);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_TRUE(Hit(g[r][c])) << r << "," << c;
}

TEST_F(PowerupKindsTest, WrenloweStrikesItsColumnBottomUpAFifthOfASecondApart) {
    Give(T::Wrenlowe, 1);
    OpenWithPowerups(Rows5(Prop("ForcePowerup", "Wrenlowe")));
    auto g = Snapshot();
    Use(T::Wrenlowe, 1, 3);   // anywhere in the column
    // Hits at 1.8, 2.0, 2.2 ... s after the tap, the bottom row first.
    RunSeconds(1.75);
    EXPECT_FALSE(Hit(g[4][3]));
    RunSeconds(0.1);
    EXPECT_TRUE(Hit(g[4][3]));
    EXPECT_FALSE(Hit(g[3][3]));
    RunSeconds(0.2);
    EXPECT_TRUE(Hit(g[3][3]));
    EXPECT_FALSE(Hit(g[2][3]));
    // The waits add up to 1.75 + 0.1 + 0.2 + 0.6 = 2.65 s, just past the fifth hit at 1.8 + 4 x
    // 0.2 = 2.6 s.
    RunSeconds(0.6);
    for (int r = 0; r < 5; ++r) EXPECT_TRUE(Hit(g[r][3])) << r;
    for (int r = 0; r < 5; ++r) EXPECT_FALSE(Hit(g[r][2])) << r;
}

TEST_F(PowerupKindsTest, ATileTheStrikeCannotBreakIsLetGoForTheNextChain) {
    Give(T::Wrenlowe, 1);
    // The heroine stands in the struck column, the prince beside her.
    OpenWithPowerups(PlayLevel{5, 5, "1 1 1 1 1  3 3 3 3 3  4 4 61 62 4  5 5 5 5 5  6 6 6 6 6", "",
                               Prop("ForcePowerup", "Wrenlowe")});
    Ref<TavvyTile> heroine(dynamic_cast<TavvyTile*>(Tile(2, 3)));
    ASSERT_TRUE(heroine);
    Use(T::Wrenlowe, 0, 3);
    ASSERT_TRUE(Settled());
    // She must outlive the strike on column 3; only then do the checks on her selection mean
    // anything.
    ASSERT_TRUE(heroine);
    EXPECT_FALSE(heroine->Selected()) << "still marked by the strike: no chain could take her";
    EXPECT_TRUE(game->TileCanBeSelected(heroine.get()));
}

TEST_F(PowerupKindsTest, PimseyRepaintsTheRingInOrderAndLeavesColourBombs) {
    Give(T::Pimsy, 1);
    // The tapped tile is blue; a colour bomb sits below it.
    OpenWithPowerups(PlayLevel{5, 5, "1 1 1 1 1  3 3 3 3 3  4 4 6 4 4  5 5 11 5 5  6 6 6 6 6", "", Prop("ForcePowerup", "Pimsy")});
    auto g = Snapshot();
    Use(T::Pimsy, 2, 2);
    // Right, upper right, above, upper left, left, lower left, below, lower right: 0.85 s on, 0.15 s apart.
    RunSeconds(0.8);
    EXPECT_TRUE(g[2][3]) << "nothing painted yet";
    RunSeconds(0.1);
    // The old reference goes empty because painting puts a new tile in the cell instead of
    // recolouring the old one.
    EXPECT_FALSE(g[2][3]);
    EXPECT_TRUE(g[1][3]);
    RunSeconds(0.15);
    EXPECT_FALSE(g[1][3]);
    EXPECT_TRUE(g[1][2]);
    // This brings the time to 2.05 s, past the eighth and last step at 0.85 + 7 x 0.15 = 1.9 s.
    RunSeconds(1.0);
    for (auto [r, c] : {std::pair{2, 3}, {1, 3}, {1, 2}, {1, 1}, {2, 1}, {3, 1}, {3, 3}}) {
        ASSERT_NE(Tile(r, c), nullptr);
        EXPECT_EQ(Tile(r, c)->TileColor(), TileColors::Blue) << r << "," << c;
    }
    // Below is seventh in the order, yet the bomb's reference survives, so this is the same tile
    // and not a blue copy.
    EXPECT_TRUE(g[3][2]) << "the colour bomb stays as it was";
    EXPECT_EQ(g[3][2]->TileColor(), TileColors::None);
    EXPECT_TRUE(g[0][0]);
    EXPECT_EQ(g[0][0]->TileColor(), TileColors::Orange);
}

TEST_F(PowerupKindsTest, PumpkinStarsNeverMarkTheTappedTile) {
    Give(T::Pumpkin, 3);
    OpenWithPowerups(PlayLevel{3, 3, "1 1 1  3 3 3  4 4 4", "", Prop("ForcePowerup", "Pumpkin")});
    auto* pumpkin = dynamic_cast<Pumpkin*>(Button(T::Pumpkin));
    ASSERT_NE(pumpkin, nullptr);
    for (int use = 0; use < 3; ++use) {
        // The three uses tap (0, 1), (1, 1) and (2, 1): two edges and the centre of the board.
        const GridCoord tapped(use, 1);
        std::set<std::pair<int, int>> marked;
        Use(T::Pumpkin, tapped.row, tapped.col);
        ASSERT_TRUE(game->bIsUsingPowerup);
        EXPECT_TRUE(game->userInputBlocked);
        // The marks are gathered on each frame while the action runs, as the list may change on
        // the way; 200 frames is the limit if it doesn't end.
        for (int i = 0; i < 200 && game->bIsUsingPowerup; ++i) {
            for (const GridCoord& cell : pumpkin->tiles_to_break) marked.insert({cell.row, cell.col});
            RunFrames(1);
        }
        EXPECT_FALSE(marked.empty());
        EXPECT_EQ(marked.count({tapped.row, tapped.col}), 0u) << "use " << use;
        ASSERT_TRUE(Settled());
    }
    EXPECT_EQ(Count(T::Pumpkin), 0);
}

TEST_F(PowerupKindsTest, TeddyLeavesACrossThatFiresWhenItsTileBreaks) {
    Give(T::Teddy, 1);
    OpenWithPowerups(Rows5(Prop("ForcePowerup", "Teddy")));
    auto g = Snapshot();
    Use(T::Teddy, 2, 2);
    RunSeconds(3.0);
    EXPECT_EQ(g[2][2]->attachedEffect.get(), nullptr) << "the bear is still dancing";
    RunSeconds(0.5);
    auto* cross = dynamic_cast<LineDestroyEffect*>(g[2][2]->attachedEffect.get());
    ASSERT_NE(cross, nullptr);
    EXPECT_TRUE(cross->horizontal);
    EXPECT_TRUE(cross->vertical);
    ASSERT_TRUE(Settled());
    // The dance only plants the cross, so the 25 tiles of the snapshot must be there still.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_TRUE(g[r][c] && !g[r][c]->isBeingDestroyed) << "nothing broke " << r << "," << c;

    // A chain through the tile sets the cross off along its column too.
    const int moves = MovesLeft();
    // The chain lies in row 2 and ends on the cross, so (0, 2) and (4, 2) can only be reached by
    // its vertical arm.
    Stroke({{2, 0}, {2, 1}, {2, 2}});
    Lift();
    RunSeconds(1.5);
    EXPECT_EQ(MovesLeft(), moves - 1);
    EXPECT_TRUE(Hit(g[0][2]));
    EXPECT_TRUE(Hit(g[4][2]));
}

TEST_F(PowerupKindsTest, CoatOfArmsRecoloursNineTilesKeepingWebsAndEffects) {
    Give(T::CoatOfArms, 1);
    // Two webs (15) at (1, 3), a vertical destroyer (25) at (0, 2).
    OpenWithPowerups(Rows5(Prop("ForcePowerup", "CoatOfArms"), "0 0 25 0 0  0 0 0 15 0"));
    ASSERT_NE(dynamic_cast<TrappedTile*>(Tile(1, 3)), nullptr);
    TapButton(T::CoatOfArms);
    ASSERT_TRUE(game->currentPowerup);
    // Right along row 0, then back along row 1: five orange tiles followed by four red ones, each
    // next to the one before.
    const std::vector<Cell> snake{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 4}, {1, 3}, {1, 2}, {1, 1}};
    // A chain of eight takes nothing and changes nothing.
    Stroke(std::vector<Cell>(snake.begin(), snake.end() - 1));
    Lift();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Count(T::CoatOfArms), 1);
    EXPECT_EQ(Tile(1, 4)->TileColor(), TileColors::Red);

    // The short chain has disarmed the power-up; were it still armed, this tap would deselect it
    // and the next check would fail.
    TapButton(T::CoatOfArms);
    ASSERT_TRUE(game->currentPowerup);
    // A tenth tile is refused.
    std::vector<Cell> ten = snake;
    ten.push_back({1, 0});
    Stroke(ten);
    auto* coat = dynamic_cast<CoatOfArms*>(Button(T::CoatOfArms));
    ASSERT_NE(coat, nullptr);
    // Read while the finger is still down, before lifting it starts the recolouring.
    EXPECT_EQ(coat->selectedTiles.size(), 9u);
    Lift();
    ASSERT_TRUE(Settled());
    // All nine take the colour of the chain's first tile, so the four red ones turn orange.
    for (const Cell& c : snake) EXPECT_EQ(Tile(c.r, c.c)->TileColor(), TileColors::Orange) << c.r << "," << c.c;
    EXPECT_EQ(Tile(1, 0)->TileColor(), TileColors::Red);
    auto* web = dynamic_cast<TrappedTile*>(Tile(1, 3));
    ASSERT_NE(web, nullptr);
    // Both layers of the web survive the change of colour.
    EXPECT_EQ(web->trapCount, 2);
    auto* destroyer = dynamic_cast<LineDestroyEffect*>(Tile(0, 2)->attachedEffect.get());
    ASSERT_NE(destroyer, nullptr);
    EXPECT_TRUE(destroyer->vertical);
    EXPECT_EQ(Count(T::CoatOfArms), 0);
}

}  // namespace

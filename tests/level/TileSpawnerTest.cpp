/*
 * Checks how TileSpawner turns a level's rule string into one list of tile types per column and
 * draws random tiles from those lists. generateTilePool has to run first: it fills
 * spawnedPoolMatrix and possibleColors, which the column draws and GetRandomColor then depend on.
 * Malformed rules and bad column numbers do not throw; they add lines to the Debug log and, for a
 * draw, give T::Invalid. The spawners of a test share that log, so it is cleared before its lines
 * are counted.
 */
#include <gtest/gtest.h>
#include "board/level/TileSpawner.h"
#include "common/GameHarness.h"
#include "engine/Debug.h"

namespace {

using T = TileSpawner::TileTypes;

class TileSpawnerTest : public GameHarness {};

TEST_F(TileSpawnerTest, RuleStringsGivePoolsAndColours) {
    TileSpawner s;
    s.generateTilePool(3, "A|A.K|R.R.B", "Levels/test/A");
    ASSERT_EQ(s.spawnedPoolMatrix.size(), 3u);
    EXPECT_EQ(s.spawnedPoolMatrix[0], (std::vector<T>{T::Orange, T::White, T::Red, T::Purple, T::Green, T::Blue}));
    // Columns count from 0, so this is "A.K": the six tiles of A plus one K make 7.
    EXPECT_EQ(s.GetTileCount(1), 7);
    EXPECT_EQ(s.spawnedPoolMatrix[1].back(), T::Blink);
    EXPECT_EQ(s.spawnedPoolMatrix[2], (std::vector<T>{T::Red, T::Red, T::Blue}));
    // One entry per colour, although R occurs in all three columns, and in an order that does not
    // follow the pools; White is left out.
    EXPECT_EQ(s.possibleColors, (std::vector<TileColors>{TileColors::Blue, TileColors::Green, TileColors::Orange,
                                                         TileColors::Purple, TileColors::Red}));
    EXPECT_TRUE(Debug::Lines().empty());

    TileSpawner m;
    m.generateTilePool(2, "W|D.MO.MR.MP.MG.MB.G", "f");
    EXPECT_EQ(m.spawnedPoolMatrix[0], (std::vector<T>{T::White}));
    EXPECT_EQ(m.spawnedPoolMatrix[1], (std::vector<T>{T::Pumpkin, T::MysteryTileOrange, T::MysteryTileRed, T::MysteryTilePurple,
                                                      T::MysteryTileGreen, T::MysteryTileBlue, T::Green}));
    EXPECT_EQ(m.possibleColors, (std::vector<TileColors>{TileColors::Green}));   // W and specials add none
}

TEST_F(TileSpawnerTest, BadRulesLogTheirErrors) {
    TileSpawner wrongCount;
    wrongCount.generateTilePool(9, "A|A|A|A|A|A|A|A", "Levels/normal/Level07");
    EXPECT_TRUE(wrongCount.spawnedPoolMatrix.empty());
    EXPECT_TRUE(Debug::Contains(" [Levels/normal/Level07]  TileSpawner: rule string has an incorrect number of rules. "
                                "More or less than the actual board column number."));
    EXPECT_EQ(wrongCount.getTileAt(0), T::Invalid);
    EXPECT_TRUE(Debug::Contains("TileSpawner: Requested tile column is not inside the [0, -1] interval"));

    Debug::ClearLines();
    TileSpawner format;
    format.generateTilePool(2, "O..R|r.B.", "L");
    // A bad token is dropped and the rest of its column kept, so the lists still line up with the
    // board columns. Tokens are case sensitive: "r" is an error, not Red.
    EXPECT_EQ(format.spawnedPoolMatrix[0], (std::vector<T>{T::Orange, T::Red}));
    EXPECT_EQ(format.spawnedPoolMatrix[1], (std::vector<T>{T::Blue}));
    ASSERT_EQ(Debug::Lines().size(), 3u);   // the empty token of column 1; "r" and the trailing empty token of column 2
    EXPECT_EQ(Debug::Lines()[0], " [L]  TileSpawner: rule string has an incorrect format on column: 1");
    EXPECT_EQ(Debug::Lines()[1], " [L]  TileSpawner: rule string has an incorrect format on column: 2");
    EXPECT_EQ(format.getNormalTileAt(2), T::Invalid);
    EXPECT_TRUE(Debug::Contains("not inside the [0, 1] interval"));
}

TEST_F(TileSpawnerTest, DrawsFollowTheColumnLists) {
    TileSpawner s;
    s.generateTilePool(1, "K.K.R", "f");
    int blinks = 0;
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(s.getNormalTileAt(0), T::Red);
        blinks += s.getTileAt(0) == T::Blink;
    }
    // 300 draws from two K and one R average 200 blinks; the margin of 30 either way leaves room
    // for chance.
    EXPECT_GT(blinks, 170);   // two in three
    EXPECT_LT(blinks, 230);

    // A column of specials only cannot hang a plain draw: it answers a level colour, logged once.
    TileSpawner specials;
    specials.generateTilePool(2, "K.D|G", "f");
    Debug::ClearLines();
    // The colour has to come from the other column, since K and D add none to possibleColors.
    EXPECT_EQ(specials.getNormalTileAt(0), T::Green);
    EXPECT_EQ(specials.getNormalTileAt(0), T::Green);
    EXPECT_EQ(Debug::Lines().size(), 1u);
}

TEST_F(TileSpawnerTest, RandomColourAvoidsTheForbiddenOne) {
    TileSpawner s;
    s.generateTilePool(1, "B.R", "f");
    for (int i = 0; i < 50; ++i) EXPECT_EQ(s.GetRandomColor(TileColors::Red), TileColors::Blue);
    TileSpawner red;
    red.generateTilePool(1, "R", "f");
    EXPECT_EQ(red.GetRandomColor(TileColors::Red), TileColors::Red);
    TileSpawner none;
    none.generateTilePool(1, "W", "f");
    EXPECT_EQ(none.GetRandomColor(TileColors::Orange), TileColors::Red);   // no colours: a fixed one
    EXPECT_EQ(none.GetRandomColor(TileColors::None), TileColors::Orange);

    // The colour after the forbidden one is drawn twice as often.
    TileSpawner three;
    three.generateTilePool(1, "O.R.G", "f");
    int counts[6] = {};
    // Of 3000 draws about 2000 should be Green and 1000 Orange, a ratio of 2 against the 1.5 asked
    // for below. The colours are held in the order Green, Orange, Red, so the one after Red wraps
    // round to Green. The enum value is the array index and must stay below 6.
    for (int i = 0; i < 3000; ++i) ++counts[static_cast<int>(three.GetRandomColor(TileColors::Red))];
    EXPECT_EQ(counts[static_cast<int>(TileColors::Red)], 0);
    EXPECT_GT(counts[static_cast<int>(TileColors::Green)], counts[static_cast<int>(TileColors::Orange)] * 3 / 2);
}

TEST_F(TileSpawnerTest, ClearEmptiesEverything) {
    TileSpawner s;
    s.generateTilePool(2, "A|R", "f");
    s.clearTilePool();
    EXPECT_TRUE(s.spawnedPoolMatrix.empty());
    EXPECT_TRUE(s.possibleColors.empty());
    EXPECT_EQ(s.GetTileCount(0), 0);
}

}  // namespace

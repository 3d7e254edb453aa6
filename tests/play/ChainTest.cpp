/*
 * Draws scripted pointer strokes over small boards and checks the chain that ConnectGame builds
 * from them. A test opens a level, moves the pointer with Stroke, reads the chain while the
 * pointer is still down, and calls Lift where the release matters, because the release decides
 * whether a move is played. The state looked at lives in the game object: selectedTiles in drawing
 * order, selectionSegments for the links between them, circularSelection and tilesInsideLast for a
 * closed lasso, and draggedLineDestroyers for the previews at the chain's end. Rules that depend
 * on tile kinds run as parameter tables, the rest as single tests.
 */
#include <algorithm>
#include "board/kinds/LineDestroyEffect.h"
#include "board/look/SelectionHint.h"
#include "board/look/SelectionSegment.h"
#include "board/look/ShineMask.h"
#include "engine/render/Renderer.h"
#include "engine/audio/Audio.h"
#include "play/PlayFixture.h"

using namespace Code;

namespace {

// A null tile and a tile that has no mask count as not shining, so callers can pass any cell
// without checking it first.
bool Shining(const BaseTile* t) {
    const ShineMask* m = t ? t->shineMask.get() : nullptr;
    return m && m->started;
}


// ---- which tile may follow which, through the pointer ----

struct FollowCase {
    // Becomes the suffix of the test's name, so it has to be unique within its table and made of
    // letters and digits.
    const char* name;
    std::string tiles;        // 3x3
    std::string specials;     // 3x3, may be empty
    std::vector<Cell> path;
    // The first tile counts too: 1 means the second tile was refused, 2 that it joined.
    size_t chain;             // entries while the finger is still down
};

// The trailing space lets rows be joined with + into one board string.
std::string Row3(const char* a, const char* b, const char* c) { return std::string(a) + " " + b + " " + c + " "; }

class FollowTest : public PlayFixture, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowTest, ChainTakesWhatMayFollow) {
    const FollowCase& k = GetParam();
    OpenAndPlay({3, 3, k.tiles, k.specials, ""});
    ASSERT_TRUE(Playable());
    Stroke(k.path);
    // A refused tile does not end the drawing; the chain stays as it was and the finger can go on.
    EXPECT_TRUE(game->selectionMode);
    EXPECT_EQ(ChainSize(), k.chain);
    // One segment joins each pair of neighbours in the chain, so 2 entries give 1 segment. The
    // count is unsigned, so a case expecting 0 entries would wrap round here.
    EXPECT_EQ(game->selectionSegments.size(), k.chain - 1);
}

// Fillers of other colours keep each case's tiles apart.
const std::string kFill1 = Row3(G, B, G);
// Shifted by one column against kFill1, so fillers that share an edge differ. Fillers that touch
// diagonally do match, which matters when a path is led through them.
const std::string kFill2 = Row3(B, G, B);

// The special value "14" is what makes a tile trapped in the two Trapped cases; both put it on the
// same orange, so the start tile alone decides the result. In TwoCellsAway the pointer also
// crosses the red tile between, which may not join, so the far orange is still not beside the
// chain's end. In BombKeepsChainColour the bomb joins the orange chain but does not open it to
// red.
INSTANTIATE_TEST_SUITE_P(
    Table, FollowTest,
    ::testing::Values(
        FollowCase{"SameColourBeside", Row3(O, O, R) + kFill1 + kFill2, "", {{0, 0}, {0, 1}}, 2},
        FollowCase{"OtherColour", Row3(O, R, P) + kFill1 + kFill2, "", {{0, 0}, {0, 1}}, 1},
        FollowCase{"Diagonal", Row3(O, R, P) + Row3(G, O, G) + kFill2, "", {{0, 0}, {1, 1}}, 2},
        FollowCase{"TwoCellsAway", Row3(O, R, O) + kFill1 + kFill2, "", {{0, 0}, {0, 2}}, 1},
        FollowCase{"BombJoinsAnyColour", Row3(O, Bomb, R) + kFill1 + kFill2, "", {{0, 0}, {0, 1}}, 2},
        FollowCase{"BombKeepsChainColour", Row3(O, Bomb, R) + kFill1 + kFill2, "", {{0, 0}, {0, 1}, {0, 2}}, 2},
        FollowCase{"PrinceToHeroine", Row3(Prince, Tavvy, R) + kFill1 + kFill2, "", {{0, 0}, {0, 1}}, 2},
        FollowCase{"HeroineNeedsPrince", Row3(O, Tavvy, R) + kFill1 + kFill2, "", {{0, 0}, {0, 1}}, 1},
        FollowCase{"TileToPrince", Row3(O, Prince, R) + kFill1 + kFill2, "", {{0, 0}, {0, 1}}, 2},
        FollowCase{"PrinceNotToBomb", Row3(Prince, Bomb, R) + kFill1 + kFill2, "", {{0, 0}, {0, 1}}, 1},
        FollowCase{"BombThenNoPrince", Row3(O, Bomb, Prince) + kFill1 + kFill2, "", {{0, 0}, {0, 1}, {0, 2}}, 2},
        FollowCase{"TrappedJoinsPlainChain", Row3(O, O, R) + kFill1 + kFill2, Row3("0", "14", "0"), {{0, 0}, {0, 1}}, 2},
        FollowCase{"PrinceChainRefusesTrapped", Row3(Prince, O, R) + kFill1 + kFill2, Row3("0", "14", "0"),
                   {{0, 0}, {0, 1}}, 1},
        FollowCase{"NothingAfterPrinceAndHeroine", Row3(Prince, Tavvy, O) + Row3(G, O, G) + kFill2, "",
                   {{0, 0}, {0, 1}, {1, 1}}, 2}),
    [](const ::testing::TestParamInfo<FollowCase>& i) { return std::string(i.param.name); });

// Chains never begin on a colour bomb, so the rules after a bomb with no chain colour yet are
// asked directly.
class FollowRulesTest : public PlayFixture {};

TEST_F(FollowRulesTest, BombWithoutChainColourTakesAnyTileButThePrince) {
    // Open is enough here, without waiting for play, because the rule is asked directly and no
    // stroke is made.
    Open({3, 3, Row3(Bomb, R, Prince) + kFill1 + kFill2, "", ""});
    BaseTile* bomb = Tile(0, 0);
    EXPECT_TRUE(game->ValidAdjacentTile(Tile(0, 1), bomb, TileColors::None, false));
    EXPECT_TRUE(game->ValidAdjacentTile(Tile(1, 1), bomb, TileColors::None, false));
    // The same tile was accepted one line up; a chain colour of Red is the sole difference, so a
    // bomb as last tile does not lift the colour rule.
    EXPECT_FALSE(game->ValidAdjacentTile(Tile(1, 1), bomb, TileColors::Red, false));
    EXPECT_FALSE(game->ValidAdjacentTile(Tile(2, 2), bomb, TileColors::None, false)) << "not beside";
    EXPECT_FALSE(game->ValidAdjacentTile(Tile(0, 1), Tile(0, 1), TileColors::Red, false)) << "itself";
    EXPECT_FALSE(game->ValidAdjacentTile(nullptr, bomb, TileColors::None, false));
}

// ---- what a release plays ----

struct ReleaseCase {
    const char* name;
    std::string tiles;
    std::vector<Cell> path;
    // Whether the release costs a move.
    bool played;
};

class ReleaseTest : public PlayFixture, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseTest, OnlyMovesThePartAllowsArePlayed) {
    const ReleaseCase& k = GetParam();
    OpenAndPlay({3, 3, k.tiles, "", ""});
    int before = MovesLeft();
    Stroke(k.path);
    Lift();
    EXPECT_FALSE(game->selectionMode);
    // Read straight after the release: the move is taken then, not once the board has settled.
    EXPECT_EQ(MovesLeft(), k.played ? before - 1 : before);
    // A played chain has to run its course before the selection lists are looked at, so the test
    // waits until the board accepts input again.
    EXPECT_TRUE(RunUntil([this] { return Playable(); }, 900));
    EXPECT_TRUE(game->selectedTiles.empty());
    EXPECT_TRUE(game->selectionSegments.empty());
}

// Plain tiles need three in a chain. A pair is enough when it holds a colour bomb or is the prince
// with the heroine.
INSTANTIATE_TEST_SUITE_P(
    Table, ReleaseTest,
    ::testing::Values(ReleaseCase{"Tap", Row3(O, O, O) + kFill1 + kFill2, {{0, 0}}, false},
                      ReleaseCase{"TwoPlain", Row3(O, O, O) + kFill1 + kFill2, {{0, 0}, {0, 1}}, false},
                      ReleaseCase{"ThreePlain", Row3(O, O, O) + kFill1 + kFill2, {{0, 0}, {0, 1}, {0, 2}}, true},
                      ReleaseCase{"TileAndBomb", Row3(O, Bomb, R) + kFill1 + kFill2, {{0, 0}, {0, 1}}, true},
                      ReleaseCase{"PrinceAndHeroine", Row3(Prince, Tavvy, R) + kFill1 + kFill2, {{0, 0}, {0, 1}}, true}),
    [](const ::testing::TestParamInfo<ReleaseCase>& i) { return std::string(i.param.name); });

// ---- drawing ----

class ChainTest : public PlayFixture {};

TEST_F(ChainTest, SteppingBackDropsTheLastTile) {
    OpenAndPlay({3, 3, Row3(O, O, O) + kFill1 + kFill2, "", ""});
    // The last cell is the entry before the chain's end, which is what makes this a step back:
    // (0,2) leaves and (0,1) becomes the end again.
    Stroke({{0, 0}, {0, 1}, {0, 2}, {0, 1}});
    ASSERT_EQ(ChainSize(), 2u);
    EXPECT_EQ(game->selectedTiles[1].get(), Tile(0, 1));
    EXPECT_FALSE(Tile(0, 2)->Selected());
    EXPECT_EQ(game->selectionSegments.size(), 1u);
}

TEST_F(ChainTest, OtherOwnTilesAreIgnored) {
    // A V of oranges: from its right arm straight back to its left arm, over a green.
    OpenAndPlay({3, 3, Row3(O, G, O) + Row3(B, O, B) + kFill2, "", ""});
    // The first tile is neither the entry before the end, so nothing is stepped back, nor beside
    // (0,2), so no ring closes. The chain keeps its three entries.
    Stroke({{0, 0}, {1, 1}, {0, 2}, {0, 0}});
    EXPECT_EQ(ChainSize(), 3u);
    EXPECT_FALSE(game->circularSelection);
}

TEST_F(ChainTest, FastDragTakesTheTilesItCrosses) {
    OpenAndPlay({3, 3, Row3(O, O, O) + kFill1 + kFill2, "", ""});
    // One frame from the first to the third tile, straight through the second.
    Stroke({{0, 0}, {0, 2}});
    // Two path points give three entries, the middle one in its place between the others.
    ASSERT_EQ(ChainSize(), 3u);
    EXPECT_EQ(game->selectedTiles[1].get(), Tile(0, 1));
    EXPECT_EQ(game->selectedTiles[2].get(), Tile(0, 2));
}

TEST_F(ChainTest, ChainFollowsThePointerWithinAFrame) {
    OpenAndPlay({3, 3, Row3(O, O, O) + kFill1 + kFill2, "", ""});
    ScriptedPointer::Press(Screen(0, 0));
    RunFrames(2);
    EXPECT_TRUE(game->selectionMode);
    ScriptedPointer::MoveTo(Screen(0, 1));
    RunFrames(2);
    EXPECT_EQ(ChainSize(), 2u);
    EXPECT_EQ(game->selectionSegments.size(), 1u);
}

TEST_F(ChainTest, FingerDrawsAndPlaysAChain) {
    OpenAndPlay({3, 3, Row3(O, O, O) + kFill1 + kFill2, "", ""});
    int before = MovesLeft();
    // The down, the moves and the up all carry finger number 0, which ties them together as one
    // touch. NextFrame stands between the events so that they do not fall into the same frame.
    ScriptedPointer::TouchDown(0, Screen(0, 0));
    ScriptedPointer::NextFrame();
    ScriptedPointer::TouchMove(0, Screen(0, 1));
    ScriptedPointer::NextFrame();
    ScriptedPointer::TouchMove(0, Screen(0, 2));
    RunFrames(4);
    EXPECT_EQ(ChainSize(), 3u);
    ScriptedPointer::TouchUp(0);
    RunFrames(3);
    EXPECT_FALSE(game->selectionMode);
    EXPECT_EQ(MovesLeft(), before - 1);
}

TEST_F(ChainTest, RingAroundACellClosesAsMagicShape) {
    // A diamond of four orange tiles around a green one.
    OpenAndPlay({3, 3, Row3(B, O, B) + Row3(O, G, O) + Row3(B, O, B), "", ""});
    // Opening the level may have recorded sounds too; clearing here makes the counts below cover
    // the stroke alone.
    Audio::ClearRecorded();
    // Each step is diagonal. The last one returns to the first tile, which is entered a second
    // time to mark the closure: four tiles, five entries, four segments.
    Stroke({{0, 1}, {1, 2}, {2, 1}, {1, 0}, {0, 1}});
    EXPECT_TRUE(game->circularSelection);
    ASSERT_EQ(ChainSize(), 5u);
    EXPECT_EQ(game->selectedTiles.back().get(), Tile(0, 1));
    ASSERT_EQ(game->tilesInsideLast.size(), 1u);
    EXPECT_EQ(game->tilesInsideLast[0].get(), Tile(1, 1));
    EXPECT_EQ(game->selectionSegments.size(), 4u);
    // The closing sound depends on what is enclosed: this ring round one tile plays the magic
    // shape sound, while the ring round four tiles in the next test plays the lasso sound.
    EXPECT_EQ(Audio::PlayCount("magic_shape_close_sfx"), 1);
    EXPECT_EQ(Audio::PlayCount("lasso_shape_close_sfx"), 0);
    // What the lasso takes shines; the rest does not.
    EXPECT_TRUE(Shining(Tile(1, 1)));
    EXPECT_FALSE(Shining(Tile(0, 0)));
    // Stepping back off the closing tile opens the lasso again.
    ScriptedPointer::MoveTo(Screen(1, 0));
    // (1,0) is the entry before the closing one, so the normal step-back rule applies: the second
    // entry of (0,1) goes, and the enclosed tiles and their shine go with it.
    RunFrames(2);
    EXPECT_FALSE(game->circularSelection);
    EXPECT_EQ(ChainSize(), 4u);
    EXPECT_TRUE(game->tilesInsideLast.empty());
    EXPECT_FALSE(Shining(Tile(1, 1)));
}

TEST_F(ChainTest, LongerLassoEnclosesItsInterior) {
    PlayLevel l{4, 4, "", "", ""};
    // Twelve tiles of kind 1 form the border of the 4 x 4 board, round a 2 x 2 interior of other
    // kinds.
    l.tiles = std::string("1 1 1 1 ") + "1 5 6 1 " + "1 6 5 1 " + "1 1 1 1 ";
    OpenAndPlay(l);
    Audio::ClearRecorded();
    // Twelve border cells clockwise, then the first again to close the ring.
    Stroke({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0}, {0, 0}});
    ASSERT_TRUE(game->circularSelection);
    std::vector<BaseTile*> inside;
    for (const auto& t : game->tilesInsideLast) inside.push_back(t.get());
    // The comparison is by order as well: the enclosed tiles are listed row by row, left to right.
    EXPECT_EQ(inside, (std::vector<BaseTile*>{Tile(1, 1), Tile(1, 2), Tile(2, 1), Tile(2, 2)}));
    EXPECT_EQ(Audio::PlayCount("lasso_shape_close_sfx"), 1);
}

TEST_F(ChainTest, LoopWithoutInteriorOrOnLassoFreeLevelDoesNotClose) {
    OpenAndPlay({3, 3, Row3(O, O, B) + Row3(O, O, B) + kFill2, "", ""});
    // The 2 x 2 block comes back to a tile beside its end but has no cell inside, so the first
    // tile is not entered again and the count stays at 4 instead of 5.
    Stroke({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}});
    EXPECT_FALSE(game->circularSelection);
    EXPECT_EQ(ChainSize(), 4u);
}

TEST_F(ChainTest, LassoFreeLevelIgnoresReturnToOwnTile) {
    // The same diamond closes in RingAroundACellClosesAsMagicShape, so the DisableLasso property
    // alone makes the difference.
    PlayLevel l{3, 3, Row3(B, O, B) + Row3(O, G, O) + Row3(B, O, B), "", "  <property name=\"DisableLasso\" value=\"1\"/>\n"};
    OpenAndPlay(l);
    Stroke({{0, 1}, {1, 2}, {2, 1}, {1, 0}, {0, 1}});
    EXPECT_FALSE(game->circularSelection);
    EXPECT_EQ(ChainSize(), 4u);
}

TEST_F(ChainTest, ConnectionSoundStopsClimbingAtTheTenthTile) {
    PlayLevel l{2, 6, "1 1 1 1 1 1 1 1 1 1 1 1", "", ""};
    OpenAndPlay(l);
    Audio::ClearRecorded();
    // Along the top row and back along the bottom one, so that twelve tiles fit in one chain
    // without a step onto a used tile.
    Stroke({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 5}, {1, 4}, {1, 3}, {1, 2}, {1, 1}, {1, 0}});
    ASSERT_EQ(ChainSize(), 12u);
    std::vector<std::string> clips;
    for (const AudioEvent& e : Audio::Recorded())
        if (e.kind == AudioEvent::Kind::Play && e.clip.rfind("tile_connected_sfx", 0) == 0) clips.push_back(e.clip);
    ASSERT_EQ(clips.size(), 12u);
    // Indexes start at 0: the clips up to index 8, the ninth tile, each differ from the one
    // before, while indexes 9 to 11, the tenth to twelfth tiles, share one clip.
    for (size_t i = 1; i < 9; ++i) EXPECT_NE(clips[i], clips[i - 1]) << i;
    EXPECT_EQ(clips[9], clips[10]);
    EXPECT_EQ(clips[10], clips[11]);
}

TEST_F(ChainTest, MarkerAnnouncesTheSpecialOfTheChainLength) {
    PlayLevel l{2, 7, "1 1 1 1 1 1 1  5 6 5 6 5 6 5", "", ""};
    OpenAndPlay(l);
    SelectionHint* hint = game->selectionHint.get();
    ASSERT_NE(hint, nullptr);
    Stroke({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    // Five tiles earn no marker yet; the sixth, added next, brings it up.
    EXPECT_FALSE(hint->AnyShown());
    ScriptedPointer::MoveTo(Screen(0, 5));
    RunFrames(2);
    // Six in a row, the last step horizontal: the left and right arrows.
    EXPECT_TRUE(hint->horizontal);
    EXPECT_FALSE(hint->vertical);
    // The marker stands on the chain's last tile, not on its first.
    Vector3 at = hint->transform()->position(), tile = Tile(0, 5)->transform()->position();
    EXPECT_NEAR(at.x, tile.x, 1e-4);
    EXPECT_NEAR(at.y, tile.y, 1e-4);
    Lift();
}

// ---- line-destroyer previews at the chain's end ----

struct PreviewCase {
    const char* name;
    // Counted from the chain's start at column 7 leftwards.
    int destroyers;          // horizontal destroyers on the chain's first tiles
    size_t previews;
};

class PreviewTest : public PlayFixture, public ::testing::WithParamInterface<PreviewCase> {};

// The corner is chosen for the chain's end because lines beyond the board are cut off there on two
// sides, which shows the clipping in the counts.
TEST_P(PreviewTest, PreviewsStandAtTheChainEndClippedToTheBoard) {
    const PreviewCase& k = GetParam();
    // Row 0 is orange, the chain ends in the top-left corner of an 8 x 8 board.
    PlayLevel l{8, 8, "", "", ""};
    const char* fill[2] = {G, B};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) l.tiles += std::string(r == 0 ? O : fill[(r + c) % 2]) + " ";
    // 8 - c is the tile's position in the chain, as the chain starts at column 7. With 2
    // destroyers, columns 7 and 6 give 1 and 2 and get "26"; column 5 gives 3 and gets "0".
    for (int c = 0; c < 8; ++c) l.specials += std::string(8 - c <= k.destroyers ? "26" : "0") + " ";
    // The other seven rows of eight cells carry no special.
    for (int i = 0; i < 56; ++i) l.specials += "0 ";
    OpenAndPlay(l);
    std::vector<Cell> path;
    for (int c = 7; c >= 0; --c) path.push_back({0, c});
    Stroke(path);
    ASSERT_EQ(ChainSize(), 8u);
    EXPECT_EQ(game->selectedLineDestroyers.size(), static_cast<size_t>(k.destroyers));
    EXPECT_EQ(game->draggedLineDestroyers.size(), k.previews);
    Lift();
}

// Lines centred on row 0 lose those above the board. Three rows would be -1, 0 and 1, of which 0
// and 1 remain; with one column that makes 3. Fifteen each way would reach from -7 to 7, of which
// 0 to 7 remain: 8 rows and 8 columns make 16.
INSTANTIATE_TEST_SUITE_P(Table, PreviewTest,
                         ::testing::Values(PreviewCase{"None", 0, 0}, PreviewCase{"OneHorizontal", 1, 1},
                                           PreviewCase{"TwoHorizontal", 2, 2},   // one each way, crossing
                                           PreviewCase{"Three", 3, 3},           // rows 0 and 1, one column
                                           PreviewCase{"Six", 6, 16}),           // fifteen each way, clipped
                         [](const ::testing::TestParamInfo<PreviewCase>& i) { return std::string(i.param.name); });

// The dragged destroyer's line shines over the tiles it would take, and stops with the chain.
TEST_F(ChainTest, ADestroyerPreviewShinesAlongItsLine) {
    PlayLevel l{3, 4, "", "", ""};
    l.tiles = std::string("1 5 6 5 ") + "1 6 5 6 " + "1 5 6 5 ";
    l.specials = "26 0 0 0  0 0 0 0  0 0 0 0";
    OpenAndPlay(l);
    // The destroyer starts in row 0 but its preview moves to the chain's end, so row 2 has to
    // shine and row 0 must not. The loops begin at column 1 because column 0 holds the chain
    // itself.
    Stroke({{0, 0}, {1, 0}, {2, 0}});
    ASSERT_EQ(ChainSize(), 3u);
    ASSERT_EQ(game->draggedLineDestroyers.size(), 1u);
    for (int c = 1; c < 4; ++c) EXPECT_TRUE(Shining(Tile(2, c))) << "row 2, column " << c;
    for (int c = 1; c < 4; ++c) EXPECT_FALSE(Shining(Tile(0, c))) << "row 0, column " << c;
    // Kept across the step back, so that the same mask can be seen switched on here and off at the
    // end.
    ShineMask* mask = Tile(2, 3)->shineMask.get();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->GetComponent<Renderer>()->enabled());
    // A step back moves the preview to the new chain end, and the shine with it.
    ScriptedPointer::MoveTo(Screen(1, 0));
    RunFrames(2);
    ASSERT_EQ(ChainSize(), 2u);
    for (int c = 1; c < 4; ++c) EXPECT_TRUE(Shining(Tile(1, c))) << "row 1, column " << c;
    for (int c = 1; c < 4; ++c) EXPECT_FALSE(Shining(Tile(2, c))) << "row 2, column " << c;
    EXPECT_FALSE(mask->GetComponent<Renderer>()->enabled());
    Lift();
}

TEST_F(ChainTest, ColourBombChainShowsNoPreviews) {
    // The first orange carries the horizontal destroyer "26", which would give a preview in a
    // plain chain; the bomb behind it suppresses that.
    OpenAndPlay({3, 3, Row3(O, Bomb, O) + kFill1 + kFill2, Row3("26", "0", "0"), ""});
    Stroke({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(ChainSize(), 3u);
    EXPECT_TRUE(game->draggedLineDestroyers.empty());
}

// ---- the controller around the chain ----

TEST_F(ChainTest, LevelEndDropsTheChainAndStartsNoNewOne) {
    OpenAndPlay({3, 3, Row3(O, O, O) + kFill1 + kFill2, "", ""});
    int before = MovesLeft();
    Stroke({{0, 0}, {0, 1}, {0, 2}});
    // Sets by hand the flag that a won or lost level sets. Three plain tiles would be a valid
    // move, so an unchanged move count shows that the chain was dropped and not played.
    game->endSequenceRunning = true;
    game->LeaveSelectionMode(false);
    EXPECT_FALSE(game->selectionMode);
    EXPECT_EQ(MovesLeft(), before);
    // The pointer is still down from the first stroke; it has to come up so that the next stroke
    // begins with a fresh press.
    Lift();
    Stroke({{0, 0}, {0, 1}});
    EXPECT_FALSE(game->selectionMode);
}

}  // namespace

namespace {

// The level ending while a chain is drawn (a check that began just before the finger went
// down, or the clock running out) releases it as a lifted finger would: it is played.
TEST_F(ChainTest, AChainBeingDrawnWhenTheLevelEndsIsPlayed) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        OpenAndPlay({3, 3, Row3(O, O, O) + kFill1 + kFill2, "", ""});
        const int before = MovesLeft();
        Stroke({{0, 0}, {0, 1}, {0, 2}});
        ASSERT_TRUE(game->selectionMode);
        ASSERT_EQ(ChainSize(), 3u);
        if (won) game->LevelWon("WIN_SHORT_GLIM_RISE");
        else game->LevelLost(true);
        // No frame runs between the level's end and these checks, so the chain has to be released
        // within the call itself.
        EXPECT_FALSE(game->selectionMode);
        EXPECT_TRUE(game->endSequenceRunning);
        EXPECT_EQ(MovesLeft(), before - 1) << "the chain took its move";
        EXPECT_TRUE(game->IsRoutineRunning("DestroyTiles")) << "and is being played";
        Lift();
        Stroke({{1, 0}, {1, 1}});
        EXPECT_FALSE(game->selectionMode) << "no new chain after the end";
        Lift();
        // The second pass needs a fresh engine with the content registered again, or it would
        // start on a level that has already ended.
        Reboot();
        RegisterGameContent();
    }
}

}  // namespace

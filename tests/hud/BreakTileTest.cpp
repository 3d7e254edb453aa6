/*
 * Checks what breaking one tile does to the rest of a small board: which neighbours are hit, what
 * is scored, sounded and queued, and how mirrors, slots, stars and the heroine react. SetUp lays
 * the board from a level sketch; a test swaps single cells with Place, calls the board directly
 * and reads its public state. Neighbour hits are read from spies that count a hit instead of
 * acting on it. Where a result must hold once a tile has gone, frames are run before the totals
 * are read.
 */
#include <set>
#include "app/audio/AudioList.h"
#include "app/fx/ObjectPoolManager.h"
#include "board/kinds/BlinkingTile.h"
#include "board/kinds/BlockerBreakTile.h"
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/GoalTile.h"
#include "board/kinds/KestrowTile.h"
#include "board/kinds/LineDestroyEffect.h"
#include "board/kinds/MysteryTile.h"
#include "board/kinds/PumpkinTile.h"
#include "board/kinds/ReflectiveTileHorizontal.h"
#include "board/kinds/SpreaderTile.h"
#include "board/objects/ColorSlot.h"
#include "board/objects/SpreadableSlot.h"
#include "board/look/OrinthavelCharacter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "effects/ButterflyTrail.h"
#include "engine/Debug.h"
#include "engine/render/SpriteRenderer.h"
#include "hud/HudFixture.h"

namespace {

// Neighbours that count the hits they take.
template <class Base>
class Spy : public Base {
public:
    int hits = 0;
    // The base version is not called, so a spy hit by a break is not destroyed and can still be
    // read afterwards.
    void TriggerDestroy(bool) override { ++hits; }
};
using SpyBlocker = Spy<BlockerBreakTile>;
using SpySpreader = Spy<SpreaderTile>;
using SpyPumpkin = Spy<PumpkinTile>;

// The members are public because the kind table below calls Place through a BreakTileTest pointer.
// TEST_F bodies live in a derived class, where protected access through a pointer to the base
// would not compile.
class BreakTileTest : public HudFixture {
public:
    // A 3 x 3 board of red tiles; the centre (1, 1) is the one broken.
    void SetUp() override {
        HudFixture::SetUp();
        HudLevel sketch;
        // This goal is the winConditionsTiles[0] that the scoring and spawning tests read by
        // index; a destroyed red tile adds one to its count.
        sketch.props = "  <property name=\"TargetColors\" value=\"Red,5\"/>\n";
        board = Lay(sketch);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the board
        // without checking it again.
        ASSERT_NE(board, nullptr);
    }

    // Gives the grid inside the HudBoard, where cells and slots are looked up; the breaking and
    // scoring calls go to the HudBoard itself.
    Board& B() { return *board->board.get(); }

    // The heroine's state machine, with a heroine put beside the board when it has none.
    Animator* Heroine() {
        // A heroine made by an earlier call, or already on the board, is reused, so repeated calls
        // give the same state machine.
        if (!board->orinthavelCharacter) {
            GameObject* model = GameObject::Create("model");
            auto controller = std::make_shared<AnimatorController>();
            controller->AddState("idle", 1, true);
            model->AddComponent<Animator>()->controller = controller;
            board->orinthavelCharacter = Ref<OrinthavelCharacter>(model->AddComponent<OrinthavelCharacter>());
            // The board and its visuals each keep their own reference, so both must point at the
            // same character. The visuals may be absent.
            if (BoardVisuals* v = board->boardVisuals.get()) v->orinthavelCharacter = board->orinthavelCharacter;
            RunFrames(1);
        }
        OrinthavelCharacter* h = board->orinthavelCharacter.get();
        // Null when there is no character or no animator under it, so callers assert on the result
        // before using it.
        return h ? h->GetComponentInChildren<Animator>(true) : nullptr;
    }

    // Puts a new object of kind T into the cell in place of the tile there.
    template <class T>
    T* Place(int row, int col, TileColors color = TileColors::None) {
        GameObject* go = GameObject::Create("placed", board->tileContainer.get());
        T* t = go->AddComponent<T>();
        t->GridPos = GridCoord(row, col);
        // AddComponent knows nothing of the grid, so position, grid and owning board are filled in
        // by hand before the object goes into its cell.
        t->board = board->board;
        t->baseBoard = Ref<BaseBoard>(board);
        t->SetTileColor(color);
        // The old occupant must be looked up before SetTile. Afterwards GetTileObject would return
        // the new object, and that one would be destroyed.
        if (BoardObject* old = B().GetTileObject(row, col)) Destroy(old->gameObject());
        B().SetTile(row, col, t);
        return t;
    }

    // Each neighbour is of a different kind, so a hit on one counter can be tied to one flag of
    // BreakTile.
    struct Neighbours {
        SpyBlocker* above;
        SpySpreader* left;
        SpyPumpkin* below;
    };
    // Fills the cells above, left of and below the centre; the right one, (1, 2), keeps its tile.
    // Calling it again puts in new spies, which sets the counters back to 0.
    Neighbours Surround() {
        return {Place<SpyBlocker>(0, 1), Place<SpySpreader>(1, 0), Place<SpyPumpkin>(2, 1)};
    }

    // Not owned; set once in SetUp and valid for the whole test body.
    HudBoard* board = nullptr;
};

}  // namespace

TEST_F(BreakTileTest, EachFlagHitsOnlyItsOwnNeighbours) {
    struct Case { bool blockers, paws, pumpkins; };
    // All eight combinations of the three flags, so a flag that also reached another kind's
    // neighbour would show up.
    const Case cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {false, false, true},
                          {true, true, false},   {true, false, true},  {false, true, true},  {true, true, true}};
    for (const Case& c : cases) {
        Neighbours n = Surround();
        BaseTile* centre = B().TileAt(1, 1);
        ASSERT_NE(centre, nullptr);
        // A fake break without destroying leaves the centre tile in place, so the next round finds
        // it again at (1, 1).
        board->BreakTile(centre, c.blockers, c.paws, /*fake*/ true, /*destroy*/ false, c.pumpkins, false);
        // testing::Message writes a bool as a word, so a failure with blockers and pumpkins but no
        // paws is traced as truefalsetrue.
        SCOPED_TRACE(testing::Message() << c.blockers << c.paws << c.pumpkins);
        EXPECT_EQ(n.above->hits, c.blockers ? 1 : 0);
        EXPECT_EQ(n.left->hits, c.paws ? 1 : 0);
        EXPECT_EQ(n.below->hits, c.pumpkins ? 1 : 0);
    }
}

TEST_F(BreakTileTest, OnlyPlainBlinkingAndMysteryTilesHitNeighbours) {
    auto kestrow = [](BreakTileTest* t) -> BaseTile* { return t->Place<KestrowTile>(1, 1); };
    auto goal = [](BreakTileTest* t) -> BaseTile* { return t->Place<GoalTile>(1, 1); };
    auto blink = [](BreakTileTest* t) -> BaseTile* { return t->Place<BlinkingTile>(1, 1, TileColors::Red); };
    auto mystery = [](BreakTileTest* t) -> BaseTile* { return t->Place<MysteryTile>(1, 1, TileColors::Red); };
    auto blocker = [](BreakTileTest* t) -> BaseTile* { return t->Place<BlockerBreakTile>(1, 1); };
    // The unary plus turns each captureless lambda into a plain function pointer, which lets
    // lambdas of different types share one table.
    struct Row { const char* name; bool hits; BaseTile* (*make)(BreakTileTest*); };
    const Row rows[] = {{"kestrow", false, +kestrow}, {"goal", false, +goal}, {"blocker", false, +blocker},
                        {"blinking", true, +blink},   {"mystery", true, +mystery}};
    for (const Row& r : rows) {
        Neighbours n = Surround();
        BaseTile* t = r.make(this);
        // The three neighbour flags are all on, so the kind of the broken tile alone decides: a
        // kestrow leaves the counters at 0, 0, 0, a blinking tile makes them 1, 1, 1.
        board->BreakTile(t, true, true, true, false, true, true);
        SCOPED_TRACE(r.name);
        EXPECT_EQ(n.above->hits, r.hits ? 1 : 0);
        EXPECT_EQ(n.left->hits, r.hits ? 1 : 0);
        EXPECT_EQ(n.below->hits, r.hits ? 1 : 0);
    }
}

TEST_F(BreakTileTest, NeighbourCellsOffTheBoardAreSkipped) {
    BaseTile* corner = B().TileAt(0, 0);
    // The corner has no cell above or to its left, so those lookups would go to row -1 and column
    // -1.
    board->BreakTile(corner, true, true, false, true, true, true);
    RunFrames(3);
    // The corner's own score, 100, is expected once; with no tile in the corner the break must add
    // nothing.
    EXPECT_EQ(board->levelData->totalScore, corner ? 100 : 0);
    // A null tile has to be accepted quietly. There is nothing to compare, so getting past the
    // call is the check.
    board->BreakTile(nullptr, true, true, false, true, true, true);
}

TEST_F(BreakTileTest, MirrorsReflectBesideAPlainTileAndWhenBrokenThemselves) {
    auto* right = Place<ReflectiveTileHorizontal>(1, 2);
    // This call and the next differ in the last argument alone, so that flag decides whether the
    // mirror beside the tile reacts. Faking the break keeps the centre tile for the second call.
    board->BreakTile(B().TileAt(1, 1), true, true, true, false, true, false);
    EXPECT_FALSE(right->reflected);
    board->BreakTile(B().TileAt(1, 1), true, true, true, false, true, true);
    EXPECT_TRUE(right->reflected);
    auto* self = Place<ReflectiveTileHorizontal>(0, 0);
    // Here the mirror is the tile being broken, and it reflects by itself rather than because of a
    // neighbour.
    board->BreakTile(self, true, true, true, false, true, true);
    EXPECT_TRUE(self->reflected);
}

TEST_F(BreakTileTest, AColourBombIsSetAsideEachTimeAndNeitherDestroyedNorSounded) {
    auto* bomb = Place<ColorBombTile>(1, 1);
    // Drops the sounds recorded so far, so the count below covers the two breaks alone.
    Audio::ClearRecorded();
    board->BreakTile(bomb, true, true, false, true, true, true);
    board->BreakTile(bomb, true, true, false, true, true, true);
    // Two breaks of the same bomb give two entries: unlike effectsToTrigger, this list keeps
    // duplicates. The size is asserted because the next line indexes into it.
    ASSERT_EQ(board->lateColorBombs.size(), 2u);
    EXPECT_EQ(board->lateColorBombs[0].get(), bomb);
    EXPECT_FALSE(bomb->isBeingDestroyed);
    EXPECT_EQ(PlayedCount("tile_removed_sfx"), 0);
}

TEST_F(BreakTileTest, AFakeBreakKeepsTheTileAndItsEffectButHitsAndSounds) {
    Neighbours n = Surround();
    BaseTile* centre = B().TileAt(1, 1);
    LineDestroyEffect* lde = board->SpawnLineDestroyEffect(1, 1);
    ASSERT_NE(lde, nullptr);
    // The tile is given an effect and a butterfly, the things a real break would take from it, so
    // that their staying put can be checked.
    centre->attachedEffect = Ref<TileEffect>(lde);
    GameObject* butterfly = GameObject::Create(BaseTile::kButterflyChild, centre->transform());
    centre->selectedButterfly = Ref<GameObject>(butterfly);
    Audio::ClearRecorded();

    // Both fake and destroy are on, which shows that fake wins: the tile is not marked as being
    // destroyed.
    board->BreakTile(centre, true, true, true, true, true, true);
    EXPECT_TRUE(board->effectsToTrigger.empty());
    EXPECT_EQ(centre->attachedEffect.get(), lde);
    EXPECT_FALSE(centre->isBeingDestroyed);
    EXPECT_EQ(centre->selectedButterfly.get(), butterfly);
    EXPECT_EQ(n.above->hits + n.left->hits + n.below->hits, 3);
    EXPECT_EQ(PlayedCount("tile_removed_sfx"), 1);
}

TEST_F(BreakTileTest, TheEffectQueueHoldsAnEffectOnce) {
    LineDestroyEffect* lde = board->SpawnLineDestroyEffect(0, 0);
    LineDestroyEffect* held = board->SpawnLineDestroyEffect(0, 1);
    ASSERT_TRUE(lde && held);
    // An effect waiting in the temporary list counts as queued, so adding it below must not put it
    // into effectsToTrigger as well.
    board->tempEffectsToTrigger.push_back(Ref<TileEffect>(held));
    board->AddEffectToTrigger(lde, TileColors::Red);
    board->AddEffectToTrigger(lde, TileColors::Red);
    board->AddEffectToTrigger(held, TileColors::Red);
    board->AddEffectToTrigger(nullptr, TileColors::Red);
    // Four calls leave one entry: the first is taken, the repeat and the held effect are dropped
    // as already queued, and null is ignored.
    ASSERT_EQ(board->effectsToTrigger.size(), 1u);
    EXPECT_EQ(board->effectsToTrigger[0].get(), lde);
    EXPECT_EQ(lde->TileColor(), TileColors::Red);

    // Broken tiles carrying it queue it once more at most, and take it off the tile.
    BaseTile* t = B().TileAt(0, 0);
    // The effect is still queued from the calls above, so breaking its tile leaves the size at 1
    // but must still clear the tile's reference.
    t->attachedEffect = Ref<TileEffect>(lde);
    board->BreakTile(t, true, true, false, true, true, true);
    EXPECT_EQ(board->effectsToTrigger.size(), 1u);
    EXPECT_FALSE(t->attachedEffect);
}

TEST_F(BreakTileTest, AColourlessLineDestroyerIsLoggedAndQueued) {
    LineDestroyEffect* lde = board->SpawnLineDestroyEffect(2, 2);
    // A missing colour is reported but does not stop the effect from being queued.
    board->AddEffectToTrigger(lde, TileColors::None);
    EXPECT_TRUE(Debug::Contains("Line destroyer triggered without color info"));
    EXPECT_EQ(board->effectsToTrigger.size(), 1u);
}

TEST_F(BreakTileTest, APlainTileScoresAndCountsOnceWhenDestroyed) {
    BaseTile* t = B().TileAt(1, 1);
    // Differs from the 100 the corner tile scores above, so the totals prove that the tile's own
    // value is used.
    t->tileScore = 140;
    board->BreakTile(t, true, true, false, true, true, true);
    board->BreakTile(t, true, true, false, true, true, true);   // a second hit on a tile going away
    RunFrames(5);
    EXPECT_EQ(board->levelData->totalScore, 140);
    EXPECT_EQ(board->levelData->winConditionScore->currentScore, 140);
    EXPECT_EQ(board->levelData->winConditionsTiles[0]->currentAmount, 1);
    // The second break still plays its sound, although score and goal count go up once: 140
    // points, one red tile, two sounds.
    EXPECT_EQ(PlayedCount("tile_removed_sfx"), 2);
}

TEST_F(BreakTileTest, AButterflyTileScoresWhenItsButterflyFliesAndNotAgainAtTheEnd) {
    BaseTile* t = B().TileAt(1, 1);
    GameObject* butterfly = GameObject::Create(BaseTile::kButterflyChild, t->transform());
    auto* sr = butterfly->AddComponent<SpriteRenderer>("Board/Butterfly");
    // Switched off first, so that finding it on after the break shows that the break itself did
    // it.
    sr->SetEnabled(false);
    t->selectedButterfly = Ref<GameObject>(butterfly);
    t->instantScore = false;
    t->tileScore = 300;

    board->BreakTile(t, true, true, false, true, true, true);
    // No frame has run yet, so the 300 points are added inside BreakTile. The frames run below let
    // the tile finish and show that its end adds nothing more.
    EXPECT_EQ(board->levelData->totalScore, 300);
    EXPECT_TRUE(sr->enabled());
    ASSERT_NE(butterfly->transform()->parent(), nullptr);
    // The butterfly has moved from the tile to a trail, so it can go on flying after its tile is
    // gone.
    EXPECT_NE(butterfly->transform()->parent()->gameObject()->GetComponentInParent<ButterflyTrail>(), nullptr);
    RunFrames(10);
    EXPECT_EQ(board->levelData->totalScore, 300);
}

TEST_F(BreakTileTest, SpreadableSlotsSpreadOnlyOverPlainSlots) {
    // The flag comes from a chain touching an exact spreadable slot.
    board->CheckSpreadableSlot(1, 1);
    // The slot at (1, 1) is still a plain one here, so a chain touching it must leave the flag
    // off.
    EXPECT_FALSE(board->spread_slots);
    SpreadableSlot* spreadable = board->SpawnTileSlot<SpreadableSlot>(0, 0, TileColors::None);
    board->CheckSpreadableSlot(0, 0);
    EXPECT_TRUE(board->spread_slots);
    board->levelData->winConditionSpreadableSlot = std::make_unique<WinConditionSpreadableSlot>(9);

    ColorSlot* colorSlot = board->SpawnTileSlot<ColorSlot>(2, 2, TileColors::Red);
    // With the flag on, the plain slot at (1, 1) turns spreadable and counts 1. The colour slot at
    // (2, 2) is kept and adds nothing, so the goal stays at 1 of 9.
    board->BreakTile(B().TileAt(1, 1), true, true, false, true, true, true);
    board->BreakTile(B().TileAt(2, 2), true, true, false, true, true, true);
    EXPECT_EQ(B().SlotObjectAt(1, 1)->Kind(), BoardObjectKind::SpreadableSlot);
    EXPECT_EQ(B().SlotObjectAt(2, 2), colorSlot);
    EXPECT_EQ(board->levelData->winConditionSpreadableSlot->currentScore, 1);
    EXPECT_NE(spreadable, nullptr);
}

TEST_F(BreakTileTest, AGoalTileLeavingTheBoardHoldsTheDropAndTheHeroineOpensHerHand) {
    Animator* heroine = Heroine();
    ASSERT_NE(heroine, nullptr);
    // A plain tile goes first, while the hand is closed and the wait is 0, so that the changes
    // seen later can come from the goal tile alone.
    board->OnBoardObjectDestroyed(Place<NormalTile>(0, 0, TileColors::Red));
    EXPECT_FALSE(heroine->GetBool("open_hand")) << "a plain tile is no drop";
    EXPECT_EQ(board->drop_item_wait, 0);
    auto* goal = Place<GoalTile>(1, 1);
    board->OnBoardObjectDestroyed(goal);
    EXPECT_EQ(board->drop_item_wait, 1);
    EXPECT_TRUE(heroine->GetBool("open_hand"));
}

TEST_F(BreakTileTest, AStarLightsInTheFrameItsScoreIsMade) {
    Animator* heroine = Heroine();
    ASSERT_NE(heroine, nullptr);
    // With this off and no frame run between the calls, the star has to change inside
    // AddTileScore.
    board->refreshDisplay = false;
    BoardVisuals* look = board->boardVisuals.get();
    ASSERT_NE(look, nullptr);
    // The star marks are offset by one from the milestones: mark 1 belongs to starMilestones[0].
    GameObject* mark = look->progressStars[1].get();
    ASSERT_NE(mark, nullptr);
    // One point short keeps the star empty and the next point fills it, so reaching the milestone
    // exactly is enough.
    board->AddTileScore(board->levelData->starMilestones[0] - 1);
    EXPECT_EQ(mark->GetComponent<SpriteRenderer>()->sprite, look->EmptyStar);
    board->AddTileScore(1);
    EXPECT_EQ(mark->GetComponent<SpriteRenderer>()->sprite, look->FullStar);
    EXPECT_TRUE(heroine->GetBool("surprised"));
    EXPECT_EQ(board->levelData->numStars, 1);
}

TEST_F(BreakTileTest, SpawnedObjectsRaiseTheGoalsTheyCountFor) {
    auto* red = Place<NormalTile>(1, 1, TileColors::Red);
    // Read after Place, so the comparison holds whatever placing the tile did to the goal.
    int before = board->levelData->winConditionsTiles[0]->amountRequired;
    board->OnBoardObjectSpawned(red, true);   // only trapped-tile goals hear of it
    EXPECT_EQ(board->levelData->winConditionsTiles[0]->amountRequired, before);
    board->OnBoardObjectSpawned(red, false);
    EXPECT_EQ(board->levelData->winConditionsTiles[0]->amountRequired, before + 1);
}

TEST_F(BreakTileTest, BreakSoundsAreDrawnFromAllButTheLastClip) {
    EXPECT_EQ(BaseBoard::BreakSoundIndex(0), -1);
    EXPECT_EQ(BaseBoard::BreakSoundIndex(1), 0);
    std::set<int> seen;
    // Of five clips the indices 0 to 3 may come up and 4 may not. In 400 even draws, missing one
    // of the four is practically impossible.
    for (int i = 0; i < 400; ++i) seen.insert(BaseBoard::BreakSoundIndex(5));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(BreakTileTest, TheBigTextShowsOnceAtATimeAndComesBackToItsPool) {
    board->SpawnBigFloatingText("GAME_SCORE");
    ObjectPool* pool = ObjectPoolManager::Instance()->GetPool(PoolId::BigFloatingText);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->availableCount(), 0);
    EXPECT_EQ(PlayedCount("positive_text_appear_sfx"), 1);
    // Asked for while the first text is still out, this one is dropped without a sound, so the
    // count stays at 1.
    board->SpawnBigFloatingText("GAME_MOVES");
    EXPECT_EQ(PlayedCount("positive_text_appear_sfx"), 1);
    // The banner opens, stays and rolls up, then gives the text back.
    EXPECT_TRUE(RunUntil([pool] { return pool->availableCount() == 1; }, 200));
    // Once the text is back in the pool a new request works again, which makes this the second
    // sound.
    board->SpawnBigFloatingText("GAME_TIME");
    EXPECT_EQ(pool->availableCount(), 0);
    EXPECT_EQ(PlayedCount("positive_text_appear_sfx"), 2);
}

// The per-turn kinds in their fixed order, and each simple tile kind's own rule when hit.
#include "board/kinds/BlinkingTile.h"
#include "board/kinds/BlockerBreakTile.h"
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/DeerTile.h"
#include "board/kinds/EggTile.h"
#include "board/kinds/GoalTile.h"
#include "board/kinds/KestrowTile.h"
#include "board/kinds/MysteryTile.h"
#include "board/kinds/PumpkinTile.h"
#include "board/kinds/ReflectiveTileHorizontal.h"
#include "board/kinds/ReflectiveTileVertical.h"
#include "board/kinds/SpiderTile.h"
#include "board/kinds/SpreaderTile.h"
#include "board/kinds/TrappedTile.h"
#include "board/look/BoardVisuals.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "turn/TurnFixture.h"

namespace {

// Shared by the Rec classes below, which write to it through Note. It is a global, so it outlives
// a single test and SetUp has to empty it.
std::vector<std::string> g_log;
// Drops an entry equal to the one before it, so a kind called several times in a row counts as one
// step: deer, deer, blink is kept as deer, blink. Only a change of kind adds to the log.
void Note(const char* what) {
    if (g_log.empty() || g_log.back() != what) g_log.emplace_back(what);
}

// Replaces the move without calling the base, so the deer stays in its cell and only the moment of
// the call is kept.
class RecDeer : public DeerTile {
public:
    void StartMoving() override { Note("deer"); }
};
// Counts every call, where the log would merge two moves that have no other kind between them.
class CountingDeer : public DeerTile {
public:
    int* moves = nullptr;
    void StartMoving() override {
        if (moves) ++*moves;
    }
};
// An effect that, the first time it goes off, queues itself again: the board's resolution
// then takes a second pass.
class RequeueingEffect : public TileEffect {
public:
    ConnectGame* game = nullptr;
    // How many more times the effect may queue itself. The first Trigger tests 1 > 0, leaves 0 and
    // queues; the second tests 0 > 0 and queues nothing, so the resolution can end.
    int again = 1;
    void Trigger() override {
        if (again-- > 0 && game) game->effectsToTrigger.emplace_back(this);
    }
    void Prepare() override {}
    void ReturnToObjectPool() override {}
};
class RecPumpkin : public PumpkinTile {
public:
    void StartPumpkin() override { Note("pumpkin"); }
    void DeflatePumpkin() override { Note("deflate"); }
};
class RecSpider : public SpiderTile {
public:
    void StartSpider() override { Note("spider"); }
};
class RecSpreader : public SpreaderTile {
public:
    // The answer is always no, so nothing spreads and the board keeps the layout the test gave it.
    // However often in a row the question is asked, it leaves one entry.
    bool CanSpread(bool) const override {
        Note("spreader");
        return false;
    }
};
class RecBlink : public BlinkingTile {
public:
    // Notes and then runs the real change, so the hold that a colour change puts on the board is
    // taken and must be given back before the turn ends.
    void blinkColor() override {
        Note("blink");
        BlinkingTile::blinkColor();
    }
};
class RecMirror : public ReflectiveTileVertical {
public:
    void UpdateReflector() override {
        Note("mirror");
        ReflectiveTileVertical::UpdateReflector();
    }
};

class KindsTest : public TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        g_log.clear();
    }
    // Null when the level has no goal of that kind. Callers that read currentAmount straight from
    // the result depend on the level's props having set the matching target.
    const WinConditionTiles* Goal(BoardObjectKind kind) const {
        for (const auto& g : game->levelData->winConditionsTiles)
            if (g->tileType == kind) return g.get();
        return nullptr;
    }
};

// The bottom row is all red, so a chain of three is at hand there. Above it, odd cell indices get
// 1 and even ones 4, counted row by row: for 3 by 3 the codes are 4 1 4, 1 4 1, 3 3 3.
TurnLevel RedBottom(int rows, int cols) {
    TurnLevel L;
    L.rows = rows;
    L.cols = cols;
    for (int i = 0; i < rows * cols; ++i) L.tiles += i / cols == rows - 1 ? "3 " : (i % 2 ? "1 " : "4 ");
    return L;
}

}  // namespace

TEST_F(KindsTest, TheKindsActInTheirFixedOrder) {
    ConnectGame* g = Open(RedBottom(4, 6));
    // The six recorders stand in columns 3 to 5, while the chain clears cells in columns 0 to 2,
    // so the chain does not take the floor from under them.
    PutTile<RecDeer>(0, 3);
    PutTile<RecPumpkin>(0, 4);
    PutTile<RecSpider>(0, 5);
    PutTile<RecSpreader>(1, 3);
    PutTile<RecBlink>(1, 4)->setBlinkColors(TileColors::Red, TileColors::Blue);
    PutTile<RecMirror>(1, 5);
    Play({{3, 0}, {3, 1}, {3, 2}});
    ASSERT_TRUE(FinishTurn());
    // The deer shows three times because other kinds act between its moves. Two moves with nothing
    // between them would appear here as one.
    std::vector<std::string> want{"deer", "blink", "pumpkin", "deer", "deflate", "deer", "spider", "spreader", "mirror"};
    EXPECT_EQ(g_log, want);
    EXPECT_EQ(g->lockCount, 0);
}

TEST_F(KindsTest, LayeredBlockerLosesALayerAHitAndIsCountedOnce) {
    TurnLevel L = RedBottom(3, 3);
    L.tiles = "1 4 1   4 22 4   3 3 3";
    L.props = "  <property name=\"TargetBreakBlockers\" value=\"1\"/>\n";
    Open(L);
    auto* blocker = dynamic_cast<BlockerBreakTile*>(Tile(1, 1));
    ASSERT_TRUE(blocker);
    Ref<BlockerBreakTile> ref(blocker);
    // The look follows the layers left, at index hitPoints - 1: three layers show sprites[2], and
    // after one hit two layers show sprites[1].
    EXPECT_EQ(blocker->OwnSprite()->sprite, blocker->sprites[2]);
    blocker->TriggerDestroy(false);
    EXPECT_EQ(blocker->hitPoints, 2);
    EXPECT_EQ(blocker->OwnSprite()->sprite, blocker->sprites[1]);
    blocker->TriggerDestroy(false);
    blocker->TriggerDestroy(false);
    blocker->TriggerDestroy(false);   // nothing left to take
    // The ref turns false only once the object is really gone, which takes a frame. Until then the
    // raw pointer can still be called, as the fourth hit does.
    RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Goal(BoardObjectKind::BlockerBreakTile)->currentAmount, 1);
}

// The parameter becomes the tile's spawnTile: with true the last web leaves a plain tile in the
// cell, with false the cell ends up empty.
class TrappedTest : public KindsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TrappedTest, EachHitTakesAWebAndTheLastFreesTheTile) {
    const bool spawnTile = GetParam();
    TurnLevel L = RedBottom(3, 3);
    L.tiles = "1 4 1   4 5 4   3 3 3";
    L.specials = "0 0 0   0 15 0   0 0 0";   // two webs over the green tile
    L.props = "  <property name=\"TargetTrappedTiles\" value=\"1\"/>\n";
    ConnectGame* g = Open(L);
    auto* trapped = dynamic_cast<TrappedTile*>(Tile(1, 1));
    ASSERT_TRUE(trapped);
    ASSERT_EQ(trapped->trapCount, 2);
    trapped->spawnTile = spawnTile;
    Ref<TrappedTile> ref(trapped);
    trapped->TriggerDestroy(false);
    EXPECT_EQ(trapped->trapCount, 1);
    EXPECT_EQ(Tile(1, 1), trapped);
    trapped->TriggerDestroy(false);
    BaseTile* freed = g->board->Get(1, 1);
    if (spawnTile) {
        ASSERT_TRUE(freed && freed != trapped);
        EXPECT_EQ(freed->Kind(), BoardObjectKind::NormalTile);
        EXPECT_EQ(freed->TileColor(), TileColors::Green);
    }
    // Read before any time runs: the goal counts with the last web, not with the end of its
    // animation.
    EXPECT_EQ(Goal(BoardObjectKind::TrappedTile)->currentAmount, 1);
    RunSeconds(0.7);
    EXPECT_FALSE(ref) << "gone after the web animation";
    if (!spawnTile) { EXPECT_EQ(g->board->Get(1, 1), nullptr); }
}

INSTANTIATE_TEST_SUITE_P(SpawnTile, TrappedTest, ::testing::Bool());

TEST_F(KindsTest, MysteryTileStandsStillThenBecomesItsDraw) {
    TurnLevel L = RedBottom(3, 3);
    L.tiles = "1 4 1   4 86 4   3 3 3";
    ConnectGame* g = Open(L);
    g->mysteryTileChances.fill(0);   // every draw passes the sum: a vertical destroyer
    auto* mystery = dynamic_cast<MysteryTile*>(Tile(1, 1));
    ASSERT_TRUE(mystery);
    mystery->TriggerDestroy(false);
    mystery->TriggerDestroy(false);   // already changing: nothing more
    EXPECT_TRUE(g->scrolling) << "the board's physics stand still";
    RunSeconds(0.5);
    EXPECT_EQ(Tile(1, 1), mystery);
    RunSeconds(0.4);
    EXPECT_FALSE(g->scrolling);
    BaseTile* t = g->board->Get(1, 1);
    ASSERT_TRUE(t && t != mystery);
    EXPECT_EQ(t->Kind(), BoardObjectKind::NormalTile);
    EXPECT_EQ(t->TileColor(), TileColors::Red);
    auto* d = dynamic_cast<LineDestroyEffect*>(t->attachedEffect.get());
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->vertical);
    EXPECT_FALSE(d->horizontal);
    ASSERT_TRUE(RunUntil([g] { return g->lockCount == 0; }, 60));
    RunSeconds(0.6);   // the eggs are gone by now
    // Looks through all live objects, not the board, since the board hands back one tile per cell
    // and a second result on the same spot would go unseen. Objects already waiting to be
    // destroyed don't count.
    int inCell = 0;
    for (BaseTile* o : Engine::FindObjectsOfType<BaseTile>())
        if (o->GridPos == GridCoord(1, 1) && !o->IsDestroyPending()) ++inCell;
    EXPECT_EQ(inCell, 1) << "one result, not two";
}

// The first change starts at 0 s and the second at 0.4 s. At 0.9 s the first is done and the
// second is halfway; at 1.3 s both are done. If the end of the first simply cleared the flag, the
// check at 0.9 s would fail.
TEST_F(KindsTest, OverlappingMysteryChangesHoldTheBoardUntilTheLastEnds) {
    TurnLevel L = RedBottom(3, 3);
    L.tiles = "1 4 1   86 4 86   3 3 3";
    ConnectGame* g = Open(L);
    g->mysteryTileChances.fill(0);
    // The whole 100 lies on one entry, so both draws must give it and the result is not left to
    // chance.
    g->mysteryTileChances[static_cast<size_t>(MysteryTile::SpawnList::Web2)] = 100;
    auto* first = dynamic_cast<MysteryTile*>(Tile(1, 0));
    auto* second = dynamic_cast<MysteryTile*>(Tile(1, 2));
    ASSERT_TRUE(first && second);
    first->TriggerDestroy(false);
    RunSeconds(0.4);
    second->TriggerDestroy(false);
    RunSeconds(0.5);
    auto* web = dynamic_cast<TrappedTile*>(Tile(1, 0));
    ASSERT_TRUE(web);
    EXPECT_EQ(web->trapCount, 2);
    EXPECT_EQ(web->TileColor(), TileColors::Red);
    EXPECT_TRUE(g->scrolling) << "the second change still runs";
    RunSeconds(0.4);
    EXPECT_FALSE(g->scrolling);
    EXPECT_TRUE(dynamic_cast<TrappedTile*>(Tile(1, 2)));
}

TEST_F(KindsTest, EggHatchesIntoItsSpecialAndAlwaysGivesTheBoardBack) {
    ConnectGame* g = Open(RedBottom(3, 3));
    EggTile* bombEgg = g->SpawnTile<EggTile>(0, 0, TileColors::None, true);
    ASSERT_TRUE(bombEgg);
    // The hold is measured against the count before hatching, so the check does not depend on what
    // spawning the egg did to it.
    int before = g->lockCount;
    EXPECT_EQ(bombEgg->Hatch()->Kind(), BoardObjectKind::ColorBombTile);
    EXPECT_EQ(g->lockCount, before + 1);

    EggTile* lineEgg = g->SpawnTile<EggTile>(0, 1, TileColors::None, true);
    lineEgg->spawnColor = TileColors::Green;
    // The vertical flag comes first and the horizontal one second, as the destroyer's directions
    // below confirm.
    lineEgg->SetDirections(false, true);
    BaseTile* t = lineEgg->Hatch();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Kind(), BoardObjectKind::NormalTile);
    EXPECT_EQ(t->TileColor(), TileColors::Green);
    auto* d = dynamic_cast<LineDestroyEffect*>(t->attachedEffect.get());
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->horizontal && !d->vertical);
    // The egg goes before its fade ends: the board is given back all the same.
    Destroy(lineEgg->gameObject());
    Destroy(bombEgg->gameObject());
    ASSERT_TRUE(RunUntil([g] { return g->lockCount == 0; }, 30));
}

// The first colour given is worn at once. A blink holds the board while it runs, so the new colour
// is read only after the count is back at 0: red, blue, then red again.
TEST_F(KindsTest, BlinkingTileTakesItsOtherColourEachTime) {
    ConnectGame* g = Open(RedBottom(3, 3));
    auto* blink = g->SpawnTile<BlinkingTile>(0, 0, TileColors::None, true);
    ASSERT_TRUE(blink);
    blink->setBlinkColors(TileColors::Red, TileColors::Blue);
    EXPECT_EQ(blink->TileColor(), TileColors::Red);
    blink->blinkColor();
    EXPECT_EQ(g->lockCount, 1);
    ASSERT_TRUE(RunUntil([g] { return g->lockCount == 0; }, 30));
    EXPECT_EQ(blink->TileColor(), TileColors::Blue);
    blink->blinkColor();
    ASSERT_TRUE(RunUntil([g] { return g->lockCount == 0; }, 30));
    EXPECT_EQ(blink->TileColor(), TileColors::Red);
}

TEST_F(KindsTest, MirrorFiresOncePerTurnAndNeverInTheBonusPhase) {
    TurnLevel L = RedBottom(3, 3);
    L.tiles = "1 77 1   4 74 4   3 3 3";   // a horizontal mirror in the middle, a vertical one above
    ConnectGame* g = Open(L);
    auto* mirror = dynamic_cast<ReflectiveTileHorizontal*>(Tile(1, 1));
    ASSERT_TRUE(mirror);
    // Both wear one look; the horizontal one lies turned a quarter.
    EXPECT_FLOAT_EQ(mirror->transform()->localEulerAngles.z, 90);
    ASSERT_TRUE(Tile(0, 1));
    EXPECT_FLOAT_EQ(Tile(0, 1)->transform()->localEulerAngles.z, 0);
    mirror->Reflect(TileColors::Red);
    // The second hit in the same turn must add nothing, which is why the queue holds one effect
    // and not two.
    mirror->Reflect(TileColors::Red);
    ASSERT_EQ(g->effectsToTrigger.size(), 1u);
    auto* d = dynamic_cast<LineDestroyEffect*>(g->effectsToTrigger[0].get());
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->horizontal && !d->vertical);
    EXPECT_EQ(d->GridPos, GridCoord(1, 1));
    g->effectsToTrigger.clear();
    // Readies the mirror for another turn. Without this call the next Reflect would queue nothing
    // anyway, and the bonus phase check would prove nothing.
    mirror->UpdateReflector();
    ASSERT_TRUE(g->boardVisuals);
    g->boardVisuals->isGlimrise = true;
    mirror->Reflect(TileColors::Red);
    EXPECT_TRUE(g->effectsToTrigger.empty());
    g->boardVisuals->isGlimrise = false;
    // The hit refused in the bonus phase did not use up the turn's one firing, so this one still
    // queues its effect.
    mirror->Reflect(TileColors::Red);
    EXPECT_EQ(g->effectsToTrigger.size(), 1u);
}

TEST_F(KindsTest, DropItemIsCollectedOnlyOnTheBottomRow) {
    TurnLevel L;
    L.rows = 3;
    L.cols = 3;
    // One drop item above a hole (it stays), one that falls to the bottom row.
    L.slots = "18 18 18   0 18 18   18 18 18";
    L.tiles = "10 4 10   0 3 4   3 3 3";
    // Two are asked for and only one can fall, so collecting it leaves the goal at 1 of 2.
    L.props = "  <property name=\"TargetGoalTiles\" value=\"2\"/>\n";
    Open(L);
    const WinConditionTiles* goal = Goal(BoardObjectKind::GoalTile);
    ASSERT_TRUE(goal);
    EXPECT_TRUE(dynamic_cast<GoalTile*>(Tile(0, 0))) << "resting above the hole, not on the bottom row";
    EXPECT_EQ(goal->currentAmount, 0);
    // Clear its column below: it falls to the bottom row and is collected.
    Tile(1, 2)->TriggerDestroy(true);
    Tile(2, 2)->TriggerDestroy(true);
    // The hits only clear the two cells under the right-hand item; this routine lets the board
    // settle so that it drops from row 0 to row 2.
    game->StartRoutine(game->WaitForStableBoard());
    EXPECT_TRUE(RunUntil([goal] { return goal->currentAmount == 1; }, 150));
    EXPECT_TRUE(dynamic_cast<GoalTile*>(Tile(0, 0)));
}

TEST_F(KindsTest, TargetTilePulsesWhileItCannotBeDestroyed) {
    TurnLevel L = RedBottom(3, 3);
    L.tiles = "1 4 1   4 60 4   3 3 3";
    Open(L);
    auto* target = dynamic_cast<KestrowTile*>(Tile(1, 1));
    ASSERT_TRUE(target);
    // Pulsing is tied to this state, so it is asserted first; a target that could already be
    // destroyed would make the next check meaningless.
    ASSERT_FALSE(target->canBeDestroyed);
    target->StartPulsing();
    EXPECT_TRUE(target->IsRoutineRunning("Pulse"));
    target->StopPulsing();
}

// The effect queues itself once, which forces the second pass. The six moves are three in the
// first pass, one between the passes and two in the second: 3 + 1 + 2.
TEST_F(KindsTest, AfterAPowerupTheStagsMoveOnceBetweenTwoPasses) {
    ConnectGame* g = Open(RedBottom(4, 6));
    int moves = 0;
    PutTile<CountingDeer>(0, 3)->moves = &moves;
    auto* e = GameObject::Create("effect")->AddComponent<RequeueingEffect>();
    e->game = g;
    g->effectsToTrigger.emplace_back(e);
    RoutineHandle h = g->StartRoutine(g->BlockInputUntilBoardStable());
    ASSERT_TRUE(RunUntil([&] { return !h.IsRunning(); }, 900));
    // First pass: before and after the effects and at its end, then once more before the
    // second, which starts at the effects: after them and at its end.
    EXPECT_EQ(moves, 6);
    EXPECT_TRUE(g->effectsToTrigger.empty());
}

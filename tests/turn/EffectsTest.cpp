// Effects going off: the batches of the queue, the cascade, a line destroyer's sweep and a
// colour bomb.
#include <algorithm>
#include "board/kinds/BlockerBreakTile.h"
#include "board/kinds/ColorBombTile.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "engine/Time.h"
#include "turn/TurnFixture.h"

namespace {

// An effect that notes when it was set off.
class RecordingEffect : public TileEffect {
public:
    std::vector<double>* times = nullptr;
    void Trigger() override {
        if (times) times->push_back(Time::time);
    }
    void Prepare() override {}
    void ReturnToObjectPool() override {}
};

// A colour bomb that only notes its firing and, as one whose blast broke another bomb at
// once, puts that bomb on the late list.
class ChainedBomb : public ColorBombTile {
public:
    std::vector<Ref<ColorBombTile>>* lateList = nullptr;
    Ref<ColorBombTile> breaksAtOnce;
    int fired = 0;
    void TriggerDestroy(bool) override {
        ++fired;
        if (lateList && breaksAtOnce) lateList->push_back(breaksAtOnce);
    }
};

class EffectsTest : public TurnFixture {
protected:
    LineDestroyEffect* DestroyerOn(int r, int c) const {
        BaseTile* t = Tile(r, c);
        return t ? dynamic_cast<LineDestroyEffect*>(t->attachedEffect.get()) : nullptr;
    }
};

}  // namespace

TEST_F(EffectsTest, SevenQueuedEffectsPauseAfterTheFirstFourthAndSeventh) {
    ConnectGame* g = Open(TurnLevel{});
    std::vector<double> times;
    for (int i = 0; i < 7; ++i) {
        auto* e = GameObject::Create("effect")->AddComponent<RecordingEffect>();
        e->times = &times;
        g->effectsToTrigger.emplace_back(e);
    }
    double start = Time::time;
    RoutineHandle h = g->StartRoutine(g->TriggerEffects(false));
    ASSERT_TRUE(RunUntil([&] { return !h.IsRunning(); }, 60));
    double end = Time::time;
    ASSERT_EQ(times.size(), 7u);
    // 1 | 2 3 4 | 5 6 7 |, each pause 0.1 s (whole frames of 1/30 s).
    EXPECT_DOUBLE_EQ(times[0], start);
    for (int i : {1, 2, 3}) EXPECT_DOUBLE_EQ(times[static_cast<size_t>(i)], times[1]);
    for (int i : {4, 5, 6}) EXPECT_DOUBLE_EQ(times[static_cast<size_t>(i)], times[4]);
    EXPECT_NEAR(times[1] - times[0], 0.1, 1.0 / 30 + 1e-6);
    EXPECT_NEAR(times[4] - times[1], 0.1, 1.0 / 30 + 1e-6);
    EXPECT_GE(end - times[6], 0.1 - 1e-6) << "a pause after the seventh, then the wait for the board";
    EXPECT_TRUE(g->effectsToTrigger.empty());
    EXPECT_TRUE(g->tempEffectsToTrigger.empty());
}

// A staircase of destroyers: the chain's own sets off the first, each sweep meets the next.
class CascadeTest : public EffectsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CascadeTest, ThreeFirstLoopRunsShowTheCascadeFeedbackAndTwoDoNot) {
    const bool three = GetParam();
    TurnLevel L;
    L.rows = 8;
    L.cols = 8;
    // Chain in orange along the bottom row's left end; everything else never orange.
    L.tiles =
        "4 5 6 4 5 6 4 5 "
        "5 6 4 5 6 4 5 6 "
        "6 4 5 6 4 5 6 4 "
        "4 5 6 4 5 6 4 5 "
        "5 6 4 5 6 4 5 6 "
        "6 4 5 6 4 5 6 4 "
        "4 5 6 4 5 6 4 5 "
        "1 1 1 5 6 4 5 6 ";
    // D0 rides the chain (horizontal, fires along row 7); D1 vertical at (7,5); D2 horizontal
    // at (2,5) (at (3,5) once row 7 refilled); D3 vertical at (2,1) (at (3,1) by then).
    std::vector<std::string> cells(64, "0");
    cells[7 * 8 + 0] = "26";
    cells[7 * 8 + 5] = "25";
    cells[2 * 8 + 5] = "26";
    if (three) cells[2 * 8 + 1] = "25";
    for (const std::string& code : cells) L.specials += code + " ";
    ConnectGame* g = Open(L);
    Play({{7, 0}, {7, 1}, {7, 2}});
    ASSERT_TRUE(FinishTurn());
    EXPECT_EQ(g->cascadeCount, three ? 3 : 2);
    bool shown = std::find(g->turnFeedback.begin(), g->turnFeedback.end(), "FEEDBACK_CASCADE") != g->turnFeedback.end();
    EXPECT_EQ(shown, three);
    EXPECT_EQ(g->lockCount, 0);
    EXPECT_TRUE(g->effectsToTrigger.empty());
}

INSTANTIATE_TEST_SUITE_P(Runs, CascadeTest, ::testing::Bool());

TEST_F(EffectsTest, LineDestroyerSweepsEightCellsAFiftiethApartAndQueuesTheEffectsItMeets) {
    TurnLevel L;
    L.rows = 2;
    L.cols = 12;
    // Row 0 only gives the board a move, so it is never reshuffled.
    L.tiles = "1 1 1 1 1 1 1 1 1 1 1 1   4 5 6 1 3 4 5 6 1 3 4 5";
    // A horizontal destroyer at the left end of row 1 and a vertical one on its way.
    L.specials = "0 0 0 0 0 0 0 0 0 0 0 0   26 0 0 0 25 0 0 0 0 0 0 0";
    ConnectGame* g = Open(L);
    LineDestroyEffect* sweep = DestroyerOn(1, 0);
    Ref<LineDestroyEffect> met(DestroyerOn(1, 4));
    ASSERT_TRUE(sweep && met);
    std::vector<Ref<BaseTile>> row;
    for (int c = 0; c < 12; ++c) row.emplace_back(Tile(1, c));
    Tile(1, 0)->attachedEffect.reset();
    g->AddEffectToTrigger(sweep, TileColors::Blue);

    std::vector<double> brokenAt(12, -1);
    RoutineHandle h = g->StartRoutine(g->TriggerEffects(false));
    double start = Time::time;
    for (int f = 0; f < 60 && h.IsRunning(); ++f) {
        RunFrames(1);
        for (int c = 0; c < 12; ++c) {
            BaseTile* t = row[static_cast<size_t>(c)].get();
            if (brokenAt[static_cast<size_t>(c)] < 0 && (!t || t->isBeingDestroyed)) brokenAt[static_cast<size_t>(c)] = Time::time;
        }
    }
    ASSERT_FALSE(h.IsRunning());
    for (int c = 0; c < 8; ++c) EXPECT_GE(brokenAt[static_cast<size_t>(c)], 0) << "cell " << c;
    for (int c = 8; c < 12; ++c) EXPECT_LT(brokenAt[static_cast<size_t>(c)], 0) << "cell " << c << " is beyond the sweep";
    // 0.05 s a cell: each wait ends at the first frame (1/30 s) that passes it.
    for (int c = 1; c < 8; ++c) {
        double gap = brokenAt[static_cast<size_t>(c)] - brokenAt[static_cast<size_t>(c - 1)];
        EXPECT_GE(gap, 0.05 - 1e-6) << "cell " << c;
        EXPECT_LE(gap, 0.05 + 1.0 / 30 + 1e-6) << "cell " << c;
    }
    EXPECT_GE(Time::time - start, 8 * 0.05);
    // The destroyer it met waits in the queue with the colour of the tile it rode on.
    ASSERT_TRUE(met);
    ASSERT_EQ(g->effectsToTrigger.size(), 1u);
    EXPECT_EQ(g->effectsToTrigger[0].get(), met.get());
    EXPECT_FALSE(met->isTriggered);
    EXPECT_EQ(met->TileColor(), TileColors::Red);
    EXPECT_EQ(g->lockCount, 0);
}

TEST_F(EffectsTest, SweepStopsAtATileThatBarsItAfterHittingIt) {
    TurnLevel L;
    L.rows = 2;
    L.cols = 8;
    L.tiles = "1 1 1 1 1 1 1 1   4 3 22 5 6 4 3 5";   // a three-layer blocker at (1, 2)
    L.specials = "0 0 0 0 0 0 0 0   26 0 0 0 0 0 0 0";
    ConnectGame* g = Open(L);
    LineDestroyEffect* sweep = DestroyerOn(1, 0);
    ASSERT_TRUE(sweep);
    Tile(1, 0)->attachedEffect.reset();
    Ref<BaseTile> beyond(Tile(1, 3));
    auto* blocker = dynamic_cast<BlockerBreakTile*>(Tile(1, 2));
    ASSERT_TRUE(blocker);
    g->AddEffectToTrigger(sweep, TileColors::Orange);
    RoutineHandle h = g->StartRoutine(g->TriggerEffects(false));
    double start = Time::time;
    ASSERT_TRUE(RunUntil([&] { return !h.IsRunning(); }, 90));
    EXPECT_EQ(blocker->hitPoints, 2);
    EXPECT_TRUE(beyond && !beyond->isBeingDestroyed);
    EXPECT_GE(Time::time - start, 8 * 0.05) << "a stopped line takes the full time";
}

TEST_F(EffectsTest, ColorBombBreaksEveryTileOfItsColour) {
    TurnLevel L;
    L.rows = 3;
    L.cols = 3;
    L.tiles = "3 1 3   1 11 1   3 5 3";
    ConnectGame* g = Open(L);
    auto* bomb = dynamic_cast<ColorBombTile*>(Tile(1, 1));
    ASSERT_TRUE(bomb);
    std::vector<Ref<BaseTile>> reds{Tile(0, 0), Tile(0, 2), Tile(2, 0), Tile(2, 2)};
    std::vector<Ref<BaseTile>> others{Tile(0, 1), Tile(1, 0), Tile(1, 2), Tile(2, 1)};
    bomb->targetColor = TileColors::Red;
    Ref<ColorBombTile> ref(bomb);
    g->lateColorBombs.emplace_back(bomb);
    RoutineHandle h = g->StartRoutine(g->TriggerColorBombs(false));
    EXPECT_GT(g->lockCount, 0) << "the bomb holds the board";
    ASSERT_TRUE(RunUntil([&] { return !h.IsRunning(); }, 120));
    for (auto& t : reds) EXPECT_TRUE(!t || t->isBeingDestroyed);
    for (auto& t : others) EXPECT_TRUE(t && !t->isBeingDestroyed);
    RunFrames(1);
    EXPECT_FALSE(ref) << "the bomb is gone after its blast";
    EXPECT_EQ(g->lockCount, 0);
    EXPECT_TRUE(g->lateColorBombs.empty());
}

TEST_F(EffectsTest, ColorBombWithTheChainsDestroyersArmsItsColourInstead) {
    TurnLevel L;
    L.rows = 3;
    L.cols = 3;
    L.tiles = "3 1 3   1 11 1   3 5 3";
    ConnectGame* g = Open(L);
    auto* bomb = dynamic_cast<ColorBombTile*>(Tile(1, 1));
    ASSERT_TRUE(bomb);
    bomb->targetColor = TileColors::Orange;
    bomb->spawnLineDestroyers = true;
    bomb->lineDestroySize = 2;
    std::vector<Ref<BaseTile>> oranges{Tile(0, 1), Tile(1, 0), Tile(1, 2)};
    bomb->TriggerDestroy(false);
    ASSERT_TRUE(RunUntil([&] { return g->lockCount == 0; }, 120));
    ASSERT_EQ(g->effectsToTrigger.size(), 3u);
    for (auto& t : oranges) {
        ASSERT_TRUE(t && !t->isBeingDestroyed) << "armed, not broken";
        auto* d = dynamic_cast<LineDestroyEffect*>(t->attachedEffect.get());
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->vertical && d->horizontal);
    }
}

TEST_F(EffectsTest, FiringTheLateBombsEmptiesTheirWholeList) {
    ConnectGame* g = Open(TurnLevel{});
    auto* first = GameObject::Create("bomb1")->AddComponent<ChainedBomb>();
    auto* second = GameObject::Create("bomb2")->AddComponent<ChainedBomb>();
    first->lateList = &g->lateColorBombs;
    first->breaksAtOnce = Ref<ColorBombTile>(second);
    g->lateColorBombs.emplace_back(first);
    g->lateColorBombs.emplace_back(first);   // listed twice: told twice
    RoutineHandle h = g->StartRoutine(g->TriggerColorBombs(false));
    ASSERT_TRUE(RunUntil([&] { return !h.IsRunning(); }, 120));
    EXPECT_EQ(first->fired, 2);
    EXPECT_EQ(second->fired, 0);
    EXPECT_TRUE(g->lateColorBombs.empty()) << "a bomb put on the list while the others fire goes with them";
    EXPECT_FALSE(g->spread_slots);
}

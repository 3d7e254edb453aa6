/*
 * Checks the growth of the ornaments around the board, first on a small hand-built frame and then
 * on the real board look after a win. The hand-built frame has one piece per step, which makes the
 * timing and the reset rules countable. The real board is driven to a win through its score, and
 * its vines are counted as drawn before, during and after the growth. A second pass runs under a
 * holiday theme that switches the growth off.
 */
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>
#include "EndFixture.h"
#include "app/config/HollidaysManager.h"
#include "app/startup/MainController.h"
#include "board/look/BoardVisuals.h"
#include "effects/BoardEvolution.h"
#include "effects/BranchGrow.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/DrawnItems.h"

namespace {

class EvolutionTest : public EndFixture {};

TEST_F(EvolutionTest, TheThreeStepsGrowAtZeroPointEightAndOnePointSixSecondsAndOnlyOnce) {
    GameObject* frame = GameObject::Create("Frame");
    std::vector<SpriteRenderer*> pieces;
    std::vector<BranchGrow*> branches;
    for (int i = 0; i < 3; ++i) {
        GameObject* b = GameObject::Create("Branch" + std::to_string(i), frame->transform());
        GameObject* piece = GameObject::Create("Piece", b->transform());
        pieces.push_back(piece->AddComponent<SpriteRenderer>("end_ornament"));
        auto* grow = b->AddComponent<BranchGrow>();
        // The branch shows and hides what is in its chain, here a single piece, so the number of
        // visible pieces equals the number of steps grown.
        grow->growChain.emplace_back(piece);
        branches.push_back(grow);
    }
    auto* evolution = frame->AddComponent<BoardEvolution>();
    evolution->step1Sprites = {branches[0]};
    evolution->step2Sprites = {branches[1]};
    evolution->step3Sprites = {branches[2]};
    evolution->Awake();   // as the template's creation step runs it, with the lists set
    // Adds up the enabled flags, each true counting as 1.
    auto shown = [&] {
        int n = 0;
        for (SpriteRenderer* sr : pieces) n += sr->enabled();
        return n;
    };
    EXPECT_EQ(shown(), 0);
    evolution->EvolveAll();
    EXPECT_EQ(shown(), 1);
    // Time adds up from EvolveAll: 0.7 s is just before the second step at 0.8, 0.9 s just after
    // it, and 1.7 s just after the third at 1.6.
    RunSeconds(0.7);
    EXPECT_EQ(shown(), 1);
    RunSeconds(0.2);
    EXPECT_EQ(shown(), 2);
    RunSeconds(0.8);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(evolution->step, 3);
    // Resetting the evolution hides the pieces and also takes the step count back, so the next
    // EvolveAll plays all three steps.
    evolution->Reset();
    EXPECT_EQ(shown(), 0);
    evolution->EvolveAll();
    RunSeconds(3);
    EXPECT_EQ(shown(), 3);
    // Resetting only the branches hides the pieces but leaves the evolution at step 3, so it has
    // no step left to play.
    for (BranchGrow* b : branches) b->Reset();
    evolution->EvolveAll();   // no reset of the steps: nothing grows
    RunSeconds(3);
    EXPECT_EQ(shown(), 0);
}

}  // namespace

// The board look's own vines, counted as drawn: the stems with a visible size.
namespace {

class WonLevelEvolutionTest : public EndFixture {
protected:
    // A stem counts only when it is more than 1 wide and more than 1 high, so one that exists but
    // is shrunk to nothing is left out.
    static int VineStemsDrawn(const GameObject* look) {
        int n = 0;
        for (const drawn::Box& b : drawn::Sprites(look, "Stem"))
            if (b.right - b.left > 1 && b.top - b.bottom > 1) ++n;
        return n;
    }
};

TEST_F(WonLevelEvolutionTest, AWonLevelGrowsTheFramesVinesStepByStepUnlessTheThemeForbidsIt) {
    struct Case {
        const char* theme;   // the "Hollydays" value; an active theme when set
        bool grows;
    };
    // The span from 2000 to 2100 keeps the theme active whenever the test runs.
    const std::string forbidding =
        "<hollydays><holliday name=\"Test\" start_time=\"2000-01-01 00:00:00\" end_time=\"2100-01-01 00:00:00\" "
        "force_board=\"\" disable_board_evolution=\"true\" force_environment=\"0\" window_decorator=\"\" "
        "disable_window_evolution=\"false\" button_decorator=\"\"/></hollydays>";
    for (const Case& c : {Case{"", true}, Case{forbidding.c_str(), false}}) {
        SCOPED_TRACE(c.grows ? "no theme" : "a theme without board growth");
        Reboot();
        Boot();
        // The theme has to be set and loaded before StartBoard, so that it is in force when the
        // level is won.
        MainController::SetConfigValue("Hollydays", c.theme);
        HollidaysManager::Instance()->LoadHollidays();
        UseLevel(Prop("NumMoves", "20") + Prop("TargetScore", "1000"), 40, 6, 6);
        ConnectGame* game = StartBoard();
        ASSERT_TRUE(game);
        Ref<ConnectGame> g(game);
        BoardVisuals* look = g->boardVisuals.get();
        ASSERT_TRUE(look && look->boardEvolution) << "the look's template carries the frame's growth";
        Ref<GameObject> lookGo(look->gameObject());
        RunFrames(2);
        EXPECT_EQ(VineStemsDrawn(lookGo.get()), 0) << "hidden until a win";
        g->levelData->winConditionScore->currentScore = 1000;   // the next check wins
        // A board that has gone away also ends the wait, so the flag is not read through an empty
        // Ref.
        ASSERT_TRUE(RunUntil([&] { return !g || g->endSequenceRunning; }, 300));
        // Early enough to catch the growth under way: the later steps come 0.8 and 1.6 seconds
        // after the first.
        RunSeconds(0.6);
        const int first = VineStemsDrawn(lookGo.get());
        RunSeconds(3);
        const int all = VineStemsDrawn(lookGo.get());
        if (const char* dir = std::getenv("END_SHOTS_DIR"); dir && c.grows)
            Graphics::SaveScreenshot(std::string(dir) + "/Board-grown.png");
        if (c.grows) {
            EXPECT_GT(first, 0);
            EXPECT_LT(first, all) << "the later steps follow";
            EXPECT_EQ(all, 18) << "six vines of three stems";
        } else {
            EXPECT_EQ(all, 0);
        }
    }
}

}  // namespace

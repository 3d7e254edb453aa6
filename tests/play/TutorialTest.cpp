// The tutorial on the board, driven through the scripted pointer: only the step's chain is
// taken, the steps advance and end, and the pointer, bubble and mask show what they should.
#include <string>
#include "PlayFixture.h"
#include "board/look/BoardVisuals.h"
#include "board/look/OrinthavelCharacter.h"
#include "board/tutorial/TutorialMask.h"
#include "board/tutorial/TutorialMaskHole.h"
#include "board/tutorial/TutorialPointer.h"
#include "engine/Debug.h"
#include "engine/render/SpriteRenderer.h"
#include "play/UIPowerup.h"
#include "play/UIPowerupManager.h"

namespace {
using namespace Code;

struct TutorialLevel {
    PlayLevel board;
    std::string layers;
};

// One tutorial step layer of a 3 x 3 board.
std::string Step(int i, const std::string& cells, const std::string& props) {
    return " <layer name=\"Tutorial" + std::to_string(i) + "\" width=\"3\" height=\"3\">\n  <properties>\n" + props +
           "  </properties>\n  <data encoding=\"csv\">\n" + PlayCsv(3, 3, cells, "0") + "</data></layer>\n";
}

const char* kText = "   <property name=\"Text\" value=\"TUTORIAL_CHAIN\"/>\n";

// Red across the top row, a red lasso ring around the blue centre below it is not possible
// on 3 x 3, so the second step closes a ring of four reds in the top left.
TutorialLevel TwoStepLevel() {
    TutorialLevel t;
    PlayLevel& l = t.board;
    l.tiles = std::string(R) + " " + R + " " + R + "  " + G + " " + B + " " + P + "  " + O + " " + G + " " + B;
    l.props = "  <property name=\"TutorialSteps\" value=\"2\"/>\n";
    t.layers = Step(0, "37 38 39  0 0 0  0 0 0", kText) +
               Step(1, "0 0 0  0 0 0  0 0 0", std::string(kText) + "   <property name=\"TapToSkip\" value=\"1\"/>\n"
                                                                   "   <property name=\"TutorialMask\" value=\"Objectives\"/>\n");
    return t;
}
}  // namespace

class TutorialTest : public PlayFixture {
protected:
    static bool Faded(BaseTile* t) {
        SpriteRenderer* sr = t ? t->OwnSprite() : nullptr;
        return sr && sr->color.r < 0.99f;
    }
    // The fixture board with its tutorial layers, opened and played up to the first input.
    ConnectGame* OpenAndPlay(const TutorialLevel& t) {
        std::string xml = PlayLevelXml(t.board);
        xml.insert(xml.rfind("</map>"), t.layers);
        auto data = std::make_shared<LevelData>();
        EXPECT_TRUE(data->LoadFromText("tutorial-test", xml, false)) << data->loadError;
        LevelManager::currentLevelData = data;
        PlayContent::BuildLevelScene();
        RunFrames(1);
        game = Ref<ConnectGame>(Engine::FindObjectOfType<ConnectGame>());
        EXPECT_TRUE(RunUntil([this] { return Playable(); }, 900));
        return game.get();
    }

    int StepIndex() const { return game->levelData->currentTutorialStep; }
    TutorialPointer* Pointer() const { return game->tutorialPointer.get(); }
    TutorialMask* Mask() const { return game->tutorialMask.get(); }

    void Draw(const std::vector<Cell>& path) {
        Stroke(path);
        Lift();
    }
    void Tap(int r, int c) {
        ScriptedPointer::Press(Screen(r, c));
        ScriptedPointer::NextFrame();
        ScriptedPointer::Release();
        RunFrames(3);
    }
};

TEST_F(TutorialTest, OnlyTheStepsChainIsTakenThenTheStepsAdvanceAndEnd) {
    ConnectGame* g = OpenAndPlay(TwoStepLevel());
    ASSERT_TRUE(g->tutorialActive);
    EXPECT_EQ(StepIndex(), 0);
    ASSERT_TRUE(g->tutorialText);
    ASSERT_NE(Pointer(), nullptr);
    EXPECT_EQ(Pointer()->path.size(), 3u);
    EXPECT_FALSE(Pointer()->freezed);
    // The level's heroine stands beside the board and is told a tutorial runs.
    OrinthavelCharacter* heroine = g->orinthavelCharacter.get();
    ASSERT_NE(heroine, nullptr);
    EXPECT_TRUE(heroine->tutorialMode);
    // Outside the step the tiles are faded, on it they are not.
    RunFrames(10);
    EXPECT_TRUE(Faded(Tile(1, 0)));
    EXPECT_FALSE(Faded(Tile(0, 1)));

    // Two of the step's three cells: refused, nothing counted.
    int moves = MovesLeft();
    Draw({{0, 0}, {0, 1}});
    EXPECT_EQ(MovesLeft(), moves);
    EXPECT_EQ(StepIndex(), 0);

    // The step's chain plays and the next step shows its mask over the goals.
    Draw({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(MovesLeft(), moves - 1);
    ASSERT_TRUE(RunUntil([&] { return StepIndex() == 1 && Playable(); }, 900));
    EXPECT_EQ(Pointer(), nullptr);
    ASSERT_NE(Mask(), nullptr);
    EXPECT_TRUE(Mask()->isActive);
    EXPECT_FLOAT_EQ(Mask()->Alpha(), 0.75f);
    ASSERT_EQ(Mask()->holes.size(), 1u);
    RunFrames(2);
    Vector2 lo, hi;
    EXPECT_TRUE(Mask()->holes[0]->Opening(lo, hi));

    // A tap passes the last step: everything goes and the mask fades out.
    Tap(2, 2);
    EXPECT_FALSE(g->tutorialActive);
    EXPECT_FALSE(g->tutorialText);
    EXPECT_FALSE(heroine->tutorialMode);
    EXPECT_FALSE(Mask()->isActive);
    EXPECT_TRUE(Mask()->holes.empty());
}

TEST_F(TutorialTest, LassoStepClosesThePointersLoopAndNeedsTheClosedChain) {
    TutorialLevel t;
    PlayLevel& l = t.board;
    // A diamond of four reds around a green.
    l.tiles = std::string(B) + " " + R + " " + B + "  " + R + " " + G + " " + R + "  " + B + " " + R + " " + B;
    l.props = "  <property name=\"TutorialSteps\" value=\"1\"/>\n";
    t.layers = Step(0, "0 37 0  40 0 38  0 39 0", std::string(kText) + "   <property name=\"MagicShape\" value=\"1\"/>\n");
    ConnectGame* g = OpenAndPlay(t);
    ASSERT_NE(Pointer(), nullptr);
    ASSERT_EQ(Pointer()->path.size(), 5u);
    EXPECT_EQ(Pointer()->path[4], Pointer()->path[0]);

    // The four tiles without closing the loop are not the step.
    int moves = MovesLeft();
    Draw({{0, 1}, {1, 2}, {2, 1}, {1, 0}});
    EXPECT_EQ(MovesLeft(), moves);
    EXPECT_TRUE(g->tutorialActive);
    Draw({{0, 1}, {1, 2}, {2, 1}, {1, 0}, {0, 1}});
    EXPECT_EQ(MovesLeft(), moves - 1);
    EXPECT_TRUE(RunUntil([&] { return !g->tutorialActive; }, 900));
}

TEST_F(TutorialTest, StepChangeWaitsWhileThePauseMenuIsOpenThenAdvancesOnce) {
    ConnectGame* g = OpenAndPlay(TwoStepLevel());
    g->menu_active = true;
    g->UpdateTutorialStep();
    EXPECT_EQ(StepIndex(), 0);
    EXPECT_TRUE(g->check_tutorial);
    g->menu_active = false;
    g->CheckTutorial();
    EXPECT_EQ(StepIndex(), 1);
    EXPECT_FALSE(g->check_tutorial);
    g->CheckTutorial();
    EXPECT_EQ(StepIndex(), 1);
}

TEST_F(TutorialTest, PowerupStepWithoutItsButtonDisablesThePointerButKeepsTheBubble) {
    TutorialLevel t;
    PlayLevel& l = t.board;
    l.tiles = std::string(R) + " " + R + " " + R + "  " + G + " " + B + " " + P + "  " + O + " " + G + " " + B;
    l.props = "  <property name=\"TutorialSteps\" value=\"1\"/>\n";
    t.layers = Step(0, "37 38 39  0 0 0  0 0 0", std::string(kText) + "   <property name=\"Powerup\" value=\"Pumpkin\"/>\n");
    ConnectGame* g = OpenAndPlay(t);
    ASSERT_NE(Pointer(), nullptr);
    EXPECT_FALSE(Pointer()->gameObject()->activeSelf());
    EXPECT_TRUE(g->tutorialText);
    // No power-up chosen yet: even the step's own tiles wait faded.
    RunFrames(10);
    EXPECT_TRUE(Faded(Tile(0, 0)));
}

TEST_F(TutorialTest, StepsThePlayerCannotFollowArePassedOverWithALogLine) {
    TutorialLevel t;
    PlayLevel& l = t.board;
    l.tiles = std::string(R) + " " + R + " " + R + "  " + G + " " + B + " " + P + "  " + O + " " + G + " " + B;
    l.props = "  <property name=\"TutorialSteps\" value=\"2\"/>\n";
    // The first step highlights cells nobody may select and waits for nothing: skipped.
    t.layers = Step(0, "17 17 17  0 0 0  0 0 0", kText) + Step(1, "37 38 39  0 0 0  0 0 0", kText);
    Debug::ClearLines();
    ConnectGame* g = OpenAndPlay(t);
    EXPECT_TRUE(Debug::Contains("[Tutorial] step 0 skipped"));
    EXPECT_TRUE(g->tutorialActive);
    EXPECT_EQ(StepIndex(), 1);
}

TEST_F(TutorialTest, StepWhoseChainCanNoLongerBeDrawnEndsTheTutorial) {
    TutorialLevel mixed;
    mixed.board.props = "  <property name=\"TutorialSteps\" value=\"1\"/>\n";
    mixed.board.tiles = std::string(R) + " " + B + " " + R + "  " + G + " " + B + " " + P + "  " + O + " " + G + " " + B;
    mixed.layers = Step(0, "37 38 39  0 0 0  0 0 0", kText);
    Debug::ClearLines();
    ConnectGame* g = OpenAndPlay(mixed);
    EXPECT_TRUE(Debug::Contains("can't be followed"));
    EXPECT_FALSE(g->tutorialActive);
    EXPECT_FALSE(Faded(Tile(1, 0)));
}

TEST_F(TutorialTest, PointerRunsItsLegsAndBlinksInPlaceWhenFrozen) {
    GameObject* go = Instantiate("BoardObjects/TutorialPointer");
    auto* p = go->GetComponent<TutorialPointer>();
    p->Init(3);
    p->SetPoint(0, Vector3(0, 0, 0));
    p->SetPoint(1, Vector3(1, 0, 0));
    p->SetPoint(2, Vector3(1, 1, 0));
    RunFrames(1);
    EXPECT_EQ(go->transform()->localPosition, Vector3(0, 0, 0));
    // 50 fade steps, then about 50 a leg.
    RunFrames(50 + 25);
    EXPECT_GT(go->transform()->localPosition.x, 0.3f);
    RunFrames(25 + 50);
    EXPECT_GT(go->transform()->localPosition.y, 0.8f);

    p->Freeze(Vector3(4, 4, 0));
    RunFrames(60);
    EXPECT_EQ(go->transform()->position().x, 4);
    EXPECT_EQ(go->transform()->position().y, 4);
    EXPECT_TRUE(p->freezed);

    // An empty path loops without taking the frame from the rest of the game.
    p->Init(0);
    p->fadeTime = 0;
    p->Restart();
    RunFrames(5);
    EXPECT_TRUE(go->activeSelf());
}

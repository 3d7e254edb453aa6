/*
 * Checks what ConnectGame does around the chains: starting a level, going to the background and
 * back, running the clock, restarting, giving up on a level that did not load and setting up the
 * scene. Open returns while the level is still loading, whereas OpenAndPlay returns once it can be
 * played, and a test picks the one whose state it needs. Time passes when a test runs frames or
 * seconds, so state read straight after a call shows what that call did at once. Tests that build
 * the scene themselves set the current level first.
 */
#include "app/startup/GlobalVars.h"
#include "app/startup/MainController.h"
#include "engine/SceneManager.h"
#include "play/PlayFixture.h"
#include "play/PowerupManager.h"
#include "ui/menus/InGameMenu.h"
#include "ui/windows/UIWindowBase.h"
#include "board/objects/NormalSlot.h"
#include "engine/render/SpriteRenderer.h"

using namespace Code;

namespace {

class ControllerTest : public PlayFixture {
protected:
    // Without a UI manager or a current window the answer is false, as a dynamic_cast of null
    // gives null; a window of another kind counts as not open too.
    static bool MenuOpen() {
        return UIManager::HasInstance() && dynamic_cast<InGameMenu*>(UIManager::Instance()->GetCurrentWindow());
    }
};

TEST_F(ControllerTest, LevelStartsWithIntroThenSpawnThenPlay) {
    // The zeros leave the top row empty, so its tiles can come from the spawn alone.
    ConnectGame* g = Open({3, 3, "0 0 0  4 5 4  5 4 5", "", ""});
    EXPECT_TRUE(g->isLoading || WindowOpen()) << "the intro message comes first";
    ASSERT_TRUE(RunUntil([this] { return Playable(); }, 900));
    // The first fill fell in during the spawn.
    for (int c = 0; c < 3; ++c) EXPECT_NE(Tile(0, c), nullptr) << c;
    EXPECT_EQ(g->levelData->totalScore, 0);
    EXPECT_FALSE(g->moved);
    // Either value is accepted.
    EXPECT_GE(g->drop_item_wait, 1);
    EXPECT_LE(g->drop_item_wait, 2);
}

TEST_F(ControllerTest, BackgroundDropsTheChainAndReturnOpensTheMenuLater) {
    OpenAndPlay({3, 3, "1 1 1  4 5 4  5 4 5", "", ""});
    int before = MovesLeft();
    // Three oranges would be a valid move, so the unchanged count below proves the chain was
    // dropped and not played.
    Stroke({{0, 0}, {0, 1}, {0, 2}});
    ASSERT_TRUE(game->selectionMode);
    Engine::SendApplicationPause(true);
    EXPECT_FALSE(game->selectionMode);
    EXPECT_TRUE(game->selectedTiles.empty());
    Lift();
    EXPECT_EQ(MovesLeft(), before) << "nothing is played";

    // The clock stands still until the first move. It is started here so that the return from the
    // background has something to pause.
    game->ResumeTimer();
    Engine::SendApplicationPause(false);
    EXPECT_TRUE(game->menu_active);
    EXPECT_TRUE(game->timerPaused);
    // The flag and the paused clock come at once, the window later: it is still closed after 0.2
    // seconds and open after 0.35.
    RunSeconds(0.2);
    EXPECT_FALSE(MenuOpen());
    RunSeconds(0.15);
    EXPECT_TRUE(MenuOpen());

    // A second return while the menu is up opens nothing more.
    size_t windows = UIManager::Instance()->windowsStack.size();
    Engine::SendApplicationPause(false);
    RunSeconds(0.5);
    EXPECT_EQ(UIManager::Instance()->windowsStack.size(), windows);

    UIManager::Instance()->CloseCurrentWindow();
    // Closing the window need not clear the flag in the same frame, so the test waits for it.
    EXPECT_TRUE(RunUntil([this] { return !game->menu_active; }, 300));
    EXPECT_FALSE(game->timerPaused);
}

TEST_F(ControllerTest, ReturnWhileLoadingOpensNothing) {
    ConnectGame* g = Open({3, 3, "1 1 1  4 5 4  5 4 5", "", ""});
    ASSERT_TRUE(g->isLoading);
    Engine::SendApplicationPause(false);
    // Longer than the 0.35 seconds within which the menu opens in the test before, so a delayed
    // opening would show.
    RunSeconds(0.5);
    EXPECT_FALSE(g->menu_active);
    EXPECT_FALSE(MenuOpen());
}

TEST_F(ControllerTest, ClockRunsOnlyWhileTheTimerRuns) {
    PlayLevel timed{3, 3, "1 1 1  4 5 4  5 4 5", "", "  <property name=\"TimeLimit\" value=\"60\"/>\n"};
    ConnectGame* g = OpenAndPlay(timed);
    ASSERT_TRUE(g->levelData->loseConditionTime.Active());
    float left = g->levelData->loseConditionTime.time;
    RunSeconds(1);
    EXPECT_FLOAT_EQ(g->levelData->loseConditionTime.time, left) << "paused until the first move";
    g->ResumeTimer();
    RunSeconds(1);
    // Time advances in whole frames, so one second is matched to within a tenth.
    EXPECT_NEAR(g->levelData->loseConditionTime.time, left - 1, 0.1);
}

// Without a time limit the clock counts up in timeInLevel instead of down.
TEST_F(ControllerTest, MovesLevelCountsTimeInLevel) {
    ConnectGame* g = OpenAndPlay({3, 3, "1 1 1  4 5 4  5 4 5", "", ""});
    float before = g->levelData->timeInLevel;
    g->ResumeTimer();
    RunSeconds(1);
    EXPECT_NEAR(g->levelData->timeInLevel - before, 1, 0.1);
}

TEST_F(ControllerTest, RestartKeepsTheChosenPowerup) {
    ASSERT_TRUE(LevelManager::SetCurrentLevel(1, LevelManager::LevelTypes::Normal));
    PlayContent::BuildLevelScene();
    ASSERT_TRUE(RunUntil([this] {
        // Playable reads the fixture's game, which is not set when a scene is built this way, so
        // it is looked up on each try.
        game = Ref<ConnectGame>(Engine::FindObjectOfType<ConnectGame>());
        return Playable();
    }, 900));
    PowerupManager* powerups = PowerupManager::Instance();
    powerups->SetSelectedPowerup(Powerup::Types::Mibbet);
    game->RestartLevel();
    EXPECT_EQ(powerups->GetSelectedPowerup(), Powerup::Types::Mibbet);
    // Compares pointers: after the restart call the game and the level manager must hold the same
    // level object.
    EXPECT_EQ(game->levelData, LevelManager::currentLevelData);
    ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() == GlobalVars::GAME_SCENE; }, 900));
}

TEST_F(ControllerTest, MissingLevelIsNotStarted) {
    auto broken = std::make_shared<LevelData>();
    // A map with neither size nor layers fails to load, which leaves its reason in loadError.
    broken->LoadFromText("broken", "<map><properties></properties></map>", false);
    ASSERT_FALSE(broken->loadError.empty());
    // Has to be in place before the scene is built, as the controller starts from the current
    // level.
    LevelManager::currentLevelData = broken;
    PlayContent::BuildLevelScene();
    RunFrames(2);
    ConnectGame* g = Engine::FindObjectOfType<ConnectGame>();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isLoading) << "never started";
    EXPECT_TRUE(Debug::Contains("back to the map"));
    EXPECT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() == GlobalVars::SAGA_SCENE; }, 900));
}

}  // namespace

namespace {

// The scene start marks the game as in play, and a level of deeds whose first deed wants
// goal tiles dropped shows the drop arrows of the bottom row from the first spawn (while a
// deed of another kind leaves them off).
TEST_F(ControllerTest, SceneStartSetsTheContextAndTheFirstDeedItsDropArrows) {
    struct Case {
        const char* name;
        const char* deedGoal;
        bool arrows;
    };
    for (const Case& c : {Case{"goal tiles to drop", "TargetGoalTiles", true}, Case{"slots to break", "TargetSlotBreaks", false}}) {
        SCOPED_TRACE(c.name);
        // A value from after a game, so that the check below can tell that the scene start
        // replaced it.
        GlobalVars::context = "map1_post_game";
        std::string xml = PlayLevelXml({3, 3, "1 1 1  5 6 5  6 5 6", "", "  <property name=\"Deeds\" value=\"1\"/>\n"});
        const std::string deed = std::string(" <layer name=\"Deed0\" width=\"3\" height=\"3\"><properties><property name=\"") +
                                 c.deedGoal + "\" value=\"2\"/></properties><data encoding=\"csv\">\n" +
                                 PlayCsv(3, 3, "", "0") + "</data></layer>\n";
        // The deed layer goes in just before the closing tag, behind the layers PlayLevelXml
        // wrote.
        xml.insert(xml.rfind("</map>"), deed);
        ConnectGame* g = OpenXml(xml);
        ASSERT_TRUE(g);
        EXPECT_EQ(GlobalVars::context, "map1_in_game");
        ASSERT_TRUE(RunUntil([this] { return Playable(); }, 900));
        // Counts the enabled arrows of row 2, the bottom row. A missing slot or arrow counts as
        // off, so all three columns must have one for the expected 3.
        int shown = 0;
        for (int col = 0; col < 3; ++col)
            if (NormalSlot* slot = g->board->SlotAt(2, col))
                if (SpriteRenderer* arrow = slot->arrowSprite.get(); arrow && arrow->enabled()) ++shown;
        EXPECT_EQ(shown, c.arrows ? 3 : 0);
        Reboot();
        RegisterGameContent();
    }
}

}  // namespace

/*
 * Plays the start of the game headless, from the logos through the title menu to the map scenes,
 * and checks what happens and when in game time. Tests first run to a known point with the
 * fixture's helpers, then act and measure from there. Waits end on whole frames of 1/30 s, so the
 * time checks allow for some frames of delay. The save tests use Reboot to end one run and begin
 * the next, which is also what makes the game write its file on quitting.
 */
#include <gtest/gtest.h>
#include "app/audio/AudioManager.h"
#include "app/input/UIInputManager.h"
#include "app/player/UserData.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/Storage.h"
#include "engine/audio/AudioSource.h"
#include "launch/LaunchFixture.h"

using LaunchTest = LaunchFixture;

TEST_F(LaunchTest, TitleMenuOpensAt348SecondsAfterTheLogosStartAndTheLockHoldsTo456) {
    double start = RunToLogoStart();
    EXPECT_FALSE(UIManager::Instance()->HasActiveWindow());
    EXPECT_TRUE(UIInputManager::Instance()->PrirotyRotationLock);
    EXPECT_FALSE(Screen::autorotateToPortrait);
    ASSERT_TRUE(RunUntil([] { return menu() != nullptr; }, 200));
    double at = Time::time - start;
    // 3.48 s is 104.4 frames, so the menu can appear on frame 105 at the earliest, at 3.5 s,
    // inside the one-frame window. The small slack absorbs rounding in the summed frame times.
    EXPECT_GE(at, 3.48 - 1e-4);
    EXPECT_LT(at, 3.48 + kFrame + 1e-4);
    EXPECT_EQ(UIManager::Instance()->GetCurrentWindow(), menu());
    // The wand is still swinging and the screen still locked.
    EXPECT_TRUE(UIInputManager::Instance()->PrirotyRotationLock);
    // The lock outlives the menu's opening by about 1.08 s, so the screen cannot turn while the
    // intro is still animating.
    ASSERT_TRUE(RunUntil([] { return !UIInputManager::Instance()->PrirotyRotationLock; }, 100));
    EXPECT_NEAR(Time::time - start, 4.56, 2 * kFrame);
    EXPECT_TRUE(Screen::autorotateToPortrait);
}

TEST_F(LaunchTest, LogoSequenceFollowsItsTimetable) {
    double start = RunToLogoStart();
    Intro* in = intro();
    // Runs the game forward until the object is active and returns the seconds since the logos
    // started. Time cannot go back, so the calls have to follow the timetable's order; for an
    // object already active it just returns the present time.
    auto activeAt = [&](const Ref<GameObject>& go) {
        EXPECT_TRUE(RunUntil([&] { return go->activeSelf(); }, 200)) << go->name;
        return Time::time - start;
    };
    // The gems appear from the outside in, 0.36 s apart: 0 with 4, then 1 with 3, then 2. The
    // tolerance grows by a frame per step because each wait may end up to a frame late.
    EXPECT_NEAR(activeAt(in->gems[0]), 0.48, 2 * kFrame);
    // No frame has run since gem 0 was seen, so this shows that the pair comes on together.
    EXPECT_TRUE(in->gems[4]->activeSelf());
    EXPECT_FALSE(in->gems[1]->activeSelf());
    EXPECT_NEAR(activeAt(in->gems[1]), 0.84, 3 * kFrame);
    EXPECT_TRUE(in->gems[3]->activeSelf());
    EXPECT_NEAR(activeAt(in->gems[2]), 1.20, 4 * kFrame);
    EXPECT_FALSE(in->wand->activeSelf());
    EXPECT_NEAR(activeAt(in->wand), 2.16, 2 * kFrame);
    double shine = activeAt(in->shineLogoImage);
    EXPECT_NEAR(shine, 2.76, 3 * kFrame);
    // The shine's twenty steps of 0.05 s take about a second (each wait ends on a frame),
    // then its layers go away again.
    ASSERT_TRUE(RunUntil([&] { return !in->shineLogoImage->activeSelf(); }, 100));
    // At 30 frames a second a 0.05 s wait is 1.5 frames and ends on the second, so twenty of them
    // take about 1.33 s instead of 1.0. That is why the upper bound is 1.4.
    EXPECT_GE(Time::time - start - shine, 1.0 - 1e-4);
    EXPECT_LT(Time::time - start - shine, 1.4);
}

TEST_F(LaunchTest, PlayLoadsTheMapBehindTheOverlayOnceEvenWhenTappedTwice) {
    RunToTitleMenu();
    int loads = 0;
    // The comparison adds 1 for the map and 0 for other scenes, so the count is of map loads
    // alone.
    SceneManager::AddSceneLoaded([&](const std::string& name) { loads += name == "saga"; });
    double pressed = Time::time;
    menu()->onButtonPlay();
    RunFrames(2);
    // The second press comes while the first change is still under way and must not queue another
    // one.
    menu()->onButtonPlay();
    EXPECT_TRUE(overlay()->isOverlayVisible);
    double loaded = RunToScene("saga");
    // One frame for the menu's own wait, then the overlay's fade-in + 1.1 s + one frame.
    EXPECT_GE(loaded - pressed, overlay()->transitionInTime + 1.1 + kFrame - 1e-4);
    // Leaves time for a second load to show itself, had the second press started one.
    RunSeconds(4);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "saga");
    // The placeholder map takes the overlay down.
    EXPECT_FALSE(overlay()->isOverlayVisible);
    EXPECT_FALSE(overlay()->callActionDelayedStarted);
}

TEST_F(LaunchTest, PlayGoesToTheEndlessMapAfterAnEndlessLevel) {
    RunToTitleMenu();
    // The kind of level last played decides where Play leads: true means the endless map instead
    // of the ordinary one.
    UserData::Instance()->lastLevelType = true;
    menu()->onButtonPlay();
    RunToScene("EndlessSaga");
}

TEST_F(LaunchTest, TwoQuickSceneChangesLoadOneAfterTheOther) {
    RunToTitleMenu();
    std::vector<std::pair<std::string, double>> loads;
    SceneManager::AddSceneLoaded([&](const std::string& name) { loads.emplace_back(name, Time::time); });
    double asked = Time::time;
    MainController::StartSceneTransition("saga");
    RunFrames(1);
    // Asked for one frame after the first, long before that has loaded. The request is neither
    // dropped nor does it replace the first.
    MainController::StartSceneTransition("EndlessSaga");
    RunSeconds(6);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].first, "saga");
    EXPECT_EQ(loads[1].first, "EndlessSaga");
    double delay = overlay()->transitionInTime + 1.1;
    EXPECT_GE(loads[0].second - asked, delay - 1e-4);
    EXPECT_LT(loads[0].second - asked, delay + 3 * kFrame);
    // The second waits for the first to have run, then its own full delay.
    EXPECT_GE(loads[1].second - loads[0].second, delay - 1e-4);
}

TEST_F(LaunchTest, ReturningToTheIntroRestartsTheLogosAfterTheOverlayHasGone) {
    RunToTitleMenu();
    MainController::StartSceneTransition("saga");
    RunToScene("saga");
    RunSeconds(2);
    MainController::StartSceneTransition("intro");
    double loaded = RunToScene("intro");
    EXPECT_TRUE(overlay()->isOverlayVisible);
    // The new intro is loaded but holds its logos back while the overlay still covers the screen.
    EXPECT_FALSE(intro()->sequenceStarted());
    double start = RunToLogoStart();
    EXPECT_FALSE(overlay()->isOverlayVisible);
    // The parts of the wait are a 1.0 s hold, the overlay's fade-out, a further 0.1 s and one
    // frame.
    EXPECT_GE(start - loaded, 1.0 + overlay()->transitionOutTime + 0.1 + kFrame - 1e-4);
    EXPECT_LT(start - loaded, 1.0 + overlay()->transitionOutTime + 0.1 + 4 * kFrame);
    // And the title menu follows as on launch.
    ASSERT_TRUE(RunUntil([] { return menu() != nullptr; }, 200));
    EXPECT_NEAR(Time::time - start, 3.48, 2 * kFrame);
}

TEST_F(LaunchTest, TheSaveFileIsReadBeforeAnythingIsWritten) {
    // A player's file from an earlier run.
    UserData* earlier = UserData::Instance();
    earlier->fairyDust = 77;
    earlier->lastLevelUnlocked_Base = 12;
    // The image is kept to compare the file byte for byte later. Had the launch saved fresh
    // defaults before loading, the 77 and the 12 would be gone.
    std::vector<uint8_t> bytes = earlier->BuildSaveImage();
    ASSERT_TRUE(Storage::WriteAllAtomic(UserData::LOCAL_SAVE_FILE, bytes));
    Reboot();
    Launch();
    RunToTitleMenu();
    // Instance is asked for again after Reboot; `earlier` belongs to the run that ended.
    EXPECT_EQ(UserData::Instance()->fairyDust, 77);
    EXPECT_EQ(UserData::Instance()->lastLevelUnlocked_Base, 12);
    auto onDisk = Storage::ReadAll(UserData::LOCAL_SAVE_FILE);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(*onDisk, bytes);
}

TEST_F(LaunchTest, BackgroundStopsTheMusicAndTheReturnRestartsIt) {
    RunToTitleMenu();
    AudioManager* audio = AudioManager::Instance();
    AudioSource* music = audio->audioSource.get();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->isPlaying());
    Engine::SendApplicationPause(true);
    RunFrames(2);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(Debug::Contains("Application paused, scheduling notifications ..."));
    Engine::SendApplicationPause(false);
    RunFrames(1);
    EXPECT_TRUE(music->isPlaying());
    // A position near zero shows that the music starts over and does not carry on where it
    // stopped.
    EXPECT_LT(music->time(), 0.2f);

    // With music switched off nothing comes back.
    audio->MusicEnabled(false);
    Engine::SendApplicationPause(true);
    Engine::SendApplicationPause(false);
    RunFrames(1);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(LaunchTest, QuitClearsTheLastSagaTypeAndWritesTheSaveFile) {
    RunToTitleMenu();
    PlayerPrefs::SetString("LastSagaType", "AnniversarySagaScreen");
    UserData::Instance()->fairyDust = 31;   // changed in memory only
    Reboot();   // ends the run as a quit does
    EXPECT_TRUE(Debug::Contains("Application quit, scheduling notifications ..."));
    EXPECT_EQ(PlayerPrefs::GetString("LastSagaType", "unset"), "");
    // Nothing has been launched since the reboot, so the file is read by hand to see what quitting
    // wrote.
    ASSERT_TRUE(UserData::Instance()->Load(UserData::LOCAL_SAVE_FILE));
    EXPECT_EQ(UserData::Instance()->fairyDust, 31);
}

// A scene named on the command line plays on the player's saved progress, and what is played
// there is saved, as after the title.
TEST_F(LaunchTest, ASceneStartedDirectlyReadsTheSaveAndKeepsWhatIsPlayed) {
    for (const char* scene : {"saga", "EndlessSaga", "mixedScene"}) {
        SCOPED_TRACE(scene);
        UserData* earlier = UserData::Instance();
        // The previous round left its own progress in memory and on disk, so each scene starts
        // again from a clean 77 and 12.
        earlier->Reset();
        earlier->fairyDust = 77;
        earlier->lastLevelUnlocked_Base = 12;
        ASSERT_TRUE(Storage::WriteAllAtomic(UserData::LOCAL_SAVE_FILE, earlier->BuildSaveImage()));
        Reboot();
        // Starts in the given scene without passing through the intro, so the save has to be read
        // on this path as well.
        LoadFirstScene(scene);
        RunToScene(scene);
        RunSeconds(1);
        EXPECT_EQ(UserData::Instance()->fairyDust, 77);
        EXPECT_EQ(UserData::Instance()->lastLevelUnlocked_Base, 12);
        // Changes memory alone; the quit inside Reboot is what has to write 77 + 5 = 82 to disk.
        UserData::Instance()->AddFairyDust(5);
        Reboot();
        ASSERT_TRUE(UserData::Instance()->Load(UserData::LOCAL_SAVE_FILE));
        EXPECT_EQ(UserData::Instance()->fairyDust, 82);
        EXPECT_EQ(UserData::Instance()->lastLevelUnlocked_Base, 12);
    }
}

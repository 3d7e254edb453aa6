/*
 * Checks what the animated wipe between chapters of the saga map does on the way and what it
 * leaves behind. A test brings the map to rest through IdleMap, starts a change with OnChapter,
 * OnNextChapter or SwitchSaga, and steps frames until the screen or the top window shows the
 * expected state. Progress has to be written before the map opens. The wipe is watched through its
 * routine name, MapWipe::Running, the screen's isLoading flag and the floats of the overlay's
 * material.
 */
#include <gtest/gtest.h>
#include "Saga2Fixture.h"
#include "app/startup/LevelManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/MapWipe.h"
#include "saga/SagaMap.h"
#include "saga/SagaMenu.h"
#include "ui/DrawnItems.h"
#include "ui/buttons/UITextButton.h"

class MapWipeTest : public Saga2Fixture {
protected:
    // Null when the map does not open, so callers assert on the result. A map that opens but never
    // comes to rest is still returned, with the failure recorded.
    SagaScreen* IdleMap(int level, int chapter) {
        GiftsGiven();
        UserData* ud = UserData::Instance();
        ud->lastLevelUnlocked_Base = level;
        ud->store_tutorial1 = true;
        PlayerPrefs::SetInt("LastChapterUnlocked", chapter);
        PlayerPrefs::SetInt("LastChapterPlayed", chapter);
        SagaScreen* screen = OpenMap();
        if (!screen) return nullptr;
        // EXPECT rather than ASSERT: gtest's fatal assertions return without a value, which does
        // not compile in a function that returns a pointer.
        EXPECT_TRUE(RunUntil([screen] { return !screen->isLoading && screen->menu; }, 200));
        RunFrames(2);
        return screen;
    }
    static float Factor(SagaScreen* s) {
        return s->sagaMap->transitionTopImage->sharedMaterial->GetFloat("_a_factor");
    }
};

TEST_F(MapWipeTest, AJumpWipesInItsDirectionAndEndsOnTheChapter) {
    SagaScreen* screen = IdleMap(100, 3);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->levels->ActiveChapterNo, 3);
    struct Case { int to; float factor; };
    // The cases build on each other: 3 to 7 goes forward and expects factor 1, then 7 back to 3
    // expects 0.
    for (Case c : {Case{7, 1}, Case{3, 0}}) {
        SCOPED_TRACE(c.to);
        screen->OnChapter(c.to);
        // Read with no frame run in between, so OnChapter itself must start the routine.
        ASSERT_TRUE(screen->IsRoutineRunning("MapWipe"));
        // Mid-wipe the overlays are drawn, clipped to the part not yet wiped.
        ASSERT_TRUE(RunUntil([screen] { return screen->sagaMap->transitionTopImage->enabled(); }, 120));
        RunFrames(10);
        EXPECT_FLOAT_EQ(Factor(screen), c.factor);
        EXPECT_TRUE(screen->sagaMap->transitionTopImage->clipToWorldRect);
        const float time = screen->sagaMap->transitionTopImage->sharedMaterial->GetFloat("_time");
        EXPECT_GT(time, 0);
        EXPECT_LT(time, 2);
        // The next case needs this wait, as a new wipe is refused while one runs.
        ASSERT_TRUE(RunUntil([screen] { return !screen->isLoading; }, 300));
        EXPECT_EQ(screen->levels->ActiveChapterNo, c.to);
        EXPECT_FALSE(screen->sagaMap->transitionTopImage->enabled());
        EXPECT_FALSE(MapWipe::Running());
    }
}

TEST_F(MapWipeTest, ASecondWipeIsRefusedWhileOneRuns) {
    SagaScreen* screen = IdleMap(100, 3);
    ASSERT_TRUE(screen);
    screen->OnChapter(5);
    ASSERT_TRUE(MapWipe::Running());
    EXPECT_FALSE(MapWipe::Begin(screen));
    // The chapter buttons stay out of reach meanwhile; a direct call changes nothing.
    screen->isLoading = true;
    screen->OnNextChapter();
    // The flag set by hand must be cleared by the end of the running wipe. Had the call above
    // counted, the map would not end on 5.
    ASSERT_TRUE(RunUntil([screen] { return !screen->isLoading; }, 300));
    EXPECT_EQ(screen->levels->ActiveChapterNo, 5);
    // Once done, the next wipe is taken.
    screen->OnNextChapter();
    ASSERT_TRUE(RunUntil([screen] { return !screen->isLoading; }, 300));
    EXPECT_EQ(screen->levels->ActiveChapterNo, 6);
}

TEST_F(MapWipeTest, AWipeToAnUnreachedChapterDimsTheMap) {
    SagaScreen* screen = IdleMap(30, 1);
    ASSERT_TRUE(screen);
    screen->OnChapter(6);
    ASSERT_TRUE(RunUntil([screen] { return !screen->isLoading; }, 300));
    EXPECT_EQ(screen->levels->ActiveChapterNo, 6);
    // The dimming stays in the material after the wipe is over, so the way back to the reached
    // chapter 1 must set it to 0 again.
    EXPECT_FLOAT_EQ(screen->sagaMap->topImage->sharedMaterial->GetFloat("_EffectAmount"), 1);
    screen->OnChapter(1);
    ASSERT_TRUE(RunUntil([screen] { return !screen->isLoading; }, 300));
    EXPECT_FLOAT_EQ(screen->sagaMap->topImage->sharedMaterial->GetFloat("_EffectAmount"), 0);
}

TEST_F(MapWipeTest, TheSecondSagaOpensWithItsCongratulationThenLevel311) {
    SagaScreen* screen = IdleMap(100, 3);
    ASSERT_TRUE(screen);
    UserData* ud = UserData::Instance();
    ud->ballWasUnlocked = true;
    GlobalVars::ball_just_purchased = true;
    screen->SwitchSaga();
    // The purchase flag is used up inside SwitchSaga, before the next frame.
    EXPECT_FALSE(GlobalVars::ball_just_purchased);
    ASSERT_TRUE(RunUntilTop("TheBallCongrats", 300));
    EXPECT_GE(screen->levels->ActiveChapterNo, 11);
    EXPECT_EQ(ud->LEVELS_STAGE, UserData::LevelStage::Ball);
    // The screen still counts as loading under the dialog, so the waits here go by the top window
    // and not by isLoading.
    EXPECT_TRUE(screen->isLoading);
    PressDefault();
    ASSERT_TRUE(RunUntilTop("LevelPlay", 120));
    EXPECT_EQ(LevelManager::currentLevelIndex, UserData::BALL_FIRST_LEVEL);
}

// The switch into the second saga wipes without waits, quicker than the bar's 0.7 s hide: the
// bar's buttons still come back, drawn in full, once it is over.
TEST_F(MapWipeTest, TheBarsButtonsShowAgainAfterAWipeWithoutWaits) {
    SagaScreen* screen = IdleMap(100, 3);
    ASSERT_TRUE(screen);
    UserData::Instance()->ballWasUnlocked = true;
    screen->SwitchSaga();
    // Seeing the wipe start first ties the next wait to the end of a wipe that really ran.
    ASSERT_TRUE(RunUntil([] { return MapWipe::Running(); }, 300));
    ASSERT_TRUE(RunUntil([screen] { return !MapWipe::Running() && !screen->isLoading; }, 400));
    RunSeconds(1.5);
    ASSERT_GE(screen->levels->ActiveChapterNo, 11);
    auto* bar = dynamic_cast<SagaMenu*>(screen->menu.get());
    ASSERT_NE(bar, nullptr);
    for (UIButton* b : {static_cast<UIButton*>(bar->buttonOptions.get()), static_cast<UIButton*>(bar->buttonLives.get())}) {
        ASSERT_NE(b, nullptr);
        SCOPED_TRACE(b->gameObject()->name);
        EXPECT_TRUE(b->gameObject()->activeInHierarchy());
        // An active button can still be faded out, so the last drawn frame decides: one sprite
        // under the button with alpha above 0.9 is enough.
        bool shown = false;
        for (const DrawItem& d : Graphics::LastDrawList())
            if (d.kind == DrawKind::Sprite && drawn::Under(d, b->gameObject()) && d.color.a > 0.9f) shown = true;
        EXPECT_TRUE(shown) << "the button is not drawn in full";
    }
}

// Back from the second saga, whose levels are the furthest of both sagas by then, the map opens
// on the first chapter.
TEST_F(MapWipeTest, LeavingTheSecondSagaOpensOnTheFirstChapter) {
    SagaScreen* screen = IdleMap(100, 3);
    ASSERT_TRUE(screen);
    UserData* ud = UserData::Instance();
    ud->ballWasUnlocked = true;
    // 400 lies beyond the 100 of the first saga, so a map that opened by the furthest level would
    // miss chapter 0.
    ud->lastLevelUnlocked_Ball = 400;
    ud->LEVELS_STAGE = UserData::LevelStage::Ball;
    screen->SwitchSaga();
    ASSERT_TRUE(RunUntil([screen] { return !MapWipe::Running() && !screen->isLoading; }, 400));
    EXPECT_EQ(ud->LEVELS_STAGE, UserData::LevelStage::Normal);
    EXPECT_EQ(screen->levels->ActiveChapterNo, 0);
    // IdleMap stored 3 here; the default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("LastChapterPlayed", -1), 0);
}

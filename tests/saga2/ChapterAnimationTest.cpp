/*
 * Checks the map animation played when a newly reached chapter opens: first its curve and rounding
 * arithmetic alone, then two whole runs on the map screen. Both runs write the player's progress
 * and the last unlocked chapter before opening the map, and wait until the level list exists. They
 * then step through frames, watching the level prompt and the menu bar, and in the first run also
 * the wipe image, the zoom and the burst.
 */
#include <gtest/gtest.h>
#include "Saga2Fixture.h"
#include "app/startup/LevelManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/SagaChapterAnimation.h"
#include "saga/SagaMap.h"
#include "saga/SagaMenu.h"

class ChapterAnimationTest : public Saga2Fixture {};

// At a key the curve gives that key's value, and outside the keys it holds the end values, so -1
// gives 5 and 9 gives -3. Between the keys (1, 2) and (4, -3) just the bounds are checked, which
// leaves the shape of the interpolation open.
TEST_F(ChapterAnimationTest, CurveAndRounding) {
    const std::vector<Vector2> keys{{0, 5}, {1, 2}, {4, -3}};
    for (const Vector2& k : keys) EXPECT_FLOAT_EQ(SagaChapterAnimation::EvaluateCurve(keys, k.x), k.y);
    EXPECT_FLOAT_EQ(SagaChapterAnimation::EvaluateCurve(keys, -1), 5);
    EXPECT_FLOAT_EQ(SagaChapterAnimation::EvaluateCurve(keys, 9), -3);
    const float mid = SagaChapterAnimation::EvaluateCurve(keys, 2.5f);
    EXPECT_LT(mid, 2);
    EXPECT_GT(mid, -3);
    EXPECT_FLOAT_EQ(SagaChapterAnimation::Round2(1.234f), 1.23f);
    EXPECT_FLOAT_EQ(SagaChapterAnimation::Round2(-0.555f), -0.56f);
}

// Winning the last level of chapter 0: the map opens chapter 1 with the wipe, the pan and
// the burst on its first level, then that level's prompt.
TEST_F(ChapterAnimationTest, NewChapterWipesPansAndOpensItsFirstLevel) {
    GiftsGiven();
    UserData* ud = UserData::Instance();
    ud->lastLevelUnlocked_Base = 21;
    ud->store_tutorial1 = true;   // the fairy-dust tutorial would come first
    PlayerPrefs::SetInt("LastChapterUnlocked", 0);
    PlayerPrefs::SetInt("LastChapterPlayed", 0);
    GlobalVars::unlockNextLevelAnim = true;
    SagaScreen* screen = OpenMap();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(RunUntil([screen] { return screen->menu && screen->levels->GetLevelList(); }, 60));
    EXPECT_EQ(screen->levels->ActiveChapterNo, 1);
    LevelList* list = screen->levels->GetLevelList();
    EXPECT_TRUE(list->saga_chapter_animation);
    auto* anim = list->GetComponent<SagaChapterAnimation>();
    ASSERT_TRUE(anim);
    SagaMap* map = screen->sagaMap.get();
    SagaMenu* bar = screen->Menu();
    EXPECT_TRUE(bar->isHiding);

    bool wiped = false, burst = false;
    double panStart = -1, panEnd = -1;
    // The wipe and the burst come and go, so the state is sampled on each frame and a flag stays
    // set once seen. The loop ends at the prompt or after 900 frames.
    for (int i = 0; i < 900 && Top() != "LevelPlay"; ++i) {
        if (map->transitionTopImage->enabled()) wiped = true;
        if (list->unlockParticle) burst = true;
        // -1 means not seen yet, so each time is taken once. At 720 by 1280 max_zoom is 1.778: the
        // pan counts as started above 1.788 once the wipe is over, and as ended at about 2.278.
        if (wiped && !map->transitionTopImage->enabled() && map->zoomLevel > anim->max_zoom + 0.01f && panStart < 0)
            panStart = Time::time;
        if (panStart >= 0 && panEnd < 0 && map->zoomLevel >= anim->max_zoom + 0.5f - 1e-4f) panEnd = Time::time;
        RunFrames(1);
    }
    EXPECT_TRUE(wiped);
    EXPECT_TRUE(burst);
    ASSERT_EQ(Top(), "LevelPlay");
    EXPECT_EQ(LevelManager::currentLevelIndex, 21);
    // The pan reaches max_zoom + 0.5; the settled map is back at the smallest zoom.
    EXPECT_FLOAT_EQ(map->zoomLevel, map->zoomMin);
    // The cast comes before the division, which would otherwise drop the fraction. A landscape
    // screen gives a ratio below 1 and is held at 1.
    EXPECT_FLOAT_EQ(anim->max_zoom, std::max(1.0f, static_cast<float>(Screen::height()) / Screen::width()));
    ASSERT_GE(panStart, 0);
    ASSERT_GE(panEnd, 0);
    EXPECT_NEAR(panEnd - panStart, 4.0, 0.2);
    EXPECT_FALSE(bar->isHiding);
    // Every icon of the chapter is back in full view.
    for (int i = 0; i < list->IconCount(); ++i)
        if (LevelIcon* icon = list->IconAt(i); icon && icon->Face() && icon->Face()->HasMaterial()) {
            EXPECT_FLOAT_EQ(icon->Face()->MaterialTint().a, 1) << i;
        }
    EXPECT_FALSE(GlobalVars::unlockNextLevelAnim);
}

TEST_F(ChapterAnimationTest, SecondSagaDoorPlaysWithoutPromptBeforeItIsUnlocked) {
    GiftsGiven();
    UserData* ud = UserData::Instance();
    ud->lastLevelUnlocked_Base = 310;
    ud->store_tutorial1 = true;   // the fairy-dust tutorial would come first
    ud->lastLevelUnlocked_Ball = 311;
    PlayerPrefs::SetInt("LastChapterUnlocked", 10);
    SagaScreen* screen = OpenMap();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(RunUntil([screen] { return screen->menu && screen->levels->GetLevelList(); }, 60));
    EXPECT_EQ(screen->levels->ActiveChapterNo, 11);
    LevelList* list = screen->levels->GetLevelList();
    EXPECT_TRUE(list->saga_chapter_animation);
    EXPECT_FALSE(screen->Menu()->isHiding);   // the bar stays for the second saga's door
    // Six seconds leave room for a prompt to appear if one were coming.
    RunSeconds(6);
    EXPECT_NE(Top(), "LevelPlay");
    EXPECT_FALSE(UIManager::Instance()->teaiInchisDinIcs);
}

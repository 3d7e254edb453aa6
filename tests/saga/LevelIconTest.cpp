/*
 * Lays short chapters of icons, fills them from the player's progress with PopulateLevelList, and
 * checks each icon's look, the avatar's place and the unlock walk. Progress, stars and the first
 * hidden level are set before the list is filled. Padlocks, switched-off faces and the coming-soon
 * badge are checked only after a frame has run, because the icons put them up then.
 */
#include <gtest/gtest.h>
#include "SagaFixture.h"
#include "app/startup/MainController.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

class LevelIconTest : public SagaFixture {};

TEST_F(LevelIconTest, PopulationGivesEachIconItsLook) {
    UserData* ud = UserData::Instance();
    SetProgress(5);
    ud->SetLevelStars(1, 3);   // level 2
    ud->SetLevelStars(3, 1);   // level 4
    // The numbers are given out of order so that the check on IconAt proves the list sorts by
    // level.
    LevelList* list = MakeChapter({4, 2, 1, 3, 5, 6, 7});
    list->PopulateLevelList(false);
    list->UpdateLevelListVisuals();

    ASSERT_EQ(list->IconCount(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(list->IconAt(i)->levelNum, i + 1);   // sorted

    struct Row { int level; bool locked; const char* face; const char* stars; float alpha; };
    // Progress 5 splits the row: levels below it are open, level 5 is current, and level 6 is
    // locked with its number dimmed to 0.45. An icon without stars keeps an empty star sprite.
    const Row rows[] = {
        {1, false, SagaTemplates::kIconOpen, "", 0.85f},
        {2, false, SagaTemplates::kIconOpen, "Saga/Stars3", 0.85f},
        {4, false, SagaTemplates::kIconOpen, "Saga/Stars1", 0.85f},
        {5, false, SagaTemplates::kIconCurrent, "", 0.85f},
        {6, true, SagaTemplates::kIconLocked, "", 0.45f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        LevelIcon* icon = IconOf(list, r.level);
        EXPECT_EQ(icon->isLocked, r.locked);
        EXPECT_EQ(icon->Face()->sprite, r.face);
        EXPECT_EQ(icon->starSpriteRenderer->sprite, r.stars);
        EXPECT_EQ(icon->levelText->text, std::to_string(r.level));
        EXPECT_NEAR(icon->levelText->color.a, r.alpha, 1e-5f);
    }
    // Three stars on level 2 and one on level 4.
    EXPECT_EQ(list->numStars, 4);
    // The avatar marks the current level; every icon has a player avatar.
    ASSERT_TRUE(list->progressAvatar);
    EXPECT_NEAR(list->progressAvatar->transform()->localPosition.x, IconOf(list, 5)->transform()->localPosition.x, 1e-4f);
    // The icons lie at height 0, so the avatar stands 1.7 units above its level.
    EXPECT_NEAR(list->progressAvatar->transform()->localPosition.y, 1.7f, 1e-4f);
    EXPECT_EQ(list->playerAvatars.size(), 7u);

    // The first frame puts padlocks on locked icons and hides their faces.
    RunFrames(1);
    EXPECT_TRUE(IconOf(list, 6)->padlock);
    EXPECT_FALSE(IconOf(list, 6)->Face()->enabled());
    EXPECT_FALSE(IconOf(list, 3)->padlock);
}

TEST_F(LevelIconTest, SecondSagaShowsItsOwnNumbers) {
    UserData* ud = UserData::Instance();
    ud->LEVELS_STAGE = UserData::LevelStage::Ball;
    // In this stage the current level comes from the second number, 420. The label is the level
    // less 310, so 311 reads 1, 500 reads 190 and 710 reads 400.
    SetProgress(310, 420);
    LevelList* list = MakeChapter({311, 420, 500, 710, 711});
    list->PopulateLevelList(false);
    EXPECT_EQ(IconOf(list, 311)->levelText->text, "1");
    EXPECT_EQ(IconOf(list, 420)->Face()->sprite, SagaTemplates::kIconCurrent);
    EXPECT_EQ(IconOf(list, 500)->levelText->text, "190");
    EXPECT_NEAR(IconOf(list, 500)->levelText->color.a, 0.45f, 1e-5f);
    EXPECT_EQ(IconOf(list, 710)->levelText->text, "400");
    // Beyond the game: the icon is switched off.
    EXPECT_FALSE(IconOf(list, 711)->gameObject()->activeSelf());
}

TEST_F(LevelIconTest, HiddenLevelsStayOutOfSight) {
    UserData* ud = UserData::Instance();
    SetProgress(52);
    // Progress and the first hidden level are both 52, so the newest level is reached and hidden
    // at once.
    ud->SetFirstHiddenLevel(52);
    LevelList* list = MakeChapter({50, 51, 52, 53, 54});
    list->PopulateLevelList(false);
    // Reached but hidden: off; the avatar waits on the last playable level.
    EXPECT_FALSE(IconOf(list, 52)->gameObject()->activeSelf());
    ASSERT_TRUE(list->progressAvatar);
    EXPECT_NEAR(list->progressAvatar->transform()->localPosition.x, IconOf(list, 51)->transform()->localPosition.x, 1e-4f);
    RunFrames(1);
    LevelIcon* behind = IconOf(list, 53);
    // Level 53 differs from 52: its object stays active and only its face and number are switched
    // off, so both states are checked.
    EXPECT_TRUE(behind->gameObject()->activeSelf());
    EXPECT_FALSE(behind->isVisible);
    EXPECT_FALSE(behind->Face()->enabled());
    EXPECT_FALSE(behind->levelText->gameObject()->activeSelf());

    // Once walked to, the first hidden level shows the coming-soon badge instead of itself.
    IconOf(list, 52)->gameObject()->SetActive(true);
    RunFrames(1);
    LevelIcon* soon = IconOf(list, 52);
    EXPECT_TRUE(soon->pumpkinObject);
    EXPECT_TRUE(soon->isVisible);
    EXPECT_FALSE(soon->Face()->enabled());
}

TEST_F(LevelIconTest, CountdownOnTheComingSoonBadge) {
    UserData* ud = UserData::Instance();
    SetProgress(20);
    ud->SetFirstHiddenLevel(20);
    LevelList* list = MakeChapter({19, 20});
    list->PopulateLevelList(false);
    LevelIcon* icon = IconOf(list, 20);
    icon->gameObject()->SetActive(true);
    // The badge is looked up at each call, so this may be used only after a frame has created
    // pumpkinObject.
    auto text = [icon](const char* path) { return icon->pumpkinObject->FindChild(path)->GetComponent<TextMesh>()->text; };
    // The configured moment reads in the United States form.
    auto us = [](DateTime d) {
        // Hours 0 and 12 both print as 12, and 13 prints as 1; AM or PM tells them apart.
        int h = d.Hour() % 12 == 0 ? 12 : d.Hour() % 12;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", d.Month(), d.Day(), d.Year(), h, d.Minute(), d.Second(),
                      d.Hour() < 12 ? "AM" : "PM");
        return std::string(buf);
    };

    // A started day counts as a whole one: a day and one minute reads 2.
    MainController::configValues["UnhideDateTime"] = us(Clock::Now() + TimeSpan::FromSeconds(86400 + 60));
    RunFrames(1);
    ASSERT_TRUE(icon->pumpkinObject);
    EXPECT_TRUE(icon->pumpkinObject->FindChild("Text/Days")->activeSelf());
    EXPECT_EQ(text("Text/Days/DaysCounter/Text"), "2");

    // Under 24 hours the day counter goes away and the hours, minutes and seconds take over.
    MainController::configValues["UnhideDateTime"] = us(Clock::Now() + TimeSpan::FromSeconds(23 * 3600 + 59 * 60));
    RunFrames(1);
    EXPECT_FALSE(icon->pumpkinObject->FindChild("Text/Days")->activeSelf());
    EXPECT_EQ(text("Text/HoursCounter/Text"), "23:59:00");

    // The configured level is set to 20 first so that its change to 0 is seen once the moment has
    // passed. The clock stops at zero and does not run negative.
    MainController::configValues["FirstHiddenLevel"] = "20";
    MainController::configValues["UnhideDateTime"] = us(Clock::Now() - TimeSpan::FromSeconds(5));
    RunFrames(1);
    EXPECT_EQ(text("Text/HoursCounter/Text"), "00:00:00");
    EXPECT_EQ(MainController::GetConfigValue("FirstHiddenLevel"), "0");
}

TEST_F(LevelIconTest, PressLook) {
    SetProgress(3);
    LevelList* list = MakeChapter({1, 2, 3, 4});
    list->PopulateLevelList(false);
    LevelIcon* open = IconOf(list, 2);
    open->OnDown();
    // A second press without a release must not enlarge the icon again: the scale stays 1.1, and
    // one cancel brings it back to 1.
    open->OnDown();
    EXPECT_NEAR(open->transform()->localScale.x, 1.1f, 1e-5f);
    EXPECT_EQ(open->levelText->color, Color::white());
    open->OnCancel();
    EXPECT_NEAR(open->transform()->localScale.x, 1.0f, 1e-5f);
    EXPECT_NEAR(open->levelText->color.a, 0.85f, 1e-5f);

    LevelIcon* locked = IconOf(list, 4);
    // A locked icon ignores the press, so neither its flag nor its scale changes.
    locked->OnDown();
    EXPECT_FALSE(locked->down);
    EXPECT_NEAR(locked->transform()->localScale.x, 1.0f, 1e-5f);
}

TEST_F(LevelIconTest, CentrePointFollowsTheLastPlayedLevel) {
    SetProgress(3);
    LevelList* list = MakeChapter({1, 2, 3, 4, 5});
    list->PopulateLevelList(false);
    // Icons stand 3 units apart from 0, so level 2 is at 3. Without the saved key the progress
    // decides, and level 3 is at 6.
    PlayerPrefs::SetInt("LastLevelPlayed", 2);
    EXPECT_NEAR(list->GetLastLevelPosition().x, 3, 1e-4f);
    PlayerPrefs::DeleteKey("LastLevelPlayed");
    EXPECT_NEAR(list->GetLastLevelPosition().x, 6, 1e-4f);   // the last open icon

    // With progress 0 no icon of this chapter is open, and the centre falls back to its first
    // icon.
    SetProgress(0);
    LevelList* later = MakeChapter({30, 31});
    later->PopulateLevelList(false);
    EXPECT_NEAR(later->GetLastLevelPosition().x, later->IconAt(0)->transform()->position().x, 1e-4f);
}

TEST_F(LevelIconTest, UnlockIndexOutsideTheListIsOnlyLogged) {
    // Level 40 gives index 39, far past a list of three icons. Neither the chapter opening nor the
    // walk may start from it.
    SetProgress(40);
    GlobalVars::unlockNextLevelAnim = true;
    LevelList* list = MakeChapter({1, 2, 3});
    list->PopulateLevelList(true);
    EXPECT_TRUE(Debug::Contains("icon_index = 39 Ce mama dracu?"));
    EXPECT_FALSE(list->saga_chapter_animation);
    EXPECT_FALSE(list->IsRoutineRunning("UnlockLevelAnim"));
}

TEST_F(LevelIconTest, FirstLevelOfAChapterFlagsTheChapterOpening) {
    // Level 30 is the first icon here, so there is no earlier icon in the chapter to walk from.
    SetProgress(30);
    GlobalVars::unlockNextLevelAnim = true;
    LevelList* list = MakeChapter({30, 31, 32});
    list->PopulateLevelList(true);
    EXPECT_TRUE(list->saga_chapter_animation);

    SetProgress(31);
    // Filling the same list again must also drop the chapter flag left by the first call. Level 31
    // has level 30 before it, so the walk starts.
    list->PopulateLevelList(true);
    EXPECT_FALSE(list->saga_chapter_animation);
    EXPECT_TRUE(list->IsRoutineRunning("UnlockLevelAnim"));
    // The walk ends on the new level, clears the flag and hands over to the screen.
    bool handedOver = false;
    // The callback is set before any frame runs, so the hand-over at the end of the walk cannot be
    // missed. It writes to a local, which outlives the wait below.
    list->OnNextLevelTransition = [&] { handedOver = true; };
    ASSERT_TRUE(RunUntil([&] { return !GlobalVars::unlockNextLevelAnim; }, 200));
    EXPECT_TRUE(handedOver);
    EXPECT_NEAR(list->progressAvatar->transform()->localPosition.x, IconOf(list, 31)->transform()->localPosition.x, 1e-3f);
}

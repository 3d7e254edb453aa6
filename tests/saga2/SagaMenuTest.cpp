/*
 * Drives the map's button bar in a running game: which buttons show, what their labels say, where
 * presses lead, and which windows open or stay shut. Most tests first bring the map to rest
 * through a shared helper, then set saved preferences or user data, call the bar or send input,
 * and run frames before checking. The order matters, because the helper writes the saved progress
 * before the scene loads, while the label tests write a preference just before the call it should
 * affect.
 */
#include <gtest/gtest.h>
#include "Saga2Fixture.h"
#include <cmath>
#include "engine/audio/Audio.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "play/PowerupManager.h"
#include "saga/Levels.h"
#include "saga/SagaMenu.h"
#include "store/RewardManager.h"
#include "ui/buttons/UIButton.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/CouragePinRewards.h"

// Adds an opener for a map at rest and null-tolerant readers of a button's state, so a missing
// button reads as hidden or unlabelled instead of crashing the test.
class SagaMenuTest : public Saga2Fixture {
protected:
    // A player at `level` of the normal saga whose chapter is already open: the map starts
    // idle with its bar.
    SagaScreen* OpenIdleMap(int level, bool storeTutorialDone = true) {
        GiftsGiven();
        UserData* ud = UserData::Instance();
        ud->lastLevelUnlocked_Base = level;
        ud->store_tutorial1 = storeTutorialDone;
        // Today's wheel already spun: it does not open by itself.
        ud->lastLoginPerDay = Clock::Now().ticks;
        ud->continousDaysLoggedIn = 1;
        // Levels up to 20 give chapter 0, and after that each chapter spans 29 levels: level 21
        // gives 0 / 29 + 1 = 1, level 49 still gives 1, level 50 gives 2, and level 120 gives 99 /
        // 29 + 1 = 4.
        const int chapter = level <= 20 ? 0 : (level - 21) / 29 + 1;
        PlayerPrefs::SetInt("LastChapterUnlocked", chapter);
        PlayerPrefs::SetInt("LastChapterPlayed", chapter);
        SagaScreen* screen = OpenMap();
        if (!screen) return nullptr;
        // Waits for the menu as well as the end of loading, since callers use the bar at once. A
        // timeout marks the test failed but the screen is still returned, so the callers' null
        // check catches only a missing screen.
        EXPECT_TRUE(RunUntil([screen] { return !screen->isLoading && screen->menu; }, 200));
        RunFrames(2);
        return screen;
    }
    static bool Shown(UIButton* b) { return b && b->gameObject()->activeSelf(); }
    // Reads the active flag of the button's parent, not of the button itself, for buttons that are
    // shown and hidden together with the object that holds them.
    static bool GroupShown(UIButton* b) { return b && b->transform()->parent()->gameObject()->activeSelf(); }
    static std::string Label(UIButton* b) {
        TextMesh* t = b ? b->gameObject()->GetComponentInChildren<TextMesh>(true) : nullptr;
        return t ? t->text : "";
    }
};

TEST_F(SagaMenuTest, ButtonsShowByTheFurthestLevel) {
    struct Case { int level; bool dust, spin; };
    // The levels sit on both sides of each threshold: 7 and 8 around the dust button, 9 and 10
    // around the daily spin.
    for (Case c : {Case{7, false, false}, Case{8, true, false}, Case{9, true, false}, Case{10, true, true}}) {
        SCOPED_TRACE(c.level);
        SagaScreen* screen = OpenIdleMap(c.level);
        ASSERT_TRUE(screen);
        SagaMenu* bar = screen->Menu();
        ASSERT_TRUE(bar);
        bar->ShowButtons(false, false);
        RunFrames(2);
        EXPECT_TRUE(Shown(bar->buttonOptions.get()));
        EXPECT_TRUE(Shown(bar->buttonLives.get()));
        EXPECT_TRUE(Shown(bar->buttonCourage.get()));
        EXPECT_EQ(Shown(bar->buttonFairyDust.get()), c.dust);
        EXPECT_EQ(GroupShown(bar->buttonDailySpin.get()), c.spin);
        EXPECT_FALSE(Shown(bar->buttonPromo.get()));
        EXPECT_FALSE(Shown(bar->buttonDynamicSale.get()));
        // Each level gets a freshly booted game, and the two calls after this repeat the content
        // and locale steps of SetUp for the next round.
        Reboot();
        RegisterGameContent();
        Locale::LoadLocale("en_US");
    }
}

TEST_F(SagaMenuTest, SwitchesWaitForTheStoreTutorialAndHideTwiceAsOnce) {
    SagaScreen* screen = OpenIdleMap(30, false);
    ASSERT_TRUE(screen);
    SagaMenu* bar = screen->Menu();
    bar->UpdateBallEndLessAnniversaryButtons();
    // The long run gives the three switches time to appear, so their absence is not just a matter
    // of checking too early.
    RunFrames(30);
    EXPECT_FALSE(GroupShown(bar->theBallButton.get()));
    EXPECT_FALSE(GroupShown(bar->endlessSagaButton.get()));
    EXPECT_FALSE(GroupShown(bar->anniversaryButton.get()));

    UserData::Instance()->store_tutorial1 = true;
    bar->UpdateBallEndLessAnniversaryButtons();
    RunFrames(2);
    EXPECT_TRUE(GroupShown(bar->theBallButton.get()));
    EXPECT_TRUE(GroupShown(bar->endlessSagaButton.get()));

    bar->HideButtons();
    EXPECT_TRUE(bar->isHiding);
    RunFrames(10);
    // This second call lands 10 frames into the first hide; the later checks show that it neither
    // stops the hide nor keeps the bar from coming back.
    bar->HideButtons();   // ignored while hiding
    RunFrames(30);
    EXPECT_FALSE(Shown(bar->buttonOptions.get()));
    bar->ShowButtons(false, false);
    RunFrames(2);
    EXPECT_FALSE(bar->isHiding);
    EXPECT_TRUE(Shown(bar->buttonOptions.get()));
    EXPECT_TRUE(Shown(bar->buttonLives.get()));
    EXPECT_TRUE(Shown(bar->buttonCourage.get()));
}

TEST_F(SagaMenuTest, SagaSwitchLabelsFollowTheStage) {
    SagaScreen* screen = OpenIdleMap(30);
    ASSERT_TRUE(screen);
    SagaMenu* bar = screen->Menu();
    using S = UserData::LevelStage;
    // The stored last saga decides the label only for the anniversary stage here: 1 gives BALL and
    // 0 gives MAIN_STORY. The `other` flag expects the child sprite to be on exactly when the
    // button's own renderer is off.
    struct Ball { S stage; int lastNormal; const char* key; bool other; };
    for (Ball c : {Ball{S::Normal, 0, "BALL", true}, Ball{S::Anniversary, 1, "BALL", true},
                   Ball{S::Anniversary, 0, "MAIN_STORY", false}, Ball{S::Ball, 0, "MAIN_STORY", false},
                   Ball{S::EndlessSaga, 0, "MAIN_STORY", false}}) {
        PlayerPrefs::SetInt("LastNormalSaga", c.lastNormal);
        bar->ChangeBallButton(static_cast<int>(c.stage));
        EXPECT_EQ(Label(bar->theBallButton.get()), Locale::GetString(c.key)) << static_cast<int>(c.stage);
        EXPECT_EQ(bar->theBallButton->gameObject()->FindChild("OtherSprite")->activeSelf(), c.other);
        EXPECT_EQ(bar->theBallButton->GetComponent<SpriteRenderer>()->enabled(), !c.other);
    }
    struct Endless { S stage; int before; const char* key; const char* child; };
    // A null child means that the button keeps its own sprite. In the endless stage the stored
    // saga picks the way back: 1 expects BALL with its sprite, 0 the main story with its own.
    for (Endless c : {Endless{S::Normal, 0, "ENDLESS_MAP", nullptr}, Endless{S::Ball, 0, "ENDLESS_MAP", nullptr},
                      Endless{S::EndlessSaga, 1, "BALL", "BallSprite"}, Endless{S::EndlessSaga, 0, "MAIN_STORY", "MainStorySprite"}}) {
        PlayerPrefs::SetInt("SagaBeforeEndless", c.before);
        bar->ChangeEndlessButton(static_cast<int>(c.stage));
        GameObject* b = bar->endlessSagaButton->gameObject();
        EXPECT_EQ(Label(bar->endlessSagaButton.get()), Locale::GetString(c.key));
        EXPECT_EQ(b->GetComponent<SpriteRenderer>()->enabled(), c.child == nullptr);
        // The null test must come first, because building a std::string from a null pointer is
        // undefined.
        EXPECT_EQ(b->FindChild("BallSprite")->activeSelf(), c.child && std::string(c.child) == "BallSprite");
        EXPECT_EQ(b->FindChild("MainStorySprite")->activeSelf(), c.child && std::string(c.child) == "MainStorySprite");
    }
    // On the event's map in the story's scene the switch leads to the endless map, whatever the
    // last map labelled it.
    bar->ChangeEndlessButton(static_cast<int>(S::Anniversary));
    // The loop's last row left the label at MAIN_STORY and the preference at 0, so this passes
    // only if the call sets the label anew.
    EXPECT_EQ(Label(bar->endlessSagaButton.get()), Locale::GetString("ENDLESS_MAP"));
}

TEST_F(SagaMenuTest, ChapterButtonsAreBoundToTheirChapters) {
    SagaScreen* screen = OpenIdleMap(120);
    ASSERT_TRUE(screen);
    SagaMenu* bar = screen->Menu();
    // Stops the test here if the count differs, because fixed indexes up to 9 are used below. Of
    // the 21 buttons, 11 are active for the first saga and 10 for the second.
    ASSERT_EQ(bar->chapterButtons.size(), 21u);
    EXPECT_EQ(bar->GetActiveChapterButtons(), 11);
    // Chapters count from zero inside and from one in the title, so chapter 2 reads "Chapter 3"
    // further down.
    EXPECT_EQ(bar->chapterNumbers->text, "Chapter " + std::to_string(screen->levels->ActiveChapterNo + 1));
    // Chapter 2's button opens chapter 2.
    bar->chapterButtons[2]->OnPress.Invoke();
    // The chapter comes in with its wipe.
    ASSERT_TRUE(RunUntil([screen] { return !screen->isLoading; }, 300));
    EXPECT_EQ(screen->levels->ActiveChapterNo, 2);
    EXPECT_EQ(bar->chapterNumbers->text, "Chapter 3");
    EXPECT_EQ(bar->chapterButtons[2]->GetComponent<SpriteRenderer>()->sprite, "SagaMenu/ChapterSelected");
    // Level 120 opened the chapters only up to 4, so button 9 is still locked.
    EXPECT_EQ(bar->chapterButtons[9]->GetComponent<SpriteRenderer>()->sprite, "SagaMenu/ChapterLocked");

    // The second saga: ten buttons for chapters 11 to 20, titled by the second saga.
    UserData::Instance()->LEVELS_STAGE = UserData::LevelStage::Ball;
    // Chapter 12 is the second one of a saga that starts at 11, hence the title number 12 - 11 + 1
    // = 2.
    bar->SetChapterButtons(12, 12);
    EXPECT_EQ(bar->GetActiveChapterButtons(), 10);
    EXPECT_EQ(bar->chapterNumbers->text, Locale::GetString("BALL") + " Chapter 2");
    UserData::Instance()->ballWasUnlocked = true;
    // The same button array now serves the second saga, so index 1 leads to 11 + 1 = 12. The
    // active chapter was 2 until now, so reaching 12 proves that the press did it.
    bar->chapterButtons[1]->OnPress.Invoke();
    ASSERT_TRUE(RunUntil([screen] { return !screen->isLoading; }, 300));
    EXPECT_EQ(screen->levels->ActiveChapterNo, 12);
}

TEST_F(SagaMenuTest, ClocksComeBeforeTheMapAndTurnIntoMoves) {
    // Opens the map directly instead of through the idle helper, because the clocks window comes
    // up before the map is at rest.
    GiftsGiven();
    UserData::Instance()->lastLevelUnlocked_Base = 5;
    PlayerPrefs::SetInt("LastChapterUnlocked", 0);
    PowerupManager* pm = PowerupManager::Instance();
    pm->AddPowerup(Powerup::Types::AddTime, 2);
    // The moves are compared with this starting count, so two clocks must add exactly two. The
    // clocks are compared with zero outright.
    const int moves = pm->GetPowerupCount(Powerup::Types::AddMoves);
    SagaScreen* screen = OpenMap();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(RunUntilTop("ClocksToMOves", 200));
    CloseTop();
    ASSERT_TRUE(RunUntil([] { return Top() != "ClocksToMOves"; }, 100));
    RunSeconds(2);   // the action runs once the backdrop is gone
    EXPECT_EQ(pm->GetPowerupCount(Powerup::Types::AddTime), 0);
    EXPECT_EQ(pm->GetPowerupCount(Powerup::Types::AddMoves), moves + 2);
    RunFrames(2);
    EXPECT_FALSE(screen->isLoading);
}

TEST_F(SagaMenuTest, BackKeyPressesOptionsOnlyWhenTheMapIsIdle) {
    SagaScreen* screen = OpenIdleMap(15);
    ASSERT_TRUE(screen);
    SagaMenu* bar = screen->Menu();
    int pressed = 0;
    // Counts presses through an extra listener on the button, so the test sees the press itself
    // and need not rely on a window opening.
    bar->buttonOptions->OnPress.Add([&pressed] { ++pressed; });
    EXPECT_EQ(Top(), "SagaMenu");
    // Set by hand to stand for a busy map. The final count of 1 also shows that the key sent
    // meanwhile was dropped and not saved up for later.
    screen->isLoading = true;
    ScriptedPointer::KeyPress(KeyCode::Escape);
    RunFrames(3);
    EXPECT_EQ(pressed, 0);
    screen->isLoading = false;
    ScriptedPointer::KeyPress(KeyCode::Escape);
    RunFrames(3);
    EXPECT_EQ(pressed, 1);
}

TEST_F(SagaMenuTest, ChapterRewardIsPaidEvenWhenClosedEarly) {
    RewardManager* rm = RewardManager::Instance();
    RewardManager::Reward reward;
    reward.Type = RewardManager::RewardType::Chapter;
    reward.Item = RewardManager::RewardItem::Dust;
    reward.Count = 40;
    // The manager is given the address of a local variable, so the pointer is cleared at the end,
    // before the reward goes out of scope.
    rm->ActiveReward = &reward;
    const int dust = UserData::Instance()->fairyDust;
    // The expected amount comes from the manager, as it need not equal the count of 40 set above.
    const int pay = rm->GetRewardCount(reward);
    SagaScreen* screen = OpenIdleMap(5);
    ASSERT_TRUE(screen);
    CouragePinRewards* w = UIManager::Instance()->ShowWindow<CouragePinRewards>(nullptr);
    ASSERT_TRUE(w);
    RunFrames(3);
    w->OnBackButton();   // before the first butterfly
    RunFrames(20);
    EXPECT_EQ(UserData::Instance()->fairyDust, dust + pay);
    // Many arrivals pay once.
    CouragePinRewards* again = UIManager::Instance()->ShowWindow<CouragePinRewards>(nullptr);
    ASSERT_TRUE(again);
    RunSeconds(3);
    // One more arrival is added by hand after three seconds of running. Were the pay 40, the two
    // windows must bring 80 in total; a repeated payment would show up as 120 or more.
    again->OnButterflyArrived(Vector3::zero());
    EXPECT_EQ(UserData::Instance()->fairyDust, dust + 2 * pay);
    rm->ActiveReward = nullptr;
}

TEST_F(SagaMenuTest, TheLivesAndStarterPackButtonsOpenNothing) {
    SagaScreen* screen = OpenIdleMap(12);
    ASSERT_TRUE(screen);
    // The stored count may run out; the lives query never does, so no refill is offered.
    UserData::Instance()->currentLives = 0;
    UserData::Instance()->dynamic_sale_stage = 1;
    // Both windows must have templates, or else nothing opening would prove nothing about the
    // buttons.
    ASSERT_TRUE(Windows()->HasTemplateFor("BuyLifes"));
    ASSERT_TRUE(Windows()->HasTemplateFor("DynamicSale"));
    const std::string before = Top();
    screen->ShowLivesShopWindow();
    screen->ShowDynamicSale();
    RunFrames(2);
    EXPECT_EQ(Top(), before);
    EXPECT_FALSE(screen->isLoading);
}

// The map's lives badge, touched as a player would: it shows the infinity sign, keeps its
// look, plays no sound and opens nothing.
TEST_F(SagaMenuTest, TheMapsLivesBadgeShowsInfinityAndIgnoresTouches) {
    SagaScreen* screen = OpenIdleMap(12);
    ASSERT_TRUE(screen);
    SagaMenu* bar = screen->Menu();
    ASSERT_TRUE(bar && bar->buttonLives);
    RunFrames(30);
    GameObject* badge = bar->buttonLives->gameObject();
    // Both pointers refer to entries of the last draw list, so they are read before further frames
    // are run; the touch position is copied out as a value.
    const DrawItem* heart = nullptr;
    const DrawItem* count = nullptr;
    for (const DrawItem& d : Graphics::LastDrawList()) {
        if (d.objectName == "ButtonLives" && d.kind == DrawKind::Sprite) heart = &d;
        if (d.objectName == "LivesText" && d.kind == DrawKind::Text) count = &d;
    }
    ASSERT_NE(heart, nullptr);
    ASSERT_NE(count, nullptr) << "no count drawn on the badge";
    // The expected text is the UTF-8 form of U+221E.
    EXPECT_EQ(count->text, "\xE2\x88\x9E");
    EXPECT_GT(count->color.a, 0.9f);
    // The sign's centre must lie within half the heart's width of the heart's centre, measured
    // sideways only.
    EXPECT_LT(std::fabs(count->center.x - heart->center.x), heart->size.x / 2);
    const Vector2 at = heart->center;
    const Vector3 scale = badge->transform()->localScale;
    const std::string before = Top();
    // Drops what was recorded while the map opened, so that only sounds from the touch are judged.
    Audio::ClearRecorded();
    ScriptedPointer::Press(at);
    RunFrames(2);
    // Checked while the pointer is still down, since a press effect on the scale could be gone
    // again after the release.
    EXPECT_EQ(badge->transform()->localScale, scale) << "the badge took the press";
    ScriptedPointer::Release();
    RunFrames(30);
    EXPECT_EQ(Top(), before);
    EXPECT_EQ(badge->transform()->localScale, scale);
    // Looping plays are passed over, so background music does not count as an answer to the touch.
    for (const AudioEvent& e : Audio::Recorded())
        EXPECT_FALSE(e.kind == AudioEvent::Kind::Play && !e.loop) << "a sound played: " << e.clip;
}

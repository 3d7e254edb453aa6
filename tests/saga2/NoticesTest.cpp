/*
 * Checks the windows that tell the player about a chapter's star reward: the notice that pays it
 * when the map opens, and the info window with the goal and progress. The fixture makes one reward
 * the manager's whole list, and the tests earn it or fall short through SetLevelStars. For the
 * notice to come up, the stars must be set before OpenMap. The manager is a shared instance, so
 * the list is emptied again after a test.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include "Saga2Fixture.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/TextMesh.h"
#include "play/PowerupManager.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/SagaMap.h"
#include "store/RewardManager.h"
#include "ui/dialogs/CouragePinRewards.h"
#include "ui/dialogs/RewardInfo.h"
#include "ui/DrawnItems.h"

// A dust reward for chapter 0 (1-based chapter 1): 3 stars over levels 1 to 20.
class NoticesTest : public Saga2Fixture {
protected:
    void SetUp() override {
        Saga2Fixture::SetUp();
        SetUpReward();
    }
    // Apart from SetUp because the test over the window shapes repeats it after a reboot. Clearing
    // the list first keeps a second call from adding the reward twice.
    void SetUpReward() {
        RewardManager* rm = RewardManager::Instance();
        rm->chapterRewards.clear();
        RewardManager::Reward r;
        r.Type = RewardManager::RewardType::Chapter;
        r.Threshold = 3;
        r.chapter = 1;
        r.chapter_start_level = 1;
        r.chapter_end_level = 20;
        r.Item = RewardManager::RewardItem::Dust;
        r.Count = 70;
        rm->chapterRewards.push_back(r);
        GiftsGiven();
        UserData::Instance()->lastLevelUnlocked_Base = 3;
        PlayerPrefs::SetInt("LastChapterUnlocked", 0);
    }
    void TearDown() override {
        RewardManager::Instance()->chapterRewards.clear();
        // Cleared together with the list, so that the next test does not start with this one's
        // reward active.
        RewardManager::Instance()->ActiveReward = nullptr;
        Saga2Fixture::TearDown();
    }
};

TEST_F(NoticesTest, ADueChapterRewardIsTheFirstPopupAndPaysOnce) {
    UserData* ud = UserData::Instance();
    // Levels count from 0 here but from 1 in the reward's range, so index 0 is level 1 and its 3
    // stars alone meet the threshold.
    ud->SetLevelStars(0, 3);
    const int dust = ud->fairyDust;
    SagaScreen* screen = OpenMap();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(RunUntilTop("CouragePinRewards", 200));
    // No tap closes it before its hint; the first arrival pays.
    RunSeconds(3);
    EXPECT_EQ(ud->fairyDust, dust + 70);
    EXPECT_EQ(Top(), "CouragePinRewards");
    // Brings the wait to 9 s, past the tap hint at 8 s, so the tap now closes the notice.
    RunSeconds(6);
    ScriptedPointer::Tap({360, 640});
    ASSERT_TRUE(RunUntil([] { return Top() != "CouragePinRewards"; }, 120));
    RunSeconds(2);
    // Closing must not pay again: still 70 more than at the start, not 140.
    EXPECT_EQ(ud->fairyDust, dust + 70);
    EXPECT_FALSE(screen->isLoading);
    // It is not due again.
    EXPECT_FALSE(RewardManager::Instance()->RewardCheck(1, false));
}

TEST_F(NoticesTest, RewardInfoShowsTheGoalOrTheEarnedDust) {
    SagaScreen* screen = OpenMap();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(RunUntil([screen] { return !screen->isLoading && screen->menu; }, 200));
    // With a threshold of 3, one star shows the goal and its picture, while three show the earned
    // text and hide the picture. The stars are set after the map is open, so the window comes from
    // the call below and not from the notice.
    for (int stars : {1, 3}) {
        SCOPED_TRACE(stars);
        UserData::Instance()->SetLevelStars(0, stars);
        // The bar's rewards button: the screen hands the window its own chapter.
        screen->ShowRewardsInfo();
        // The cast also gives null when another kind of window is on top, so the assert below
        // covers both.
        auto* w = dynamic_cast<RewardInfo*>(Windows()->GetCurrentWindow());
        ASSERT_TRUE(w);
        RunFrames(2);
        EXPECT_EQ(w->chapter, screen->levels->ActiveChapterNo + 1);
        EXPECT_EQ(w->chapter, 1);
        EXPECT_EQ(w->textRewardProgress->text, std::to_string(stars));
        const bool reached = stars >= 3;
        EXPECT_EQ(w->textRewardObjective->text.find("earned") != std::string::npos, reached) << w->textRewardObjective->text;
        EXPECT_EQ(w->gameObject()->FindChild("PowerupSprite")->activeSelf(), !reached);
        Windows()->CloseCurrentWindow();
        RunFrames(2);
    }
}

TEST_F(NoticesTest, TheChapterRewardComesBeforeTheClocks) {
    UserData::Instance()->SetLevelStars(0, 3);
    PowerupManager::Instance()->AddPowerup(Powerup::Types::AddTime, 1);
    SagaScreen* screen = OpenMap();
    ASSERT_TRUE(screen);
    // An empty top or the menu bar means no popup yet; the first other window decides the order.
    ASSERT_TRUE(RunUntil([] { return !Top().empty() && Top() != "SagaMenu"; }, 200));
    EXPECT_EQ(Top(), "CouragePinRewards");
}

// The chapter reward notice as drawn, in every window shape: its title on the ribbon, the
// reward's own picture in the box, and every text inside the panel and clear of the others.
TEST_F(NoticesTest, TheChapterRewardNoticeShowsItsTitleAndRewardInsideThePanel) {
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1024, 768}}) {
        const std::string shape = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(shape);
        UserData::Instance()->SetLevelStars(0, 3);
        // Resized before the map opens, so the notice is laid out in the new shape from the start.
        ScriptedPointer::Resize(w, h);
        RunFrames(1);
        ASSERT_TRUE(OpenMap());
        ASSERT_TRUE(RunUntilTop("CouragePinRewards", 200));
        RunSeconds(8.5f);   // the message at 7 s, the tap hint at 8 s
        if (const char* dir = std::getenv("MAP_SHOT_DIR")) Graphics::SaveScreenshot(std::string(dir) + "/reward_" + shape + ".png");
        auto* notice = Engine::FindObjectOfType<CouragePinRewards>();
        ASSERT_TRUE(notice);
        const GameObject* root = notice->gameObject();
        const auto panel = drawn::Sprites(root, "Background1");
        // Asserted, since panel[0] is read below.
        ASSERT_EQ(panel.size(), 1u);
        const auto texts = drawn::Texts(root);
        EXPECT_TRUE(drawn::Has(texts, "Chapter reward")) << drawn::Describe(texts);
        EXPECT_TRUE(drawn::Has(texts, "You earned 70 fairy dust!")) << drawn::Describe(texts);
        const auto ribbon = drawn::Sprites(root, "TitleRibbon");
        ASSERT_EQ(ribbon.size(), 1u);
        for (size_t i = 0; i < texts.size(); ++i) {
            // The title on its ribbon, the rest on the panel.
            const drawn::Box& on = texts[i].object == "Title" ? ribbon[0] : panel[0];
            EXPECT_TRUE(texts[i].Inside(on)) << drawn::Describe({texts[i], on});
            // Y runs upwards here, so the bottom is held against 0 and the top against the height.
            EXPECT_TRUE(texts[i].left >= 0 && texts[i].right <= w && texts[i].bottom >= 0 && texts[i].top <= h) << texts[i].text;
            // Starting at i + 1 compares a pair once and no text with itself: three texts make
            // three pairs.
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i].Overlaps(texts[j])) << drawn::Describe({texts[i], texts[j]});
        }
        // The box holds the reward: fairy dust's picture, not an empty pill.
        const auto chest = drawn::Sprites(root, "Chest");
        ASSERT_EQ(chest.size(), 1u);
        EXPECT_EQ(chest[0].text, "store_icon_dust");
        EXPECT_TRUE(chest[0].Inside(panel[0]));
        ScriptedPointer::Tap({w / 2.0f, h / 2.0f});
        ASSERT_TRUE(RunUntil([] { return Top() != "CouragePinRewards"; }, 120));
        // The reward pays once, so the next shape needs a fresh start. The English locale is
        // loaded again for the texts compared above, and the reward goes in last, on top of the
        // reset state.
        Reboot();
        MapServices::Clear();
        GlobalVars::Reset();
        Locale::LoadLocale("en_US");
        SetUpReward();
    }
}

#include <gtest/gtest.h>
#include "Saga2Fixture.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/TextMesh.h"
#include "play/PowerupManager.h"
#include "store/RewardManager.h"
#include "ui/dialogs/CouragePinRewards.h"
#include "ui/dialogs/RewardInfo.h"

// A dust reward for chapter 0 (1-based chapter 1): 3 stars over levels 1 to 20.
class NoticesTest : public Saga2Fixture {
protected:
    void SetUp() override {
        Saga2Fixture::SetUp();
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
        RewardManager::Instance()->ActiveReward = nullptr;
        Saga2Fixture::TearDown();
    }
};

TEST_F(NoticesTest, ADueChapterRewardIsTheFirstPopupAndPaysOnce) {
    UserData* ud = UserData::Instance();
    ud->SetLevelStars(0, 3);
    const int dust = ud->fairyDust;
    SagaScreen* screen = OpenMap();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(RunUntilTop("CouragePinRewards", 200));
    // No tap closes it before its hint; the first arrival pays.
    RunSeconds(3);
    EXPECT_EQ(ud->fairyDust, dust + 70);
    EXPECT_EQ(Top(), "CouragePinRewards");
    RunSeconds(6);
    ScriptedPointer::Tap({360, 640});
    ASSERT_TRUE(RunUntil([] { return Top() != "CouragePinRewards"; }, 120));
    RunSeconds(2);
    EXPECT_EQ(ud->fairyDust, dust + 70);
    EXPECT_FALSE(screen->isLoading);
    // It is not due again.
    EXPECT_FALSE(RewardManager::Instance()->RewardCheck(1, false));
}

TEST_F(NoticesTest, RewardInfoShowsTheGoalOrTheEarnedDust) {
    SagaScreen* screen = OpenMap();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(RunUntil([screen] { return !screen->isLoading && screen->menu; }, 200));
    for (int stars : {1, 3}) {
        SCOPED_TRACE(stars);
        UserData::Instance()->SetLevelStars(0, stars);
        // The bar's rewards button: the screen hands the window its own chapter.
        screen->ShowRewardsInfo();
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
    ASSERT_TRUE(RunUntil([] { return !Top().empty() && Top() != "SagaMenu"; }, 200));
    EXPECT_EQ(Top(), "CouragePinRewards");
}

// The shipped chapter rewards against the chapters as the map lays them: each reward counts the
// stars of exactly its chapter's levels.
#include <gtest/gtest.h>
#include <algorithm>
#include "SagaFixture.h"
#include "app/startup/MainController.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "saga/ChapterLayouts.h"
#include "store/RewardManager.h"

namespace {

struct LaidChapter {
    int first = 0, last = 0, count = 0;
};

// The level numbers on a chapter's map template.
LaidChapter Laid(int chapter) {
    LaidChapter out;
    GameObject* go = Instantiate(ChapterLayouts::TemplatePath(chapter));
    if (!go) return out;
    if (GameObject* levels = go->FindChild("ChapterLevels"))
        for (LevelIcon* icon : levels->GetComponentsInChildren<LevelIcon>(true)) {
            out.first = out.count ? std::min(out.first, icon->levelNum) : icon->levelNum;
            out.last = std::max(out.last, icon->levelNum);
            ++out.count;
        }
    Destroy(go);
    return out;
}

class ChapterRewardsTest : public SagaFixture {};

}  // namespace

TEST_F(ChapterRewardsTest, EachChapterRewardCoversExactlyItsChaptersLevels) {
    MainController::LoadConfigFile();
    RewardManager* rm = RewardManager::Instance();
    rm->AppendRewardsFromConfig();
    EXPECT_FALSE(Debug::Contains("[RewardManager]"));
    ASSERT_EQ(static_cast<int>(rm->chapterRewards.size()), ChapterLayouts::kChapterCount)
        << "one reward for every chapter of the map";

    UserData* user = UserData::Instance();
    for (int c = 0; c < ChapterLayouts::kChapterCount; ++c) {
        SCOPED_TRACE(c);
        const LaidChapter laid = Laid(c);
        ASSERT_GT(laid.count, 0);
        ASSERT_EQ(laid.last - laid.first + 1, laid.count);
        const bool ball = c >= ChapterLayouts::kNormalChapters;
        // The map screens ask for the active chapter plus one, in the saga of the stage.
        const int number = c + 1;
        int matching = 0;
        for (const auto& r : rm->chapterRewards) matching += r.chapter == number && r.ball == ball;
        EXPECT_EQ(matching, 1);
        const RewardManager::Reward* r = rm->getNextChapterReward(number, ball);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->chapter_start_level, laid.first);
        EXPECT_EQ(r->chapter_end_level, laid.last);
        EXPECT_GT(r->Threshold, 0);
        EXPECT_LE(r->Threshold, 3 * laid.count) << "the stars needed are there to be won";
        EXPECT_GT(r->Count, 0);

        // One star everywhere and three on the chapter's own levels: only those are counted.
        user->levelStars.fill(1);
        for (int level = laid.first; level <= laid.last; ++level) user->levelStars[static_cast<size_t>(level - 1)] = 3;
        EXPECT_EQ(rm->GetChapterStars(number, ball), 3 * laid.count);
    }
}

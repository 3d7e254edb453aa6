/*
 * Checks how rewards are found, granted and read from configuration, and how a score becomes
 * stars. Player progress set through User() feeds the RewardManager checks, which mark a reward as
 * unlocked and leave it in ActiveReward; ActivateReward turns a reward into power-ups or lives.
 * The fixture boots a game with ten chapter rewards and loads a missing save, so a test starts
 * from default data. Tests that need another configuration reboot first, then load the text, then
 * append the rewards, in that order.
 */
#include <gtest/gtest.h>
#include "engine/Debug.h"
#include "player/PlayerFixture.h"
#include "play/PowerupManager.h"
#include "store/PinsRatings.h"

using Stage = UserData::LevelStage;

// StartFresh comes after the base set-up because the load needs a booted game, and saves are held
// back until a load has run.
class Rewarding : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartFresh();
    }
};

// The check looks one level ahead: progress 10 matches the reward with threshold 11. A hit sets
// Unlocked and ActiveReward together, so the same progress yields nothing the second time.
TEST_F(Rewarding, LevelRewardsArePickedOnceAndNeverTheMovesOne) {
    RewardManager* rm = Rewards();
    User()->lastLevelUnlocked_Base = 10;
    ASSERT_TRUE(rm->PowerUpRewardCheck());
    EXPECT_EQ(rm->ActiveReward->Threshold, 11);
    EXPECT_EQ(rm->ActiveReward->Item, RewardManager::RewardItem::WandPowerup);
    EXPECT_TRUE(rm->Rewards[1].Unlocked);
    EXPECT_FALSE(rm->PowerUpRewardCheck());

    User()->lastLevelUnlocked_Base = 7;   // the level-8 moves reward is left to others
    EXPECT_FALSE(rm->PowerUpRewardCheck());
    User()->lastLevelUnlocked_Base = 0;
    EXPECT_FALSE(rm->PowerUpRewardCheck());
    // Failed checks leave the last hit in place, so a caller must go by the return value and not
    // by ActiveReward being set.
    EXPECT_EQ(rm->ActiveReward, &rm->Rewards[1]);

    // The check reads the active stage's progress.
    User()->LEVELS_STAGE = Stage::Ball;
    // The base progress is still 0 here, which gave no reward above, so this hit can come only
    // from the Ball progress.
    User()->lastLevelUnlocked_Ball = 132;
    EXPECT_TRUE(rm->PowerUpRewardCheck());
    EXPECT_EQ(rm->ActiveReward->TopString, "UNLOCK_SWORD");
}

// The unlocked flags live in RewardManager but are stored in the UserData file, so a fresh manager
// learns what was already taken when Load runs.
TEST_F(Rewarding, LevelRewardFlagsSurviveARelaunch) {
    User()->lastLevelUnlocked_Base = 12;
    ASSERT_TRUE(Rewards()->PowerUpRewardCheck());
    User()->Save();
    Relaunch();
    ASSERT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
    EXPECT_TRUE(Rewards()->Rewards[2].Unlocked);
    // The loaded progress is 12 again, so the restored flag is what holds the reward back.
    EXPECT_FALSE(Rewards()->PowerUpRewardCheck());
}

TEST_F(Rewarding, ActivatingGrantsThroughTheInventory) {
    using I = RewardManager::RewardItem;
    using T = Powerup::Types;
    PowerupManager* inventory = PowerupManager::Instance();
    RewardManager::Reward r;
    r.Count = 2;
    for (auto [item, type] : std::vector<std::pair<I, T>>{{I::MousePowerup, T::Mibbet},
                                                         {I::WandPowerup, T::WishMagicTile},
                                                         {I::ButterflyPowerup, T::ButterflyTile},
                                                         {I::PumpkinPowerup, T::Pumpkin},
                                                         {I::MovesPowerup, T::AddMoves},
                                                         {I::TimePowerup, T::AddTime}}) {
        SCOPED_TRACE(static_cast<int>(item));
        // The grant is measured against the count before it, so the test does not depend on the
        // starting stock.
        const int before = inventory->GetPowerupCount(type);
        r.Item = item;
        Rewards()->ActivateReward(r);
        EXPECT_EQ(inventory->GetPowerupCount(type), before + 2);
        // The numeric value of Powerup::Types is the index into the saved array, so reordering
        // that enum would move stored counts to other power-ups.
        EXPECT_EQ(User()->powerups[static_cast<size_t>(type)], before + 2);   // mirrored and saved
    }
    const auto saved = User()->powerups;
    r.Item = I::Dust;   // the reward window pays dust itself
    Rewards()->ActivateReward(r);
    EXPECT_EQ(User()->powerups, saved);
    r.Item = I::Life;
    r.Count = 3;
    User()->currentLives = 555;
    Rewards()->ActivateReward(r);
    // 555 is a full set of lives, yet 555 + 3 gives 558: a granted life is not cut off at the full
    // mark.
    EXPECT_EQ(User()->currentLives, 558);
}

TEST_F(Rewarding, ChapterRewardsPayForStarsOnce) {
    RewardManager* rm = Rewards();
    // The fixture's chapter 2 covers levels 11 to 20 and needs 11 stars.
    for (int level = 11; level <= 14; ++level) User()->SetLevelStars(level - 1, 3);
    // Four levels with 3 stars give 12, which passes the 11 needed. An unknown chapter or the
    // wrong saga gives 0 and not an error.
    EXPECT_EQ(rm->GetChapterStars(2, false), 12);
    EXPECT_EQ(rm->GetChapterStars(2, true), 0);     // no second-saga reward for it
    EXPECT_EQ(rm->GetChapterStars(99, false), 0);
    ASSERT_TRUE(rm->RewardCheck(2, false));
    // Chapters count from 1 and chapterRewards from 0, so chapter 2 sits at [1]. SetLevelStars is
    // zero-based too, hence level - 1 above.
    EXPECT_EQ(rm->ActiveReward, &rm->chapterRewards[1]);
    EXPECT_FALSE(rm->RewardCheck(2, false));

    // Short of the threshold: no reward and the active one stays.
    User()->SetLevelStars(0, 3);
    // Chapter 1 needs 10 stars and has 3.
    EXPECT_FALSE(rm->RewardCheck(1, false));
    EXPECT_EQ(rm->ActiveReward, &rm->chapterRewards[1]);
    // Asking for 3 returns the reward of chapter 3 itself, whose threshold is 10 + 2. Without a
    // match the result is null, so callers must test it.
    EXPECT_EQ(rm->getNextChapterReward(3, false)->Threshold, 12);
    EXPECT_EQ(rm->getNextChapterReward(3, true), nullptr);
}

// The reward's chapter is compared with the chapter that holds chapterRewardLastLevel. Level 35
// falls in 31 to 40, chapter 4, so chapter 1 lies behind the player and pays 400 / 4 = 100.
TEST_F(Rewarding, EarlierChaptersPayAQuarterOnTheNormalStage) {
    const RewardManager::Reward& chapter1 = Rewards()->chapterRewards[0];   // 400 dust
    struct Case {
        int lastLevel;
        Stage stage;
        int pays;
    };
    const Case cases[] = {
        {-1, Stage::Normal, 400},   // a new player
        {0, Stage::Normal, 400},
        {35, Stage::Normal, 100},   // level 35 lies in chapter 4
        {35, Stage::Ball, 400},
        {5, Stage::Normal, 400},    // the same chapter pays in full
        {9999, Stage::Normal, 400}, // a level outside every chapter: chapter 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastLevel);
        User()->chapterRewardLastLevel = c.lastLevel;
        User()->LEVELS_STAGE = c.stage;
        EXPECT_EQ(Rewards()->GetRewardCount(chapter1), c.pays);
    }
    User()->chapterRewardLastLevel = 35;
    User()->LEVELS_STAGE = Stage::Normal;
    EXPECT_EQ(Rewards()->GetRewardCount(Rewards()->Rewards[0]), 1);   // level rewards always pay in full
}

TEST_F(Rewarding, ConfigurationIsReadOnceAndBadEntriesAreSkipped) {
    // The reboot drops the ten rewards the fixture appended, so the counts below belong to this
    // text alone.
    Reboot();
    MainController::LoadConfigText(R"(<config><android/><general/><extradata><Rewards><list>
        <r courage="5" dust="40" chapter="1" start_level="1" end_level="10" ball="false"/>
        <r courage="6" dust="50" chapter="2" start_level="11" end_level="20"/>
        <r courage="x7" dust="60" chapter="3" start_level="21" end_level="30" ball="true"/>
      </list></Rewards></extradata></config>)");
    Debug::ClearLines();
    RewardManager* rm = Rewards();
    rm->AppendRewardsFromConfig();
    rm->AppendRewardsFromConfig();
    // Three entries and two appends leave two rewards: the entry without a ball attribute is
    // skipped, and the second append adds nothing.
    ASSERT_EQ(rm->chapterRewards.size(), 2u);
    // The number in the log is the entry's position in the XML, counted from 0. It can differ from
    // the index in chapterRewards, where the third entry moves up to [1].
    EXPECT_TRUE(Debug::Contains("chapter reward 1 lacks"));
    EXPECT_EQ(rm->chapterRewards[0].Count, 40);
    EXPECT_FALSE(rm->chapterRewards[0].ball);
    EXPECT_EQ(rm->chapterRewards[1].Threshold, 0);   // not a number: 0
    EXPECT_TRUE(rm->chapterRewards[1].ball);
    EXPECT_EQ(rm->chapterRewards[1].TopString, "STARS_REWARD_INFO");
    EXPECT_EQ(rm->chapterRewards[1].BotString, "STORE_FAIRYDUST");
    EXPECT_EQ(rm->chapterRewards[1].Item, RewardManager::RewardItem::Dust);

    // An empty, malformed or entryless block leaves the list empty, and RewardCheck must cope with
    // that.
    for (const char* value : {"", "not xml <", "<empty/>"}) {
        Reboot();
        MainController::LoadConfigText(std::string("<config><android/><general/><extradata><Rewards>") + value +
                                       "</Rewards></extradata></config>");
        Rewards()->AppendRewardsFromConfig();
        EXPECT_TRUE(Rewards()->chapterRewards.empty());
        EXPECT_FALSE(Rewards()->RewardCheck(1, false));
    }
}

// A range reaching past the map's levels (a typo, or 2147483647) is skipped, never walked.
TEST_F(Rewarding, ChapterRewardsOutsideTheMapsLevelsAreSkipped) {
    Reboot();
    MainController::LoadConfigText(R"(<config><android/><general/><extradata><Rewards><list>
        <r courage="3" dust="40" chapter="1" start_level="1" end_level="2147483647" ball="false"/>
        <r courage="3" dust="40" chapter="1" start_level="0" end_level="10" ball="false"/>
        <r courage="3" dust="40" chapter="1" start_level="-2147483648" end_level="10" ball="false"/>
        <r courage="3" dust="40" chapter="21" start_level="700" end_level="711" ball="true"/>
        <r courage="3" dust="45" chapter="1" start_level="1" end_level="20" ball="false"/>
        <r courage="3" dust="50" chapter="20" start_level="691" end_level="710" ball="true"/>
      </list></Rewards></extradata></config>)");
    Debug::ClearLines();
    Rewards()->AppendRewardsFromConfig();
    // The last of the map's 710 levels is allowed as an end, so 691 to 710 stays while 700 to 711
    // goes. A start below 1 is refused as well.
    ASSERT_EQ(Rewards()->chapterRewards.size(), 2u);
    for (const char* skipped : {"chapter reward 0 covers levels 1 to 2147483647", "chapter reward 1 covers",
                                "chapter reward 2 covers", "chapter reward 3 covers levels 700 to 711"})
        EXPECT_TRUE(Debug::Contains(skipped)) << skipped;
    EXPECT_EQ(Rewards()->chapterRewards[0].Count, 45);
    // Index 19 is level 20, the last of the range 1 to 20, so this shows that end_level is
    // included. Its 3 stars just meet the threshold of 3.
    User()->SetLevelStars(19, 3);
    EXPECT_EQ(Rewards()->GetChapterStars(1, false), 3);
    EXPECT_TRUE(Rewards()->RewardCheck(1, false));
}

// Guards the configuration file itself: an entry that the reader skips would change the count and
// leave a log line.
TEST_F(Rewarding, ShippedConfigurationHasItsChapterRewards) {
    Reboot();
    MainController::LoadConfigFile();
    Rewards()->AppendRewardsFromConfig();
    EXPECT_EQ(Rewards()->chapterRewards.size(), 21u) << "one for every chapter of the map";
    EXPECT_FALSE(Debug::Contains("[RewardManager]"));
}

// A milestone equal to the score counts as reached, so 2000 gives 2 stars. The list need not be
// sorted: 1500 against 3000 and 1000 still gives 1, so the count may not stop at the first
// milestone missed.
TEST(StarRatings, CountsEveryMilestoneReached) {
    struct Case {
        std::vector<int32_t> milestones;
        int score;
        float stars;
    };
    const Case cases[] = {
        {{1000, 2000, 3000}, 2000, 2}, {{1000, 2000, 3000}, 999, 0}, {{1000, 2000, 3000}, 5000, 3},
        {{}, 5000, 0},                 {{3000, 1000}, 1500, 1},      {{3000, 1000}, -1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(PinsRatings::ConvertToStars(c.milestones, c.score), c.stars);
}

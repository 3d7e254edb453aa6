// The endless saga: the normal map's endless switch, its first level played by the bot, the
// results, and back on the endless map with the next level open.
#include <gtest/gtest.h>
#include "RoadFixture.h"
#include "saga/EndlessSagaScreen.h"
#include "ui/dialogs/LevelComplete.h"

namespace {

class EndlessRoadTest : public RoadFixture {
protected:
    EndlessSagaScreen* WaitForEndlessMap() {
        EndlessSagaScreen* screen = nullptr;
        EXPECT_TRUE(RunUntil(
            [&] {
                screen = Scene() == "EndlessSaga" ? Engine::FindObjectOfType<EndlessSagaScreen>() : nullptr;
                return screen && !screen->isLoading && screen->menu;
            },
            900))
            << "the endless map did not come to rest";
        return screen;
    }
};

TEST_F(EndlessRoadTest, TheEndlessSwitchLeadsToALevelAndBackToTheEndlessMap) {
    // A player who has bought the endless map.
    ASSERT_NE(LaunchAsPlayer(40), nullptr);
    UserData::Instance()->endlessSagaMapWasUnlocked = true;
    SagaMenu* bar = BarOnTop();
    ASSERT_TRUE(bar && bar->endlessSagaButton);
    ASSERT_TRUE(bar->endlessSagaButton->gameObject()->activeInHierarchy()) << "no endless switch on the map";
    TapButton(bar->endlessSagaButton->gameObject());
    ASSERT_TRUE(WaitForScene("EndlessSaga")) << "the switch did not open the endless map";
    EndlessSagaScreen* endless = WaitForEndlessMap();
    ASSERT_NE(endless, nullptr);
    UserData* ud = UserData::Instance();
    EXPECT_EQ(ud->LEVELS_STAGE, UserData::LevelStage::EndlessSaga);
    EXPECT_EQ(ud->lastLevelUnlocked_EndlessSaga, 1);

    // The first level's icon, tapped as soon as the map is at rest.
    LevelIcon* first = Icon(endless, 1);
    ASSERT_NE(first, nullptr);
    TapOn(first->gameObject());
    ASSERT_TRUE(WaitForWindow("LevelPlay", 120)) << Top();
    EXPECT_EQ(LevelManager::currentLevelIndex, 1);
    EXPECT_EQ(LevelManager::levelType, LevelManager::LevelTypes::EndlessSaga);
    ConnectGame* game = PlayFromPrompt();
    ASSERT_NE(game, nullptr);
    AutoPlayer::Options o;
    o.seed = 7;
    o.searchBudget = 4000;   // a good enough chain is found long before the full search ends
    AutoPlayer::Result r = bot.PlayToEnd(o);
    ASSERT_EQ(r.outcome, AutoPlayer::Outcome::Won) << AutoPlayer::Name(r.outcome) << ": " << r.reason;
    EXPECT_EQ(ud->lastLevelUnlocked_EndlessSaga, 2);

    RunSeconds(1.0);
    auto* results = dynamic_cast<LevelComplete*>(UIManager::Instance()->GetCurrentWindow());
    ASSERT_TRUE(results && results->continueButton) << Top();
    TapButton(results->continueButton->gameObject());
    ASSERT_TRUE(WaitForScene("EndlessSaga")) << "the results led to " << Scene();
    endless = WaitForEndlessMap();
    ASSERT_NE(endless, nullptr);
    EXPECT_EQ(ud->LEVELS_STAGE, UserData::LevelStage::EndlessSaga);
    LevelIcon* next = Icon(endless, 2);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(RunUntil([&] { return !next->isLocked; }, 300)) << "level 2 stayed locked";
}

}  // namespace

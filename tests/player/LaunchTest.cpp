#include <gtest/gtest.h>
#include "app/startup/GameSetup.h"
#include "app/startup/MainController.h"
#include "engine/GameObject.h"
#include "player/PlayerFixture.h"

// A new run whose controller starts (and saves) before the intro has read the player's file.
class Launch : public PlayerFixture {};

TEST_F(Launch, ControllerStartBeforeTheIntroLeavesTheFileAlone) {
    StartFresh();
    User()->fairyDust = 987;
    User()->lastLevelUnlocked_Base = 64;
    User()->Save();
    const auto before = ReadSave();

    Reboot();
    RegisterGameContent();
    GameObject* controller = GameObject::Create("MainController");
    controller->AddComponent<MainController>();
    RunFrames(3);   // its start step writes the session's video count
    EXPECT_EQ(ReadSave(), before);

    // The intro's steps, in its order.
    RewardManager::Instance()->AppendRewardsFromConfig();
    ASSERT_TRUE(User()->Load(UserData::LOCAL_SAVE_FILE));
    EXPECT_EQ(User()->fairyDust, 987);
    EXPECT_EQ(User()->lastLevelUnlocked_Base, 64);
    User()->Save();
    EXPECT_EQ(I32At(ReadSave(), 8728), 987);
}

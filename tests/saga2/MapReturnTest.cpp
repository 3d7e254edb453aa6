#include <gtest/gtest.h>
#include <vector>
#include "Saga2Fixture.h"
#include "app/startup/LevelManager.h"
#include "engine/Debug.h"
#include "play/PowerupManager.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/SagaMenu.h"
#include "store/PowerupShown.h"
#include "store/RewardManager.h"
#include "ui/DrawnItems.h"
#include "ui/windows/UIWindowBase.h"

class MapReturnTest : public Saga2Fixture {
protected:
    // Steps until the prompt is on top, closing every gift panel on the way; the panels'
    // classes in the order they showed.
    std::vector<std::string> CloseGiftsUntilPrompt(int maxFrames = 1500) {
        std::vector<std::string> shown;
        for (int i = 0; i < maxFrames && Top() != "LevelPlay"; ++i) {
            const std::string top = Top();
            if (top.rfind("Free", 0) == 0) {
                shown.push_back(top);
                CloseTop();
                RunUntil([top] { return Top() != top; }, 60);
                continue;
            }
            RunFrames(1);
        }
        return shown;
    }

    struct Counts { int mibbet, wand, butterfly, moves, dust; };
    static Counts Now() {
        PowerupManager* pm = PowerupManager::Instance();
        return {pm->GetPowerupCount(Powerup::Types::Mibbet), pm->GetPowerupCount(Powerup::Types::WishMagicTile),
                pm->GetPowerupCount(Powerup::Types::ButterflyTile), pm->GetPowerupCount(Powerup::Types::AddMoves),
                UserData::Instance()->fairyDust};
    }
};

TEST_F(MapReturnTest, ScriptedRunFromFreshStartThroughAWinToTheNextPrompt) {
    SagaScreen* screen = OpenMap();
    ASSERT_TRUE(screen);
    const Counts before = Now();

    // The first chapter opens with its animation: the bar hides and the map is busy.
    ASSERT_TRUE(RunUntil([screen] { return !screen->IsRoutineRunning("SagaScreenPostStart") && screen->menu; }, 60));
    LevelList* list = screen->levels->GetLevelList();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->saga_chapter_animation);
    SagaMenu* bar = screen->Menu();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isHiding);

    // Then the four gifts, in order, and the prompt of level 1.
    const std::vector<std::string> gifts = CloseGiftsUntilPrompt();
    EXPECT_EQ(gifts, (std::vector<std::string>{"FreePowerupsDialog", "FreeDustDialog", "FreeThirdDialog", "FreeDustDialog"}));
    ASSERT_EQ(Top(), "LevelPlay");
    EXPECT_FALSE(bar->isHiding);
    EXPECT_EQ(LevelManager::currentLevelIndex, 1);
    const Counts after = Now();
    EXPECT_EQ(after.mibbet - before.mibbet, 8);
    EXPECT_EQ(after.wand - before.wand, 10);
    EXPECT_EQ(after.butterfly - before.butterfly, 10);
    EXPECT_EQ(after.moves - before.moves, 3);
    EXPECT_EQ(after.dust - before.dust, 5110);

    // Play goes to the board.
    PressDefault();
    ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() == "mixedScene"; }, 300));
    EXPECT_EQ(PlayerPrefs::GetString("LastSagaType"), "SagaScreen");

    // A win as the level end records it, then back to the map.
    screen = WinAndReturnToMap(1);
    ASSERT_TRUE(screen);

    // The walk: the avatar starts on level 1 and ends over level 2, where the burst plays.
    ASSERT_TRUE(RunUntil([screen] { return screen->levels->GetLevelList() && screen->menu; }, 60));
    list = screen->levels->GetLevelList();
    EXPECT_FALSE(list->saga_chapter_animation);
    GameObject* avatar = list->progressAvatar.get();
    ASSERT_TRUE(avatar);
    LevelIcon* one = list->IconAt(0);
    LevelIcon* two = list->IconAt(1);
    EXPECT_NEAR(avatar->transform()->localPosition.x, one->transform()->localPosition.x, 0.01f);
    bool burst = false;
    std::vector<std::string> later;
    std::vector<float> steps;   // every new place of the avatar on its way
    for (int i = 0; i < 600 && Top() != "LevelPlay"; ++i) {
        if (list->unlockParticle) burst = true;
        const float x = avatar->transform()->localPosition.x;
        if (steps.empty() ? x != one->transform()->localPosition.x : x != steps.back()) steps.push_back(x);
        if (Top().rfind("Free", 0) == 0) later.push_back(Top());
        RunFrames(1);
    }
    EXPECT_TRUE(burst);
    EXPECT_EQ(steps.size(), 20u);
    EXPECT_TRUE(later.empty()) << "the gifts are given once";
    ASSERT_EQ(Top(), "LevelPlay");
    EXPECT_EQ(LevelManager::currentLevelIndex, 2);
    EXPECT_NEAR(avatar->transform()->localPosition.x, two->transform()->localPosition.x, 0.01f);
    EXPECT_NEAR(avatar->transform()->localPosition.y, two->transform()->localPosition.y + LevelList::PROGRESS_AVATAR_Y_OFFSET, 0.01f);
    EXPECT_FALSE(GlobalVars::unlockNextLevelAnim);
    EXPECT_EQ(Now().mibbet, after.mibbet);
}

// Fairy dust has one picture: the gift panels that give it draw the same purple bag as the
// store, and no other picture in its place.
TEST_F(MapReturnTest, TheGiftPanelsDrawFairyDustAsTheBag) {
    SagaScreen* screen = OpenMap();
    ASSERT_TRUE(screen);
    const std::string bag = PowerupShown::RewardSprite(RewardManager::RewardItem::Dust);
    std::vector<std::string> pictures;   // panel: the pictures it draws for its gift
    for (int i = 0; i < 1500 && Top() != "LevelPlay"; ++i) {
        const std::string top = Top();
        if (top.rfind("Free", 0) != 0) {
            RunFrames(1);
            continue;
        }
        RunSeconds(0.6);   // grown in
        GameObject* panel = Windows()->GetCurrentWindow()->gameObject();
        std::string drawnGift;
        for (const char* part : {"Picture", "Icon"})
            for (const drawn::Box& b : drawn::Sprites(panel, part)) drawnGift += (drawnGift.empty() ? "" : " ") + b.text;
        pictures.push_back(top + ": " + drawnGift);
        CloseTop();
        RunUntil([top] { return Top() != top; }, 60);
    }
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(pictures[1], "FreeDustDialog: " + bag);
    EXPECT_NE(pictures[2].find(bag), std::string::npos) << pictures[2];
    EXPECT_EQ(pictures[3], "FreeDustDialog: " + bag);
    for (const std::string& p : pictures) EXPECT_EQ(p.find("ui_star"), std::string::npos) << p;
}

// The level-complete dialog closed with its close button holds the automatic prompt back on
// every return until its continue button lifts the hold.
TEST_F(MapReturnTest, AHeldPromptStaysHeldUntilContinueLiftsIt) {
    GiftsGiven();
    UserData::Instance()->lastLevelUnlocked(2);
    PlayerPrefs::SetInt("LastChapterUnlocked", 0);
    SagaScreen* screen = OpenMap();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(RunUntil([screen] { return !screen->isLoading && screen->menu; }, 200));
    UIManager::Instance()->teaiInchisDinIcs = true;   // the level-complete dialog's close button
    for (int i = 0; i < 2; ++i) {
        screen->OnNextLevelTransition();
        RunFrames(5);
        EXPECT_NE(Top(), "LevelPlay");
        EXPECT_TRUE(UIManager::Instance()->teaiInchisDinIcs);
    }
    UIManager::Instance()->teaiInchisDinIcs = false;   // its continue button
    screen->OnNextLevelTransition();
    EXPECT_TRUE(RunUntilTop("LevelPlay", 60));
}

TEST_F(MapReturnTest, BeyondTheLastLevelTheEndingMessageShowsAndNoPrompt) {
    GiftsGiven();
    UserData* ud = UserData::Instance();
    ud->lastLevelUnlocked_Base = 310;
    PlayerPrefs::SetInt("LastChapterUnlocked", 10);
    PlayerPrefs::SetInt("LastChapterPlayed", 10);
    SagaScreen* screen = OpenMap();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(RunUntil([screen] { return !screen->isLoading && screen->menu; }, 200));
    ud->LEVELS_STAGE = UserData::LevelStage::Ball;
    ud->lastLevelUnlocked_Ball = 711;
    screen->OnNextLevelTransition();
    RunFrames(3);
    EXPECT_EQ(Top(), "UITimedMessage");
    EXPECT_NE(Top(), "LevelPlay");
}

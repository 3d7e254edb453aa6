/*
 * Checks what a tap on a level icon of the saga map leads to: a level prompt, a content offer, a
 * message, the coming-soon window or nothing. The fixture builds a bare screen and a chapter of
 * icons, replaces the offer service with a recorder and sends scripted taps through the engine's
 * frames. Newly opened prompts go into promptLevels and offered products into offers, and the
 * tests read these lists together with the screen's isLoading flag, which is true while the map is
 * held. Progress is set before Chapter is called, because populating gives the icons their looks.
 */
#include <gtest/gtest.h>
#include "SagaFixture.h"
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "engine/Time.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "saga/SagaScreenBase.h"
#include "ui/UIManager.h"
#include "ui/windows/UIInteractiveWindow.h"
#include "ui/windows/UIWindowBase.h"

namespace {
// The base alone, as the map screens share it.
class TapScreen : public SagaScreenBase {};

// Screen pixels of the three icons the fixture lays at x -2.2, 0 and 2.2.
constexpr Vector2 kLeft{360 - 2.2f * 128, 640}, kMiddle{360, 640}, kRight{360 + 2.2f * 128, 640};
}  // namespace

class TapRoadTest : public SagaFixture {
protected:
    void SetUp() override {
        SagaFixture::SetUp();
        screen = GameObject::Create("SagaScreenLogic")->AddComponent<TapScreen>();
        // The hook reads offerResult at the moment of the call, so a test can change the answer
        // between taps. The close callback is kept in offerClose for the test to fire by hand.
        MapServices::showContentOffer = [this](const std::string& product, MapServices::Fn close) {
            offers.push_back(product);
            offerClose = close;
            return offerResult;
        };
        RunFrames(1);
        // A map that is still loading only notes a tap, so the flag is dropped by hand before the
        // first one.
        screen->isLoading = false;
    }

    // Icons for the levels, their looks as population gives them.
    void Chapter(const std::vector<int>& levels) {
        list = MakeChapter(levels, nullptr, 2.2f, -2.2f);
        list->PopulateLevelList(false);
    }
    // Counts a prompt just once: a LevelPlay window is recorded when it differs from the one held
    // in prompt, so a further tap with the same window open adds nothing to promptLevels. The
    // level is read from LevelManager::currentLevelIndex after four frames.
    void Tap(Vector2 at) {
        ScriptedPointer::Tap(at);
        RunFrames(4);
        if (UIInteractiveWindow* w = Prompt(); w && w != prompt.get()) {
            promptLevels.push_back(LevelManager::currentLevelIndex);
            prompt = w;
        }
    }
    // The level prompt, when it is the open window.
    static UIInteractiveWindow* Prompt() {
        UIWindowBase* w = UIManager::Instance()->GetCurrentWindow();
        return w && w->ClassName() == "LevelPlay" ? dynamic_cast<UIInteractiveWindow*>(w) : nullptr;
    }
    void ClosePrompt() {
        if (UIInteractiveWindow* w = prompt.get()) w->Close();
        RunFrames(2);
    }
    static bool MessageShown() {
        UIWindowBase* w = UIManager::Instance()->GetCurrentWindow();
        return w && w->ClassName() == "UITimedMessage";
    }

    TapScreen* screen = nullptr;
    LevelList* list = nullptr;
    std::vector<int> promptLevels;
    std::vector<std::string> offers;
    Ref<UIInteractiveWindow> prompt;
    MapServices::Fn offerClose;
    MapServices::Offer offerResult = MapServices::Offer::Opened;
};

TEST_F(TapRoadTest, OpenLevelOpensItsPromptAndHoldsTheMap) {
    SetProgress(3);
    Chapter({1, 2, 3});
    Tap(kMiddle);
    ASSERT_EQ(promptLevels, std::vector<int>{2});
    EXPECT_EQ(LevelManager::currentLevelIndex, 2);
    EXPECT_TRUE(screen->isLoading);
    screen->tap = false;
    Tap({4, 4});   // held: the click is only noted
    EXPECT_EQ(promptLevels.size(), 1u);
    EXPECT_TRUE(screen->tap);
    prompt->OnDefaultButton.Invoke();   // Play
    EXPECT_EQ(PlayerPrefs::GetString("LastSagaType"), "TapScreen");
    ClosePrompt();
    EXPECT_FALSE(screen->isLoading);
}

TEST_F(TapRoadTest, LockedLevelsAndEmptyGroundOpenNothing) {
    SetProgress(1);
    Chapter({1, 2, 3});
    Tap(kRight);
    Tap({360, 200});
    EXPECT_TRUE(promptLevels.empty());
    EXPECT_FALSE(screen->isLoading);
}

TEST_F(TapRoadTest, LevelWhoseFileDoesNotLoadIsNotOffered) {
    screen->levelType = LevelManager::LevelTypes::TSY;   // no such level files
    SetProgress(3);
    Chapter({1, 2, 3});
    Tap(kMiddle);
    EXPECT_TRUE(promptLevels.empty());
    EXPECT_FALSE(screen->isLoading);
    EXPECT_TRUE(Debug::Contains("level 2 could not be loaded"));
}

TEST_F(TapRoadTest, FirstHiddenLevelOpensComingSoon) {
    SetProgress(20);
    UserData::Instance()->SetFirstHiddenLevel(20);
    Chapter({18, 19, 20});
    IconOf(list, 20)->gameObject()->SetActive(true);   // as the unlock walk leaves it
    RunFrames(1);
    Tap(kRight);
    RunFrames(2);
    EXPECT_TRUE(promptLevels.empty());
    ASSERT_TRUE(UIManager::Instance()->HasActiveWindow());
    EXPECT_EQ(UIManager::Instance()->GetCurrentWindow()->ClassName(), "ComingSoonLevels");
}

TEST_F(TapRoadTest, SecondSagaBeforeItIsOwnedOffersIt) {
    UserData::Instance()->LEVELS_STAGE = UserData::LevelStage::Ball;
    // Progress 312 opens 311 and 312 and leaves 313 locked, so the three icons cover both the
    // gated and the locked case.
    SetProgress(310, 312);
    Chapter({311, 312, 313});
    Tap(kLeft);
    ASSERT_EQ(offers, std::vector<std::string>{"ballPackage"});
    EXPECT_TRUE(screen->isLoading);
    // The map stays held until the offer's close callback runs; no frame passes between this call
    // and the check.
    offerClose();
    EXPECT_FALSE(screen->isLoading);

    Tap(kRight);   // locked: no offer
    EXPECT_EQ(offers.size(), 1u);

    // An offer that opens no window leaves the map free.
    offerResult = MapServices::Offer::NothingOpened;
    Tap(kMiddle);
    EXPECT_EQ(offers.size(), 2u);
    EXPECT_FALSE(screen->isLoading);

    // No promotion at all: the failure message, and still a free map.
    offerResult = MapServices::Offer::NoPromotion;
    Tap(kMiddle);
    EXPECT_FALSE(screen->isLoading);
    EXPECT_EQ(offers.size(), 3u);
    EXPECT_TRUE(MessageShown());
    EXPECT_TRUE(promptLevels.empty());
    // An open window keeps taps off the icons, so the message has to be gone before the next tap
    // can reach level 312.
    RunSeconds(3.5);   // the message closes by itself

    UserData::Instance()->ballWasUnlocked = true;
    Tap(kMiddle);
    EXPECT_EQ(promptLevels, std::vector<int>{312});
}

TEST_F(TapRoadTest, EndlessFirstLevelIsGated) {
    UserData* ud = UserData::Instance();
    ud->LEVELS_STAGE = UserData::LevelStage::EndlessSaga;
    ud->lastLevelUnlocked_EndlessSaga = 2;
    Chapter({1, 2, 3});
    Tap(kLeft);
    EXPECT_EQ(offers, std::vector<std::string>{"endlessPackage"});
    // Without this callback the map would stay held and the next tap would only be noted.
    offerClose();
    Tap(kMiddle);   // other endless levels are not gated here
    EXPECT_EQ(promptLevels, std::vector<int>{2});
}

TEST_F(TapRoadTest, BeyondTheLastLevelShowsTheEnd) {
    SetProgress(310, 710);
    UserData::Instance()->ballWasUnlocked = true;
    Chapter({709, 710, 711});
    LevelIcon* past = IconOf(list, 711);
    past->gameObject()->SetActive(true);
    // Forced visible and unlocked, so that the tap gets past the lock and meets the end of the
    // levels, 710 being the highest one reached.
    past->isLocked = false;
    Tap(kRight);
    EXPECT_TRUE(promptLevels.empty());
    EXPECT_TRUE(MessageShown());
    EXPECT_FALSE(screen->isLoading);
}

TEST_F(TapRoadTest, InterfaceInFrontAndOpenWindowsKeepTapsOff) {
    SetProgress(3);
    Chapter({1, 2, 3});
    GameObject* bar = GameObject::Create("Bar");
    bar->layer = LayerMask::NameToLayer("UI");
    bar->transform()->localPosition = {0, 0, -5};
    // A unit box at the origin covers the middle icon, which lies at x 0.
    bar->AddComponent<BoxCollider2D>()->size = {1, 1};
    Tap(kMiddle);
    EXPECT_TRUE(promptLevels.empty());
    // With the bar gone, the window alone has to stop the second tap.
    bar->SetActive(false);

    ASSERT_TRUE(UIManager::Instance()->CreateWindowByName("MessageBoxOK"));
    RunFrames(2);
    Tap(kLeft);
    EXPECT_TRUE(promptLevels.empty());
}

TEST_F(TapRoadTest, PressLookFollowsTheFinger) {
    SetProgress(3);
    Chapter({1, 2, 3});
    ScriptedPointer::Press(kMiddle);
    RunFrames(3);
    LevelIcon* icon = IconOf(list, 2);
    EXPECT_TRUE(icon->down);
    EXPECT_EQ(screen->currentIcon.get(), icon);
    ScriptedPointer::Release({360, 100});   // lifted elsewhere: no click
    RunFrames(3);
    EXPECT_FALSE(icon->down);
    EXPECT_TRUE(promptLevels.empty());
}

TEST_F(TapRoadTest, AnniversarySwitchIsGuardedFor200Seconds) {
    screen->SwitchAnniversarySaga();
    EXPECT_FALSE(screen->sagaEnabled);
    RunSeconds(199);
    screen->SwitchAnniversarySaga();
    EXPECT_FALSE(screen->sagaEnabled);
    // 199 s lies inside the guard and 200.1 s outside it. The refused call at 199 s does not
    // restart the guard, or the last call would be refused too.
    RunSeconds(1.1);
    screen->SwitchAnniversarySaga();
    EXPECT_TRUE(screen->sagaEnabled);
}

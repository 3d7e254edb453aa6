#pragma once
#include <string>
#include "app/player/UserData.h"
#include "app/startup/GameSetup.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/MainController.h"
#include "app/text/Locale.h"
#include "common/GameHarness.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/render/TextMesh.h"
#include "saga/MapServices.h"
#include "saga/SagaScreen.h"
#include "store/FillPie.h"
#include "store/SpinWheelStage2.h"
#include "store/WheelSpin.h"
#include "ui/UIManager.h"
#include "ui/windows/UIWindowBase.h"

// The game booted headless with the map scene; the wheel opened by the map or directly.
class WheelFixture : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        Boot();
        UserData::Instance()->Load(UserData::LOCAL_SAVE_FILE);   // a first run: defaults, saved from now on
    }
    void Boot() {
        RegisterGameContent();
        MapServices::Clear();
        GlobalVars::Reset();
        Locale::LoadLocale("en_US");
        MainController::LoadConfigFile();
        SpinWheelStage2::wheelMode = SpinWheelStage2::WheelModeDefault;
        SpinWheelStage2::autoshowTimer = 0;
    }
    // What a relaunch sees: the save file read back.
    void Relaunch() {
        Reboot();
        Boot();
        ASSERT_TRUE(UserData::Instance()->Load(UserData::LOCAL_SAVE_FILE));
    }
    static std::string Top() {
        UIWindowBase* w = UIManager::Instance()->GetCurrentWindow();
        return w ? w->ClassName() : std::string();
    }
    static SpinWheelStage2* Wheel() { return dynamic_cast<SpinWheelStage2*>(UIManager::Instance()->GetCurrentWindow()); }

    // A player past the wheel's activation level on an idle map.
    SagaScreen* OpenMap(int level = 15) {
        for (const std::string* k : {&SagaScreen::FREE_POWERUPS_GIVEN, &SagaScreen::FREE_ALOT_DUST_GIVEN,
                                     &SagaScreen::FREE_THIRD_PANEL_GIVEN, &SagaScreen::FREE_FOURTH_PANEL_GIVEN})
            PlayerPrefs::SetInt(*k, 1);
        UserData* ud = UserData::Instance();
        ud->lastLevelUnlocked_Base = level;
        ud->store_tutorial1 = true;
        ud->tsy_tutorial = true;
        PlayerPrefs::SetInt("LastChapterUnlocked", 0);
        PlayerPrefs::SetInt("LastChapterPlayed", 0);
        SceneManager::LoadScene(GlobalVars::SAGA_SCENE);
        RunFrames(1);
        return Engine::FindObjectOfType<SagaScreen>();
    }

    // Flings the open wheel clockwise or counter-clockwise as a fast drag would.
    static void Fling(WheelSpin* w, float speed = 900) {
        w->OnBeginDrag({0, 0});
        w->turningSpeed = speed;
        w->OnEndDrag({0, 0});
    }
    // Runs until the wheel has come to rest after its spin (the window locks again).
    bool RunUntilRest(SpinWheelStage2* s, int maxFrames = 1200) {
        Ref<SpinWheelStage2> ref(s);
        return RunUntil([ref] { return !ref || ref->_isLocked == 1; }, maxFrames);
    }
    // Opens the wheel with streak day `day` due.
    SpinWheelStage2* OpenOnDay(int day) {
        UserData* ud = UserData::Instance();
        if (day <= 1) {
            ud->lastLoginPerDay = 0;
            ud->continousDaysLoggedIn = 0;
        } else {
            ud->lastLoginPerDay = (Clock::Now() - TimeSpan::FromDays(day - 1)).ticks;
            ud->continousDaysLoggedIn = day - 1;
        }
        UIManager::Instance()->ShowDailySpin(2, nullptr, nullptr);
        RunFrames(2);
        return Wheel();
    }
    static FillPie* Slice(WheelSpin* w, int oneBased) {
        return w->transform()->GetChild(oneBased - 1)->gameObject()->GetComponent<FillPie>();
    }
};

/*
 * Boots the whole game for a test and offers helpers to open the map scene, read the top window,
 * and press or close it. Setup runs the harness first, then registers content, clears the map
 * services and resets the globals; teardown clears the services before the harness goes down. The
 * window helpers ask the manager afresh on each call, so they hold no pointer from one frame to
 * the next.
 */
#pragma once
#include <string>
#include "app/player/UserData.h"
#include "app/startup/GameSetup.h"
#include "app/startup/GlobalVars.h"
#include "app/text/Locale.h"
#include "common/GameHarness.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "saga/MapServices.h"
#include "saga/SagaScreen.h"
#include "ui/UIManager.h"
#include "ui/windows/UIInteractiveWindow.h"
#include "ui/windows/UIWindowBase.h"

// The whole game booted headless; the map scene is opened through its own scene load.
class Saga2Fixture : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        RegisterGameContent();
        MapServices::Clear();
        GlobalVars::Reset();
        Locale::LoadLocale("en_US");
    }
    void TearDown() override {
        MapServices::Clear();
        GameHarness::TearDown();
    }

    static UIManager* Windows() { return UIManager::Instance(); }
    // With no window open this gives an empty string, so comparing it with a class name simply
    // fails.
    static std::string Top() {
        UIWindowBase* w = Windows()->GetCurrentWindow();
        return w ? w->ClassName() : std::string();
    }
    // Runs until the top window is of the class (false after maxFrames).
    bool RunUntilTop(const std::string& cls, int maxFrames = 900) {
        return RunUntil([cls] { return Top() == cls; }, maxFrames);
    }
    static void PressDefault() {
        if (auto* w = dynamic_cast<UIInteractiveWindow*>(Windows()->GetCurrentWindow())) w->OnDefaultButtonPressed();
    }
    static void CloseTop() {
        if (auto* w = dynamic_cast<UIWindow*>(Windows()->GetCurrentWindow())) w->StartClosing();
    }

    // The lookup comes one frame after the load and may give null, so callers check the result.
    SagaScreen* OpenMap() {
        SceneManager::LoadScene(GlobalVars::SAGA_SCENE);
        RunFrames(1);
        return Engine::FindObjectOfType<SagaScreen>();
    }

    // The gift panels already given: the return opens the prompt only.
    static void GiftsGiven() {
        for (const std::string* k : {&SagaScreen::FREE_POWERUPS_GIVEN, &SagaScreen::FREE_ALOT_DUST_GIVEN,
                                     &SagaScreen::FREE_THIRD_PANEL_GIVEN, &SagaScreen::FREE_FOURTH_PANEL_GIVEN})
            PlayerPrefs::SetInt(*k, 1);
    }
};

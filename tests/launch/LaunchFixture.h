#pragma once
#include <string>
#include "app/startup/GameSetup.h"
#include "app/startup/Intro.h"
#include "app/startup/MainController.h"
#include "app/overlay/CloudSpawn.h"
#include "common/GameHarness.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "ui/UIManager.h"
#include "ui/menus/MainMenu.h"

// Launches the game headless into the intro scene, as the play command does.
class LaunchFixture : public GameHarness {
protected:
    static constexpr double kFrame = 1.0 / 30.0;

    void SetUp() override {
        RegisterGameContent();
        GameHarness::SetUp();
        ScriptedPointer::Clear();
        SceneManager::LoadScene("intro");
    }

    void Launch() { SceneManager::LoadScene("intro"); }

    static Intro* intro() { return Engine::FindObjectOfType<Intro>(); }
    static MainMenu* menu() { return Engine::FindObjectOfType<MainMenu>(); }
    static CloudSpawn* overlay() { return MainController::LoadingOverlay(); }
    template <class T> static T* window() { return Engine::FindObjectOfType<T>(); }

    // Runs until the logo sequence has started; the game time it started at.
    double RunToLogoStart() {
        EXPECT_TRUE(RunUntil([] { return intro() && intro()->sequenceStarted(); }, 600));
        return Time::time;
    }
    // Runs until the title menu is open and settled.
    void RunToTitleMenu() {
        EXPECT_TRUE(RunUntil([] { return menu() != nullptr; }, 600));
        RunSeconds(0.5);
    }
    // Runs until the named scene is the active one; the game time of the frame it loaded in.
    double RunToScene(const std::string& name, int maxFrames = 600) {
        EXPECT_TRUE(RunUntil([&] { return SceneManager::ActiveSceneName() == name; }, maxFrames)) << name;
        return Time::time;
    }

    // A tap on an object's position, and the frames its press needs to arrive.
    void TapOn(GameObject* go) {
        ASSERT_NE(go, nullptr);
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        Vector3 s = cam->WorldToScreenPoint(go->transform()->position());
        ScriptedPointer::Tap({s.x, s.y});
        RunFrames(4);
    }
    void PressBack() {
        ScriptedPointer::KeyPress(KeyCode::Escape);
        RunFrames(3);
    }
};

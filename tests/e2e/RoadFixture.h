#pragma once
#include <string>
#include <vector>
#include "app/player/UserData.h"
#include "app/startup/GameSetup.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/LevelManager.h"
#include "common/GameHarness.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "play/AutoPlayer.h"
#include "play/ConnectGame.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
#include "saga/MapServices.h"
#include "saga/SagaMenu.h"
#include "saga/Levels.h"
#include "saga/SagaScreen.h"
#include "ui/UIManager.h"
#include "ui/menus/MainMenu.h"
#include "ui/buttons/UIButton.h"
#include "ui/buttons/UITextButton.h"
#include "ui/windows/UIInteractiveWindow.h"
#include "ui/windows/UIWindowBase.h"

// The game as a player meets it: launched headless into the intro scene, driven only by
// scripted taps and the bot's chains. Every wait has a frame limit so a hang fails fast.
class RoadFixture : public GameHarness {
protected:
    void SetUp() override {
        RegisterGameContent();
        GameHarness::SetUp();
        ScriptedPointer::Clear();
        SceneManager::LoadScene("intro");
    }
    void TearDown() override {
        ScriptedPointer::Clear();
        GameHarness::TearDown();
    }

    // Quits (the quit step runs) and launches again on the same data folder.
    void Relaunch() {
        ScriptedPointer::Clear();
        Engine::Shutdown();
        // A new process starts with the game's globals fresh.
        GlobalVars::Reset();
        MapServices::Clear();
        Reboot();
        SceneManager::LoadScene("intro");
    }

    static std::string Top() { return AutoPlayer::TopWindow(); }
    static std::string Scene() { return SceneManager::ActiveSceneName(); }

    bool WaitForScene(const std::string& name, int maxFrames = 900) {
        return RunUntil([&] { return Scene() == name; }, maxFrames);
    }
    bool WaitForWindow(const std::string& name, int maxFrames = 900) {
        return RunUntil([&] { return Top() == name; }, maxFrames);
    }

    void TapAt(const Vector3& world) {
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        Vector3 s = cam->WorldToScreenPoint(world);
        ScriptedPointer::Tap({s.x, s.y});
        RunFrames(4);
    }
    void TapOn(GameObject* go) {
        ASSERT_NE(go, nullptr);
        TapAt(go->transform()->position());
    }
    // A tap on the top window's default button (Play on the prompt, Continue on the results).
    void TapDefaultButton() {
        // Windows take no taps while they open.
        RunSeconds(1.0);
        auto* w = dynamic_cast<UIInteractiveWindow*>(UIManager::Instance()->GetCurrentWindow());
        ASSERT_NE(w, nullptr) << Top();
        ASSERT_TRUE(w->defaultButton) << Top();
        TapOn(w->defaultButton->gameObject());
    }

    // A tap on a window's button once the window has opened.
    // False (and no tap) when the window closed by itself meanwhile.
    bool TapButton(GameObject* button) {
        Ref<GameObject> ref(button);
        RunSeconds(1.0);
        if (!ref) return false;
        TapOn(ref.get());
        return true;
    }
    // Closes whatever opens on top before the named window comes up (a reward, an offer) as a
    // player would: its default button, else the back key. False when it never comes up.
    bool DismissUntil(const std::string& name, int maxFrames = 900) {
        // The map's button bar stays open under everything; timed messages close by themselves.
        auto passive = [](const std::string& top) { return top.empty() || top == "SagaMenu" || top == "UITimedMessage"; };
        for (int tries = 0; tries < 8; ++tries) {
            if (!RunUntil([&] { return Top() == name || !passive(Top()); }, maxFrames)) return false;
            if (Top() == name) return true;
            auto* w = dynamic_cast<UIInteractiveWindow*>(UIManager::Instance()->GetCurrentWindow());
            if (w && w->defaultButton && w->defaultButton->gameObject()->activeInHierarchy()) {
                TapButton(w->defaultButton->gameObject());
            } else {
                RunSeconds(1.0);
                ScriptedPointer::KeyPress(KeyCode::Escape);
                RunFrames(3);
            }
        }
        return Top() == name;
    }

    // Launch to the title menu, Play, and the map at rest.
    SagaScreen* LaunchToMap() {
        EXPECT_TRUE(RunUntil([] { return Engine::FindObjectOfType<MainMenu>() != nullptr; }, 900)) << "no title menu";
        RunSeconds(0.5);
        MainMenu* menu = Engine::FindObjectOfType<MainMenu>();
        if (!menu || !menu->buttonPlay) return nullptr;
        TapOn(menu->buttonPlay->gameObject());
        EXPECT_TRUE(WaitForScene("saga")) << "Play did not open the map";
        return WaitForMap();
    }
    SagaScreen* WaitForMap() {
        SagaScreen* screen = nullptr;
        EXPECT_TRUE(RunUntil(
            [&] {
                screen = Scene() == "saga" ? Engine::FindObjectOfType<SagaScreen>() : nullptr;
                return screen && !screen->isLoading;
            },
            900))
            << "the map did not come to rest";
        return screen;
    }

    // A returning player who has reached `lastLevel`, launched again onto the map: the opening
    // gifts and the store's first tour behind them, today's wheel already spun unless asked
    // otherwise. Whatever opens by itself on the map is left for the caller.
    SagaScreen* LaunchAsPlayer(int lastLevel, bool wheelSpunToday = true) {
        if (!LaunchToMap()) return nullptr;
        for (const std::string* k : {&SagaScreen::FREE_POWERUPS_GIVEN, &SagaScreen::FREE_ALOT_DUST_GIVEN,
                                     &SagaScreen::FREE_THIRD_PANEL_GIVEN, &SagaScreen::FREE_FOURTH_PANEL_GIVEN})
            PlayerPrefs::SetInt(*k, 1);
        UserData* ud = UserData::Instance();
        ud->lastLevelUnlocked_Base = lastLevel;
        ud->store_tutorial1 = true;
        ud->tsy_tutorial = true;
        if (wheelSpunToday) {
            ud->lastLoginPerDay = Clock::Now().ticks;
            ud->continousDaysLoggedIn = 1;
        }
        ud->SaveToDisk();
        PlayerPrefs::Save();
        Relaunch();
        return LaunchToMap();
    }
    // The map's button bar on top, everything that opened by itself closed.
    // The map's button bar on top and taking taps: whatever opened by itself closed (a level's
    // prompt by its X, so the level is not started), the map's unlock or chapter opening over.
    SagaMenu* BarOnTop() {
        auto idle = [] { return Top() == "SagaMenu" && !GlobalVars::unlockNextLevelAnim; };
        for (int tries = 0; tries < 12 && !idle(); ++tries) {
            if (!RunUntil([&] { return idle() || (Top() != "SagaMenu" && Top() != "UITimedMessage" && !Top().empty()); }, 900))
                break;
            if (idle()) {
                // The end of the map's walk opens the next level's prompt a moment later.
                RunSeconds(2.0);
                if (idle()) break;
                continue;
            }
            RunSeconds(1.0);   // windows take no taps while they open
            if (Top() == "SagaMenu" || Top() == "UITimedMessage" || Top().empty()) continue;
            auto* w = dynamic_cast<UIInteractiveWindow*>(UIManager::Instance()->GetCurrentWindow());
            if (!w) continue;
            UIButton* b = Top() == "LevelPlay" ? w->closeButton.get() : w->defaultButton.get();
            if (b && b->gameObject()->activeInHierarchy()) {
                TapOn(b->gameObject());
            } else {
                ScriptedPointer::KeyPress(KeyCode::Escape);
                RunFrames(3);
            }
        }
        EXPECT_TRUE(idle()) << "the map's bar is not taking taps (top window: " << Top() << ")";
        EXPECT_EQ(Scene(), "saga");
        return Engine::FindObjectOfType<SagaMenu>();
    }

    // A press on the screen point, a move through each next one a frame apart, a release.
    void Stroke(const std::vector<Vector2>& points) {
        if (points.empty()) return;
        ScriptedPointer::Press(points[0]);
        for (size_t i = 1; i < points.size(); ++i) {
            ScriptedPointer::NextFrame();
            ScriptedPointer::MoveTo(points[i]);
        }
        ScriptedPointer::NextFrame();
        ScriptedPointer::Release();
        RunFrames(static_cast<int>(points.size()) + 3);
    }
    static Vector2 ScreenOf(const Vector3& world) {
        Camera* cam = Camera::main();
        Vector3 s = cam ? cam->WorldToScreenPoint(world) : Vector3::zero();
        return {s.x, s.y};
    }

    static LevelIcon* Icon(SagaScreenBase* screen, int level) {
        LevelList* list = screen && screen->levels ? screen->levels->GetLevelList() : nullptr;
        if (!list) return nullptr;
        for (int i = 0; i < list->IconCount(); ++i)
            if (list->IconAt(i)->levelNum == level) return list->IconAt(i);
        return nullptr;
    }

    // A tap on a level's icon, and its prompt open.
    bool OpenPrompt(SagaScreenBase* screen, int level) {
        // A new player's first visit plays the chapter opening and its gift panels, then the
        // prompt of the level to play opens by itself.
        if (DismissUntil("LevelPlay", 300) && LevelManager::currentLevelIndex == level) {
            RunSeconds(1.0);   // let it finish opening
            if (Top() == "LevelPlay") return true;
        }
        LevelIcon* icon = Icon(screen, level);
        EXPECT_NE(icon, nullptr) << "no icon for level " << level;
        if (!icon) return false;
        TapOn(icon->gameObject());
        bool ok = WaitForWindow("LevelPlay", 120) && LevelManager::currentLevelIndex == level;
        EXPECT_TRUE(ok) << "tapping level " << level << " left the top window " << Top() << " on level "
                        << LevelManager::currentLevelIndex;
        return ok;
    }

    // From the prompt: Play, and the board ready for the first chain.
    ConnectGame* PlayFromPrompt() {
        TapDefaultButton();
        EXPECT_TRUE(WaitForScene("mixedScene")) << "Play did not open the board";
        EXPECT_TRUE(AutoPlayer::WaitForTurn(1800)) << "the board never took input";
        return AutoPlayer::Game();
    }

    AutoPlayer bot{7};
};

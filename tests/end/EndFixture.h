#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "app/input/UIInputManager.h"
#include "app/player/UserData.h"
#include "app/startup/GameSetup.h"
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "board/level/LevelData.h"
#include "common/GameHarness.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "play/ConnectGame.h"
#include "play/PlayContent.h"
#include "play/PowerupManager.h"
#include "ui/UIManager.h"
#include "ui/windows/UIWindowBase.h"

// Stands in for a scene controller where no board runs: rebuilds the pointer events.
class EndInputPump : public Behaviour {
public:
    void LateUpdate() override { UIInputManager::UpdateInput(); }
};

// A level file of plain tiles in every cell; props are extra property lines.
inline std::string EndLevelXml(const std::string& props, int rows = 5, int cols = 5, const std::string& tileCode = "1") {
    std::string w = std::to_string(cols), h = std::to_string(rows);
    auto layer = [&](const char* name, const std::string& code) {
        std::string csv;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) csv += code + ((r == rows - 1 && c == cols - 1) ? "" : ",");
            csv += "\n";
        }
        return std::string(" <layer name=\"") + name + "\" width=\"" + w + "\" height=\"" + h +
               "\"><data encoding=\"csv\">\n" + csv + "</data></layer>\n";
    };
    std::string rule;
    for (int c = 0; c < cols; ++c) rule += (c ? "|" : "") + std::string("O.R.P.G.B");
    return "<?xml version=\"1.0\"?>\n<map width=\"" + w + "\" height=\"" + h + "\">\n <properties>\n" +
           "  <property name=\"TileSpawnRule\" value=\"" + rule + "\"/>\n" + props + " </properties>\n" +
           layer("Slots", "18") + layer("Tiles", tileCode) + layer("Specials", "0") + "</map>\n";
}

inline std::string Prop(const std::string& name, const std::string& value) {
    return "  <property name=\"" + name + "\" value=\"" + value + "\"/>\n";
}

// A booted game with all its content, a loaded (empty) save file, a main camera for the
// dialogs' hit tests and the window manager.
class EndFixture : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        RegisterGameContent();
        Boot();
    }

    // What every boot needs: the texts, the save file read and the window manager.
    void Boot() {
        Locale::LoadLocale("en_US");
        UserData::Instance()->Load(UserData::LOCAL_SAVE_FILE);
        ui = UIManager::Instance();
    }

    // Where no board scene runs: a main camera (size 5) and the pointer events.
    void DialogScene() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->localPosition = {0, 0, -100};
        cam->AddComponent<Camera>()->orthographicSize = 5;
        GameObject::Create("Pump")->AddComponent<EndInputPump>();
    }

    // The level the dialogs (and a board) will read, as the map leaves it.
    std::shared_ptr<LevelData> UseLevel(const std::string& props, int index, int rows = 5, int cols = 5,
                                        const std::string& tileCode = "1") {
        auto level = std::make_shared<LevelData>();
        EXPECT_TRUE(level->LoadFromText("end-test-level", EndLevelXml(props, rows, cols, tileCode), true)) << level->loadError;
        LevelManager::currentLevelIndex = index;
        LevelManager::currentLevelData = level;
        return level;
    }

    // The level scene of the current level, played until the first spawn hands over.
    ConnectGame* StartBoard() {
        PlayContent::BuildLevelScene();
        return WaitForBoard();
    }
    // The level scene's controller once its first spawn has handed over.
    ConnectGame* WaitForBoard() {
        RunUntil([] { return GameObject::Find("Board") != nullptr; }, 300);
        GameObject* go = GameObject::Find("Board");
        ConnectGame* game = go ? go->GetComponent<ConnectGame>() : nullptr;
        EXPECT_TRUE(game);
        if (!game) return nullptr;
        Ref<ConnectGame> g(game);
        EXPECT_TRUE(RunUntil([&] { return g && !g->isLoading && !g->userInputBlocked && !ui->HasActiveWindow(); }, 900));
        return g.get();
    }

    std::string TopWindow() const {
        UIWindowBase* w = ui->GetCurrentWindow();
        return w ? w->ClassName() : "";
    }
    template <class T>
    T* Top() const {
        return dynamic_cast<T*>(ui->GetCurrentWindow());
    }
    // Frames until the named window is on top (the round messages close by themselves).
    bool WaitForWindow(const std::string& className, int maxFrames = 600) {
        return RunUntil([&] { return TopWindow() == className; }, maxFrames);
    }

    static Vector2 ScreenOf(Component* c) {
        Camera* cam = Camera::main();
        Vector3 s = cam ? cam->WorldToScreenPoint(c->transform()->position()) : Vector3{};
        return {s.x, s.y};
    }
    void Tap(Component* c) {
        ScriptedPointer::Tap(ScreenOf(c));
        RunFrames(4);
    }
    void BackKey() {
        ScriptedPointer::KeyPress(KeyCode::Escape);
        RunFrames(3);
    }

    UIManager* ui = nullptr;
};

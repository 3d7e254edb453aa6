#pragma once
#include <string>
#include <vector>
#include "app/input/UIInputManager.h"
#include "common/GameHarness.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/UIManager.h"
#include "ui/WindowTemplates.h"
#include "ui/windows/UIWindowBase.h"

// Stands in for a scene controller: rebuilds the pointer events in its late step.
class InputPump : public Behaviour {
public:
    void LateUpdate() override { UIInputManager::UpdateInput(); }
};

// A booted game with the window templates, a main camera (size 5, as the gallery) and the
// window manager.
class UiFixture : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        RegisterWindowTemplates();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->localPosition = {0, 0, -100};
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
        GameObject::Create("Pump")->AddComponent<InputPump>();
        ui = UIManager::Instance();
    }

    Vector2 ScreenOf(GameObject* go) const {
        Vector3 s = camera->WorldToScreenPoint(go->transform()->position());
        return {s.x, s.y};
    }
    Vector2 ScreenOf(Component* c) const { return ScreenOf(c->gameObject()); }

    // A press and release on the object, then frames for the events to reach the windows.
    void Tap(Component* c) {
        ScriptedPointer::Tap(ScreenOf(c));
        RunFrames(4);
    }
    void BackKey() {
        ScriptedPointer::KeyPress(KeyCode::Escape);
        RunFrames(3);
    }

    int StackCount() const {
        int n = 0;
        for (auto& w : ui->windowsStack) n += static_cast<bool>(w);
        return n;
    }

    Camera* camera = nullptr;
    UIManager* ui = nullptr;
};

// Records the order in which actions ran.
struct ActionLog {
    std::vector<std::string> entries;
    std::function<void()> Record(const std::string& what) {
        return [this, what] { entries.push_back(what); };
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& e : entries) n += e == what;
        return n;
    }
};

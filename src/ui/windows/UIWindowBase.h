#pragma once
#include <string>
#include "engine/Component.h"
#include "ui/ActionList.h"

// Root behaviour of every window: registers the window with the window manager when it is
// created and closes it. A window runs exactly one action, once, when it closes: whatever
// OnWindowClosed holds at that moment.
class UIWindowBase : public Behaviour {
public:
    // The sorting layer windows and the pause backdrop draw on: above everything of a scene
    // that the same camera draws, whatever sorting orders the scene uses.
    static constexpr const char* kSortingLayer = "Windows";
    // Puts the object's tree on the windows' layer as one piece, ranked by its own z.
    static void DrawAsWindow(class GameObject* go);

    // The close action; openers add to it, some operations replace it.
    ActionList OnWindowClosed;
    // True while this window is the manager's current window: only then does it react to the
    // back key and its buttons.
    bool onTop = false;

    UIWindowBase() = default;
    UIWindowBase(const UIWindowBase&) = delete;

    // Creation step: registers the window.
    void Awake() override;
    virtual void Show();
    // Unregisters, runs the close action and destroys the window. Runs once; later calls do
    // nothing.
    virtual void Close();

    // The window's class name, which is also its template's name.
    std::string ClassName() const;
    bool IsClosed() const { return closed_; }

protected:
    // Marks the window closed; false when it already was.
    bool BeginClose();

private:
    bool closed_ = false;
};

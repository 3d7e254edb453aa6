#pragma once
#include <vector>
#include "ui/windows/UIWindow.h"

class GameObject;
class UIButton;
class UIInputEvent;

// A window with buttons: a close button and a default button with their two actions, the
// shared pause backdrop, a dim mask, a staggered reveal of its parts, and the routing of the
// frame's pointer events to its own buttons while it is on top.
class UIInteractiveWindow : public UIWindow {
public:
    Ref<UIButton> closeButton;
    Ref<UIButton> defaultButton;
    // The default action; the default button makes it the close action.
    ActionList OnDefaultButton;
    Ref<UIButton> currentDownButton;
    bool pause_overlay = false;        // this window opened the backdrop and still owns it
    bool use_pause_overlay = true;
    bool close_overlay = true;
    bool open_overlay = true;
    bool close_overlay_on_default = true;
    bool force_close_overlay = false;
    bool slide = true;
    Ref<GameObject> dimMask;
    std::vector<Ref<GameObject>> fadeInObjects;
    bool fadeInObjectsInited = false;

    void Start() override;
    void Update() override;
    void Close() override;
    void ScaleToScreen() override;
    // The base fit, then a little smaller (0.85) when the screen's size changed to one wider
    // than tall: the fit of the notice windows that shrink in landscape.
    void ScaleToScreenSmallerWhenWide();
    void StartClosing() override;
    using UIWindow::StartClosing;

    // The window's own button under the event's point (consuming the event), or none.
    virtual UIButton* GetPressedButton(UIInputEvent* event);
    virtual void OnDefaultButtonPressed();

    void UpdateFadeInObjects();
    // Fits again from scratch (and grows in again when `scale` is set).
    void ForceScale();
    // Stretches the dim mask over the main camera's view.
    void ScaleDimMask();

protected:
    // The pointer routing of one frame (down, drag, up).
    void RouteButtons();
    bool ReleasesBackdrop() const {
        return (use_pause_overlay && pause_overlay && close_overlay) || force_close_overlay;
    }
};

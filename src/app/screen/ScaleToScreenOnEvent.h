#pragma once
#include "app/screen/ScreenSizeListener.h"
#include "engine/Component.h"

// Like ScaleToScreen, but fits when the scene starts and on the screen-size event of its
// rescale level only.
class ScaleToScreenOnEvent : public Behaviour {
public:
    int oldScreenWidth = -1;
    int oldScreenHeight = -1;
    ScreenSizeListener::RescaleLevel rescaleLevel = ScreenSizeListener::RescaleLevel::PRIMARY;

    ScaleToScreenOnEvent() = default;
    ScaleToScreenOnEvent(const ScaleToScreenOnEvent& o)
        : Behaviour(o), oldScreenWidth(o.oldScreenWidth), oldScreenHeight(o.oldScreenHeight), rescaleLevel(o.rescaleLevel) {}
    COMPONENT_CLONE(ScaleToScreenOnEvent)

    void Awake() override;
    void Start() override { Fit(); }
    void OnDestroy() override;
    void Fit();

private:
    int subscription_ = 0;
    ScreenSizeListener::RescaleLevel subscribedLevel_ = ScreenSizeListener::RescaleLevel::PRIMARY;
};

#pragma once
#include "engine/Component.h"

// Shows its object only while the screen is wider than `minimumAspect` (by default: only in
// landscape). It keeps listening while hidden, so it can show itself again.
class HideByAspect : public Behaviour {
public:
    float minimumAspect = 1;

    HideByAspect() = default;
    HideByAspect(const HideByAspect& other) : Behaviour(other), minimumAspect(other.minimumAspect) {}
    COMPONENT_CLONE(HideByAspect)

    void Awake() override;
    void OnDestroy() override;
    void OnScreenSizeChanged(int w, int h);

private:
    int listenerId_ = 0;
};

#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// A white glow that swells over the view while snow begins to fall, then fades out; it
// runs again from the start each time its object is enabled. Expects the children
// "FrontGlows" (the glow sprite) and "Snow" (particle systems).
class WhiteFlash : public Behaviour {
public:
    static constexpr float kGrowTime = 0.9f;
    static constexpr float kBrightenTime = 0.4f;
    static constexpr float kDarkenDelay = 0.9f;
    static constexpr float kDarkenTime = 0.99f;
    static constexpr float kSnowDelay = 0.3f;

    WhiteFlash() = default;
    WhiteFlash(const WhiteFlash&) = default;
    COMPONENT_CLONE(WhiteFlash)

    void OnEnable() override;

private:
    Routine DoFlash();
};

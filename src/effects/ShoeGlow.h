#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// Pulses its colour between the initial one and a copy dimmed by `minValue` (1: no pulse).
class ShoeGlow : public Behaviour {
public:
    float speed = 7;
    float minValue = 1;
    Color targetColor;
    Color initialColor;

    ShoeGlow() = default;
    ShoeGlow(const ShoeGlow&) = default;
    COMPONENT_CLONE(ShoeGlow)

    void Start() override;
    void Update() override;

    // Red, green and blue within 0.025.
    static bool ColorsEqual(const Color& a, const Color& b);

private:
    Color Current() const;
    void Apply(const Color& c);
};

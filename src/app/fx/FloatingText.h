#pragma once
#include <string>
#include "engine/Component.h"
#include "engine/Math.h"

// The pooled score text: rises from a broken tile, pops in, steps its alpha down and goes
// back to its pool.
class FloatingText : public Behaviour {
public:
    float timer = 0;       // seconds of the animation (set on the template)
    Color color;

    FloatingText() = default;
    COMPONENT_CLONE(FloatingText)

    void StartAnim(const std::string& text, const Color& c);

private:
    Routine FadeSteps(Color c, float t);
};

#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// A point light as effect materials read it: where it is (its object), how far it reaches
// and how bright and what colour it shines. The flat renderer draws no lighting itself;
// behaviours hand these values to the materials that use them.
class Light : public Behaviour {
public:
    Color color = Color::white();
    float intensity = 1;
    float range = 10;

    Light() = default;
    Light(const Light&) = default;
    COMPONENT_CLONE(Light)
};

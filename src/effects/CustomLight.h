#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

class Light;

// Feeds a light's place, reach and colour to its object's material each frame
// ("worldSpaceLightPosition", "lightAttenuation", "lightColor").
class CustomLight : public Behaviour {
public:
    Ref<Light> light;

    CustomLight() = default;
    CustomLight(const CustomLight&) = default;
    COMPONENT_CLONE(CustomLight)

    void Update() override;
};

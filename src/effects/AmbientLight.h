#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// Sets the scene's ambient light colour whenever its own colour changes.
class AmbientLight : public Behaviour {
public:
    Color ambientLightColor = Color::white();
    Color _ambientLight = Color(0, 0, 0, 1);

    // The ambient light of the scene, for the looks that read it.
    static inline Color sceneAmbient = Color(0, 0, 0, 1);

    AmbientLight() = default;
    AmbientLight(const AmbientLight&) = default;
    COMPONENT_CLONE(AmbientLight)

    void Update() override;
};

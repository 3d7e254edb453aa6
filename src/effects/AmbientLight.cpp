/*
 * Publishes the component's colour to the shared static only when its squared RGBA difference
 * reaches a tiny threshold.
 */
#include "effects/AmbientLight.h"

void AmbientLight::Update() {
    const Color& a = ambientLightColor;
    const Color& b = _ambientLight;
    float d = (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b) + (a.a - b.a) * (a.a - b.a);
    if (d < 1e-10f) return;
    sceneAmbient = ambientLightColor;
    _ambientLight = ambientLightColor;
}

/*
 * Packs a light's position, range and colour into vectors on the material of this object's
 * renderer, and leaves the material as it was while the light is missing.
 */
#include "effects/CustomLight.h"
#include "engine/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void CustomLight::Update() {
    Light* l = light.get();
    if (!l) return;
    Renderer* r = GetComponent<Renderer>();
    Material* m = r ? r->material() : nullptr;
    if (!m) return;
    const Vector3 p = l->transform()->position();
    m->SetVector("worldSpaceLightPosition", {p.x, p.y, p.z, 0});
    // A light of no range reaches nothing rather than dividing by zero.
    const float inv = l->range != 0 ? 1 / (l->range * l->range) : 0;
    // A range of 10 puts 1 / 100 = 0.01 in the third component.
    m->SetVector("lightAttenuation", {1, 0, inv, 0});
    const float k = l->intensity;
    m->SetVector("lightColor", {l->color.r * k, l->color.g * k, l->color.b * k, 0});
}

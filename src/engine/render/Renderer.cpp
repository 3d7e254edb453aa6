/*
 * Gives renderers their projection to the screen, material access and sorting rank. Without a
 * camera, one unit counts as one pixel and world x and y pass through as screen coordinates.
 */
#include "engine/render/Renderer.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"

float DrawContext::PixelsPerUnit(const Vector3& world) const {
    if (!camera) return 1;
    return camera->PixelsPerUnit(world.z - camera->transform()->position().z);
}

Vector2 DrawContext::ToScreen(const Vector3& world) const {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Material* Renderer::material() {
    if (!sharedMaterial) return nullptr;
    // A copy made by Instantiate shares the material until it asks for its own.
    if (!ownsMaterial_ || sharedMaterial.use_count() > 1) {
        // The use count matters even for an owner: the defaulted copy constructor copies
        // ownsMaterial_ too, so a clone can start with the flag set while both still point at one
        // material.
        sharedMaterial = std::make_shared<Material>(*sharedMaterial);
        ownsMaterial_ = true;
    }
    return sharedMaterial.get();
}

Color Renderer::MaterialTint() const {
    if (!sharedMaterial || !sharedMaterial->HasProperty("_Color")) return Color::white();
    return sharedMaterial->GetColor("_Color");
}

int Renderer::sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(sortingLayerName); }

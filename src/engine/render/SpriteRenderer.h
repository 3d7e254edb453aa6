#pragma once
#include <string>
#include "engine/render/Renderer.h"

// Draws the named sprite at its object's position, scaled by the object's world scale and
// turned with its rotation about z.
class SpriteRenderer : public Renderer {
public:
    std::string sprite;        // empty: draws nothing
    Color color = Color::white();
    bool flipX = false, flipY = false;

    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string spriteName) : sprite(std::move(spriteName)) {}
    COMPONENT_CLONE(SpriteRenderer)

    // The sprite's world size with the object's scale applied (before rotation).
    Vector2 WorldSize() const;
    // A material value that turns the sprite into a swept shine: scale x, y and offset z, w of
    // the shine texture (a band of light across the middle of the texture).
    static constexpr const char* kShineTexture = "_ShineTex_ST";
    static constexpr float kShineBandWidth = 0.2f;
    Bounds bounds() const override;
    void CollectDraw(const DrawContext& ctx, std::vector<DrawItem>& out) const override;

private:
    static bool SweepShine(const Vector4& st, DrawItem& d);
};

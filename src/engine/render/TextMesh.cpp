/*
 * Turns a world-space text into a bounding box and a single draw item. Both start from WorldSize,
 * which scales a measurement at the reference em to the em from EmWorldSize, then place the box by
 * its anchor and swing its middle around the object's position. The two must follow the same
 * steps, or the bounds would part from the drawn text.
 */
#include "engine/render/TextMesh.h"
#include <cmath>
#include "engine/GameObject.h"
#include "engine/render/DrawList.h"

namespace {
// Texts are measured at a fixed em and scaled, so the answer does not depend on the camera.
constexpr float kTextMeshRefEm = 64;
}  // namespace

float TextMesh::NaturalEmWorldSize() const { return characterSize * (fontSize > 0 ? fontSize : 16) * 0.1f; }

float TextMesh::EmWorldSize() const {
    const float em = NaturalEmWorldSize();
    if (maxWidth <= 0 || text.empty()) return em;
    // Width at the natural em, before the object's scale. If it comes to 10 with maxWidth 5, an em
    // of 1.6 shrinks to 0.8.
    const float wide = TextLayout::Measure(font, kTextMeshRefEm, text, lineSpacing).x * em / kTextMeshRefEm;
    return wide > maxWidth ? em * maxWidth / wide : em;
}

Vector2 TextMesh::WorldSize() const {
    constexpr float kRef = kTextMeshRefEm;
    Vector2 px = TextLayout::Measure(font, kRef, text, lineSpacing);
    Vector3 s = transform()->lossyScale();
    float k = EmWorldSize() / kRef;
    return {px.x * k * std::fabs(s.x), px.y * k * std::fabs(s.y)};
}

Bounds TextMesh::bounds() const {
    Vector3 pos = transform()->position();
    Vector2 size = WorldSize();
    Vector2 off = TextLayout::AnchorOffset(anchor, size);
    // Rotation about z turns the box around the anchor point.
    float r = transform()->worldRotationZ() * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    // From the anchor point to the middle of the box: a 4 x 2 box anchored LowerLeft gives (2, 1),
    // which a quarter turn moves to (-1, 2).
    Vector2 mid = off + size / 2;
    Vector2 turned{mid.x * c - mid.y * s, mid.x * s + mid.y * c};
    // Half extents of the upright box around the turned one: 4 x 2 at 90 degrees gives 1 and 2.
    float ex = (std::fabs(c) * size.x + std::fabs(s) * size.y) / 2;
    float ey = (std::fabs(s) * size.x + std::fabs(c) * size.y) / 2;
    Bounds b;
    b.center = {pos.x + turned.x, pos.y + turned.y, pos.z};
    b.extents = {ex, ey, 0};
    return b;
}

void TextMesh::CollectDraw(const DrawContext& ctx, std::vector<DrawItem>& out) const {
    if (text.empty()) return;
    Vector3 pos = transform()->position();
    Vector3 scale = transform()->lossyScale();
    float ppu = ctx.PixelsPerUnit(pos);
    Vector2 size = WorldSize();
    Vector2 off = TextLayout::AnchorOffset(anchor, size);
    float r = transform()->worldRotationZ() * Mathf::Deg2Rad;
    Vector2 mid = off + size / 2;
    Vector2 turned{mid.x * std::cos(r) - mid.y * std::sin(r), mid.x * std::sin(r) + mid.y * std::cos(r)};
    DrawItem d;
    d.kind = DrawKind::Text;
    d.source = Ref<Component>(const_cast<TextMesh*>(this));
    d.objectName = gameObject()->name;
    d.text = text;
    d.font = font;
    // The glyph size follows the vertical scale alone, while the item's width also takes in the
    // horizontal scale.
    d.fontPixels = EmWorldSize() * std::fabs(scale.y) * ppu;
    d.anchor = anchor;
    d.alignment = alignment;
    d.color = color * MaterialTint();
    if (sharedMaterial && sharedMaterial->HasProperty("_OutlineColor")) d.outlineColor = sharedMaterial->GetColor("_OutlineColor");
    d.center = ctx.ToScreen({pos.x + turned.x, pos.y + turned.y, pos.z});
    d.size = size * ppu;
    d.rotation = transform()->worldRotationZ();
    d.z = pos.z;
    out.push_back(std::move(d));
}

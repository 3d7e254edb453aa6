#include "engine/render/SpriteRenderer.h"
#include <algorithm>
#include <cmath>
#include "engine/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteLibrary.h"

namespace {
// Axis-aligned half size of a w x h box turned by degrees.
Vector3 TurnedExtents(Vector2 size, float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    return {(c * size.x + s * size.y) / 2, (s * size.x + c * size.y) / 2, 0};
}
}  // namespace

Vector2 SpriteRenderer::WorldSize() const {
    if (sprite.empty()) return {0, 0};
    Vector2 base = SpriteLibrary::Size(sprite);
    Vector3 s = transform()->lossyScale();
    return {base.x * std::fabs(s.x), base.y * std::fabs(s.y)};
}

Bounds SpriteRenderer::bounds() const {
    Bounds b;
    b.center = transform()->position();
    b.extents = TurnedExtents(WorldSize(), transform()->worldRotationZ());
    return b;
}

void SpriteRenderer::CollectDraw(const DrawContext& ctx, std::vector<DrawItem>& out) const {
    if (sprite.empty()) return;
    Vector3 pos = transform()->position();
    Vector3 scale = transform()->lossyScale();
    DrawItem d;
    d.kind = DrawKind::Sprite;
    d.source = Ref<Component>(const_cast<SpriteRenderer*>(this));
    d.objectName = gameObject()->name;
    d.sprite = sprite;
    if (!SpriteLibrary::Exists(sprite)) {
        d.missingSprite = true;
        SpriteLibrary::ReportMissing(sprite);
    }
    d.color = color * MaterialTint();
    // A material's emissive colour lights the picture up additively.
    if (HasMaterial() && sharedMaterial->HasProperty("_EmissiveColor")) {
        const Vector4 e = sharedMaterial->GetVector("_EmissiveColor");
        d.additive = Color(std::clamp(e.x, 0.0f, 1.0f), std::clamp(e.y, 0.0f, 1.0f), std::clamp(e.z, 0.0f, 1.0f), 1);
    }
    float ppu = ctx.PixelsPerUnit(pos);
    Vector2 ws = WorldSize();
    d.center = ctx.ToScreen(pos);
    d.size = {ws.x * ppu, ws.y * ppu};
    d.rotation = transform()->worldRotationZ();
    d.flipX = flipX != (scale.x < 0);
    d.flipY = flipY != (scale.y < 0);
    d.z = pos.z;
    if (HasMaterial() && sharedMaterial->HasProperty(kShineTexture)) {
        if (!SweepShine(sharedMaterial->GetVector(kShineTexture), d)) return;
    }
    out.push_back(std::move(d));
}

// A material with a shine texture draws the sprite as that texture would show it: a band of
// light a fifth of the box wide, where the texture's middle falls after its scale and offset
// ((0.5 - offset) / scale across the box), kept inside the sprite's box. False when the band
// lies wholly outside.
bool SpriteRenderer::SweepShine(const Vector4& st, DrawItem& d) {
    if (std::fabs(st.x) < 1e-4f) return false;
    const float along = (0.5f - st.z) / st.x;
    if (along < -0.2f || along > 1.2f) return false;
    const Vector2 box = d.size;
    const float left = d.center.x - box.x / 2;
    d.clip = {left, d.center.y - box.y / 2, box.x, box.y};
    d.center.x = left + along * box.x;
    d.size.x = box.x * kShineBandWidth;
    return true;
}

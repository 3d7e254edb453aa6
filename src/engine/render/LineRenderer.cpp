/*
 * Keeps a line's points and records them as one Line item in screen pixels. WorldPoint settles
 * whether points are local or world ones, and both bounds and CollectDraw read them through it.
 */
#include "engine/render/LineRenderer.h"
#include <algorithm>
#include "engine/GameObject.h"
#include "engine/render/DrawList.h"

// A negative count empties the line; shrinking drops points from the end.
void LineRenderer::SetPositionCount(int count) { positions_.resize(std::max(0, count)); }

// An index out of range is ignored, so the count must be set first.
void LineRenderer::SetPosition(int i, const Vector3& p) {
    if (i >= 0 && i < positionCount()) positions_[i] = p;
}

Vector3 LineRenderer::GetPosition(int i) const {
    return i >= 0 && i < positionCount() ? positions_[i] : Vector3{};
}

Vector3 LineRenderer::WorldPoint(int i) const {
    Vector3 p = GetPosition(i);
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
    Bounds b;
    if (positions_.empty()) { b.center = transform()->position(); return b; }
    Vector3 lo = WorldPoint(0), hi = lo;
    for (int i = 1; i < positionCount(); ++i) {
        Vector3 p = WorldPoint(i);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Half the larger width pads each side: widths 1 and 3 add 1.5 in x and y.
    float w = std::max(startWidth, endWidth) / 2;
    b.center = (lo + hi) * 0.5f;
    b.extents = (hi - lo) * 0.5f + Vector3{w, w, 0};
    return b;
}

void LineRenderer::CollectDraw(const DrawContext& ctx, std::vector<DrawItem>& out) const {
    if (positions_.size() < 2) return;
    DrawItem d;
    d.kind = DrawKind::Line;
    d.source = Ref<Component>(const_cast<LineRenderer*>(this));
    d.objectName = gameObject()->name;
    Color tint = MaterialTint();
    d.color = startColor * tint;
    d.endColor = endColor * tint;
    float zSum = 0;
    for (int i = 0; i < positionCount(); ++i) {
        Vector3 w = WorldPoint(i);
        d.points.push_back(ctx.ToScreen(w));
        zSum += w.z;
    }
    Vector3 first = WorldPoint(0);
    // The scale at the first point serves both widths and the size, even when the points differ in
    // depth.
    float ppu = ctx.PixelsPerUnit(first);
    d.startWidth = startWidth * ppu;
    d.endWidth = endWidth * ppu;
    // The item's depth is the mean of its points.
    d.z = zSum / positionCount();
    Bounds b = bounds();
    d.center = ctx.ToScreen(b.center);
    d.size = {b.extents.x * 2 * ppu, b.extents.y * 2 * ppu};
    out.push_back(std::move(d));
}

#pragma once
#include <vector>
#include "engine/render/Renderer.h"

// A strip through points, its width and colour blended from start to end.
class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;   // false: points are in the object's local space
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();

    LineRenderer() = default;
    COMPONENT_CLONE(LineRenderer)

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions_ = points; }
    const std::vector<Vector3>& positions() const { return positions_; }
    // A point in world space.
    Vector3 WorldPoint(int index) const;

    Bounds bounds() const override;
    void CollectDraw(const DrawContext& ctx, std::vector<DrawItem>& out) const override;

private:
    std::vector<Vector3> positions_;
};

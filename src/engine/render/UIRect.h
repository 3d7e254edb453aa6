#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// The rectangle of an interface element, in its object's local units, around the pivot at
// the object's position.
class UIRect : public Component {
public:
    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    UIRect() = default;
    COMPONENT_CLONE(UIRect)

    // Local rectangle: x, y is the lower-left corner relative to the object's position.
    Rect rect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    // The position within the parent (the object's local x and y).
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    void SetSize(Vector2 s) { size = s; }
    // World-space box (scale applied, rotation ignored).
    Bounds WorldBounds() const;
};

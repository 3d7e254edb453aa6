#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// Keeps an object at a screen edge, corner or centre, with an offset in its own scale.
class Anchor : public Behaviour {
public:
    enum class VAlign { Top = 0, Center = 1, Bottom = 2 };
    enum class HAlign { Left = 0, Center = 1, Right = 2 };

    VAlign verticalAlign = VAlign::Top;
    HAlign horizontalAlign = HAlign::Left;
    Vector3 offset;
    bool ignoreScale = false;

    Anchor() = default;
    Anchor(const Anchor&) = default;
    COMPONENT_CLONE(Anchor)

    void Start() override;
    void Update() override;
    void ScreenSizeChanged(int w, int h) { DoAlign(w, h); }
    void DoAlign(int w, int h);
};

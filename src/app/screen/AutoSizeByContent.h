#pragma once
#include "engine/Component.h"

// Sizes its interface rectangle around its active children's rectangles, with a margin
// that grows with the content's height.
class AutoSizeByContent : public Behaviour {
public:
    float extraHorizontal = 0.45f;
    float extraVertical = 0.5f;
    bool dontUpdate = false;

    AutoSizeByContent() = default;
    COMPONENT_CLONE(AutoSizeByContent)

    void Awake() override { Compute(); }
    void Update() override {
        if (!dontUpdate) Compute();
    }
    void Compute();
};

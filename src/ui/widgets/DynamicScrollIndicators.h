#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

class ShoeGlow;
class UIRect;

// Pulses a left and a right arrow of a horizontal list while more content lies that way.
class DynamicScrollIndicators : public Behaviour {
public:
    Ref<ShoeGlow> indicatorLeft, indicatorRight;
    Ref<UIRect> content;   // the list's content, found when the widget starts

    void Start() override;
    void Update() override;
};

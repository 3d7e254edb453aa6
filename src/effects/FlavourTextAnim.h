#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Transform;
class UIRect;
class UIText;

// The banner of the big feedback text: each time it is enabled it unrolls from the left to
// 1.2 times its text's width, stays open, rolls up toward the right and then gives the
// pooled big floating text that holds it back to its pool.
class FlavourTextAnim : public Behaviour {
public:
    Ref<Transform> leftFx;
    Ref<Transform> rightFx;
    Ref<Transform> smokeFx;
    float inBetweenDelay = 2;
    Ref<Transform> dummy;
    float originalW = 0;
    Ref<UIText> text;
    bool started = false;

    FlavourTextAnim() = default;
    COMPONENT_CLONE(FlavourTextAnim)

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void DoAnim();
    Routine IncreaseWidth(float duration, float newWidth);
    Routine DecreaseWidth(float duration, float newWidth, float delay);

private:
    UIRect* Banner() const;
    Vector2 TextSize() const;
    void SetBannerWidth(float w, float anchoredX);
};

#pragma once
#include "engine/Component.h"

// One opacity for every interface element below it (groups multiply).
class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    CanvasGroup() = default;
    COMPONENT_CLONE(CanvasGroup)

    // Product of the enabled groups on the object and its ancestors.
    static float EffectiveAlpha(const class GameObject* go);
};

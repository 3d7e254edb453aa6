#pragma once
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/TweenService.h"

class GameObject;
class SpriteRenderer;

// Grows one branch decoration from nothing: a chain of pieces, each with optional "leaves"
// and "flowers" children, scaled up one after another with a shine that fades out.
class BranchGrow : public Behaviour {
public:
    float overallDelay = 0;
    float branchGrowTime = 0.5f;
    float branchGrowDelay = 0.9f;
    float leafGrowTime = 0.5f;
    float leafMinDelay = 0.7f, leafMaxDelay = 1.0f;
    float flowerGrowTime = 0.5f;
    float flowerMinDelay = 1.2f, flowerMaxDelay = 1.6f;
    std::vector<Ref<GameObject>> growChain;
    Color shineColor = Color(0, 0, 0, 0);
    float shineTimeFactor = 3;
    bool autostartGrow = false;

    void Awake() override;
    void Start() override;

    void StartGrowthAnim();
    void Reset();

private:
    // One part that grows: its rest scale from the last growth and the tween growing it.
    struct Growing {
        Ref<GameObject> part;
        Vector3 target;
        TweenHandle scaleTween;
    };
    void Grow(GameObject* part, float growTime, float delay, Ease ease);
    void Shine(GameObject* part, float shineTime, float delay);
    Growing* Track(GameObject* part);
    Color BaseTint(SpriteRenderer* sr);

    std::vector<Growing> growing_;
    struct Tint { Ref<SpriteRenderer> renderer; Color base; };
    std::vector<Tint> baseTints_;
};

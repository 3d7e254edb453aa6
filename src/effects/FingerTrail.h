#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"

class GameObject;
class ParticleSystem;

// A particle trail that flies to a target: the child "trail" draws the streak and the
// particles of "trail/main_drop" (with their children) sparkle along the way.
class FingerTrail : public Behaviour {
public:
    float travelTime = 1.5f;
    Ease travelType = Ease::OutExpo;
    Ref<GameObject> tr;
    Ref<ParticleSystem> ps;

    void Awake() override;
    void Activate();
    void Deactivate();
    // Colour and particle count are taken from the look; the two arguments change nothing.
    void StartMoving(const Vector3& target, const Color& color = Color::white(), bool lowParticleCount = false);

private:
    void PlayParticles(bool play);
};

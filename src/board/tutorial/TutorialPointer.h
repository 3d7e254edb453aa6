#pragma once
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class ParticleSystem;

// The tutorial's hand: runs along a path of points (local positions) again and again,
// fading in at the start and out at the end, or blinks in place while frozen.
class TutorialPointer : public Behaviour {
public:
    std::vector<Vector3> path;
    int currentPoint = 0;
    float speed = 0.02f;
    float fadeTime = 0.5f;
    Ref<ParticleSystem> sparks;
    bool freezed = false;

    TutorialPointer() = default;
    COMPONENT_CLONE(TutorialPointer)

    void Start() override;

    void Init(int count);
    void SetPoint(int index, const Vector3& p);
    void Restart();
    void Disable();
    void Freeze(const Vector3& worldPosition);

    // The pointer's alpha now (its material colour).
    float Alpha() const;

private:
    static constexpr float kStep = 0.01f;
    bool begun_ = false;
    // Steps one leg may take at most, so a far point never holds the loop for long.
    static constexpr int kMaxStepsPerLeg = 2000;
    Routine PathLoop();
    void SetAlpha(float a);
    void Sparks(bool emit);
    void BeginLoop();
};

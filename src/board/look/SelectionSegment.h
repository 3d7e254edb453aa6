#pragma once
#include <string>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class LineRenderer;
class ParticleSystem;

// One piece of the line drawn between two consecutive tiles of the chain being drawn. Its
// texture flows along the line; a chain that will make a special is drawn wider and faster.
class SelectionSegment : public Behaviour {
public:
    float lineWidth = 0;
    float speedX = 1.6f;
    float speedY = 0;
    Vector2 offset{0, 0};
    Ref<LineRenderer> lr;
    float _lineWidth = 0, _speedX = 0, _speedY = 0;
    Ref<ParticleSystem> selectionParticles;
    // The texture the line shows (a sprite name); its colour tints the line.
    std::string mainTex;

    SelectionSegment() = default;
    COMPONENT_CLONE(SelectionSegment)

    void Awake() override;
    void Update() override;

    void SetPoints(const Vector3& start, const Vector3& end);
    void SetColor(const std::string& texture);
    void SetModeNormal();
    void SetModeDouble();
    void SetModeThin();
    void DelayedDestroy();

private:
    void ApplyWidth(float w);
};

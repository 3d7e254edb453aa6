#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;

// One opening of the tutorial mask: frames its object every frame, and hides while that
// object is missing or hidden.
class TutorialMaskHole : public Behaviour {
public:
    Ref<GameObject> maskedObject;
    // Softens the opening's edge in the dim's own colour; square holes have none.
    Ref<GameObject> mask;
    Ref<GameObject> hole;
    float hole_scale = 1.75f;

    TutorialMaskHole() = default;
    COMPONENT_CLONE(TutorialMaskHole)

    void Update() override;

    void SetMaskedObject(GameObject* object);
    void Activate(bool on);
    void FollowMaskedObject();
    // The opening as a world rectangle (of the hole object); false while hidden.
    bool Opening(Vector2& min, Vector2& max) const;

private:
    void Show();
};

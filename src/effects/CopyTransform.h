#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;

// Follows another object's world position and rotation every frame.
class CopyTransform : public Behaviour {
public:
    Ref<GameObject> source;

    CopyTransform() = default;
    CopyTransform(const CopyTransform&) = default;
    COMPONENT_CLONE(CopyTransform)

    void Update() override;
};

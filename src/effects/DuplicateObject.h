#pragma once
#include <cstdint>
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;

// Makes copies of an object beside it when it starts.
class DuplicateObject : public Behaviour {
public:
    Ref<GameObject> objectToClone;
    int32_t numberOfCopies = 0;

    DuplicateObject() = default;
    DuplicateObject(const DuplicateObject&) = default;
    COMPONENT_CLONE(DuplicateObject)

    void Start() override;
};

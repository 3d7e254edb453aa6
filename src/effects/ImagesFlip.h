#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class GameObject;

// Cross-fades this object's look with `otherImage`, back and forth, each fade `duration`.
class ImagesFlip : public Behaviour {
public:
    Ref<GameObject> otherImage;
    float duration = 0.7f;
    float timer = 0;

    void Start() override;
    void Update() override;

private:
    Routine _FlipImages();
};

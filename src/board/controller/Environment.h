#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

class Camera;
class Transform;

// The references an environment template carries for the board scene.
class Environment : public Behaviour {
public:
    Ref<Camera> landscapeCamera, portraitCamera;
    Ref<Transform> characterRoot, characterRootPortrait;
    Ref<Transform> lightRoot, lightPortrait;

    Environment() = default;
    COMPONENT_CLONE(Environment)
};

#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

class GameObject;

// Keeps an interface rectangle's height a fixed share of its parent's height.
class LayoutFitter : public Behaviour {
public:
    float heightRatio = 0;     // 0: measured when the widget starts
    Vector2 parentSize;        // the parent's last seen size

    void Start() override;
    void Update() override;

    static Vector2 getControlSize(GameObject* obj);
};

#pragma once
#include <memory>
#include "engine/Component.h"
#include "engine/Math.h"

class Material;

// Sweeps a shine across a sprite's material: the "_ShineTex" texture's offset (kept as
// "_ShineTex_ST": x, y scale and z, w offset) moves at u_speed, v_speed a second, and after
// each sweep it rests for u_pause.
class AnimateUV : public Behaviour {
public:
    float u_speed = 0, v_speed = 0;
    float u_pause = 0;
    float current_u = 0, current_v = 0;
    float initial_u = 0, initial_v = 0;
    float u_pause_timer = 0;
    Vector2 initialTiling{1, 1};
    Material* mat = nullptr;

    void Start() override;
    void Update() override;
};

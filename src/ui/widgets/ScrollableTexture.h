#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// Scrolls the main texture of its object's material endlessly (the offset lives in the
// material's vector "_MainTex_Offset").
class ScrollableTexture : public Behaviour {
public:
    static constexpr const char* kOffsetProperty = "_MainTex_Offset";
    float speedU = 1;
    float speedV = 0;
    Vector2 initialOffset;

    void Start() override;
    void Update() override;

    static float fract(float v);
};

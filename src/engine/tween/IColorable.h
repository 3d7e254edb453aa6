#pragma once
#include "engine/Math.h"

// A component with a tint the tween service can fade (sprites, texts, interface images,
// group opacity). Components that only carry an opacity answer white with that alpha and
// use only the alpha of what they are given.
class IColorable {
public:
    virtual ~IColorable() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;
};

#pragma once
#include "engine/Math.h"

// A colour as hue (a fraction of a full turn), saturation, brightness and alpha, all 0 to 1.
struct HSBColor {
    float h = 0, s = 0, b = 0, a = 1;

    HSBColor() = default;
    HSBColor(float h_, float s_, float b_, float a_ = 1) : h(h_), s(s_), b(b_), a(a_) {}
    explicit HSBColor(const Color& c) { *this = FromColor(c); }

    static HSBColor FromColor(const Color& color);
    Color ToColor() const;
    static Color ToColor(const HSBColor& hsb) { return hsb.ToColor(); }
};

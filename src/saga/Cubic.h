#pragma once

// One polynomial piece a + b·u + c·u² + d·u³ of a spline axis, for u in [0, 1].
class Cubic {
public:
    float a = 0, b = 0, c = 0, d = 0;

    Cubic() = default;
    Cubic(float a_, float b_, float c_, float d_) : a(a_), b(b_), c(c_), d(d_) {}

    float eval(float u) const { return a + u * (b + u * (c + u * d)); }
    float tangent(float u) const { return b + u * (2 * c + 3 * d * u); }
};

/*
 * Converts between RGB and hue, saturation and brightness; alpha passes through unchanged.
 */
#include "effects/HSBColor.h"
#include <algorithm>

HSBColor HSBColor::FromColor(const Color& c) {
    HSBColor out(0, 0, 0, c.a);
    float mx = std::max({c.r, c.g, c.b});
    float mn = std::min({c.r, c.g, c.b});
    // Black has no hue or saturation, and going on would divide by zero.
    if (mx <= 0) return out;
    out.b = mx;
    out.s = (mx - mn) / mx;
    float hue = 0;
    if (mx > mn) {
        if (c.g == mx) hue = 60 * (c.b - c.r) / (mx - mn) + 120;
        else if (c.b == mx) hue = 60 * (c.r - c.g) / (mx - mn) + 240;
        else hue = 60 * (c.g - c.b) / (mx - mn);
        // Reds that lean to blue come out negative: (1, 0, 0.5) gives -30, which becomes 330.
        if (hue < 0) hue += 360;
    }
    out.h = hue / 360;
    return out;
}

Color HSBColor::ToColor() const {
    float r = b, g = b, bl = b;
    if (s != 0) {
        // In each 60 degree sector one channel is at mx, one at mn and one ramps between: hue 30
        // puts green halfway.
        float H = h * 360, mx = b, range = b * s, mn = mx - range;
        if (H < 60) { r = mx; g = mn + range * H / 60; bl = mn; }
        else if (H < 120) { r = mn + range * (120 - H) / 60; g = mx; bl = mn; }
        else if (H < 180) { r = mn; g = mx; bl = mn + range * (H - 120) / 60; }
        else if (H < 240) { r = mn; g = mn + range * (240 - H) / 60; bl = mx; }
        else if (H < 300) { r = mn + range * (H - 240) / 60; g = mn; bl = mx; }
        else if (H <= 360) { r = mx; g = mn; bl = mn + range * (360 - H) / 60; }
        else { r = g = bl = 0; }
    }
    return Color(Mathf::Clamp01(r), Mathf::Clamp01(g), Mathf::Clamp01(bl), a);
}

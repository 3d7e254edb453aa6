/*
 * Works out world-unit sizes from the main camera and the screen's pixels, afresh on every call.
 */
#include "app/screen/ScreenFit.h"
#include <algorithm>
#include "engine/Screen.h"
#include "engine/render/Camera.h"

namespace ScreenFit {
Vector2 VisibleSize() {
    Camera* cam = Camera::main();
    float h = 2 * (cam ? cam->orthographicSize : 5.0f);
    float sh = static_cast<float>(Screen::height());
    // 1920 x 1080 pixels at size 5 give 10 x 1920 / 1080 = 17.78 wide; a zero height gives a
    // square.
    return {sh > 0 ? h * Screen::width() / sh : h, h};
}

float FitScale(Vector2 reference) {
    Vector2 v = VisibleSize();
    return std::min(v.x / reference.x, v.y / reference.y);
}

Vector2 ReferenceSize(bool landscapeOnly) {
    if (Screen::width() > Screen::height() || landscapeOnly) return {20.48f, 15.36f};
    return {15.36f, 20.48f};
}
}  // namespace ScreenFit

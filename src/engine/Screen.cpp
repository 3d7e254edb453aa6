/*
 * Holds the screen's size, density and orientation in file-level variables that backends feed and
 * the game reads. The orientation is worked out on each call from the current size and the last
 * reported side, so the order in which those two arrive does not matter.
 */
#include "engine/Screen.h"

namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
float g_dpi = 96;
ScreenOrientation g_side = ScreenOrientation::Unknown;
ScreenOrientation g_requested = ScreenOrientation::AutoRotation;

bool IsLandscapeSide(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}
bool IsPortraitSide(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }

ScreenOrientation Screen::orientation() {
    // A square counts as portrait.
    bool landscape = g_width > g_height;
    // A reported side counts only while it matches the shape.
    if (landscape && IsLandscapeSide(g_side)) return g_side;
    // A side that contradicts the shape is ignored, not erased: at 1280x720 a reported Portrait
    // gives LandscapeLeft, and it applies again once the window is taller than wide.
    if (!landscape && IsPortraitSide(g_side)) return g_side;
    return landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Screen::SetOrientation(ScreenOrientation requested) { g_requested = requested; }
ScreenOrientation Screen::requestedOrientation() { return g_requested; }

void Screen::SetSize(int w, int h) {
    // At least one pixel, so callers can divide by either size.
    g_width = w < 1 ? 1 : w;
    g_height = h < 1 ? 1 : h;
}
void Screen::SetDeviceOrientation(ScreenOrientation side) { g_side = side; }
void Screen::SetDpi(float dpi) { g_dpi = dpi > 0 ? dpi : 96; }

void Screen::Reset(int w, int h) {
    SetSize(w, h);
    g_dpi = 96;
    g_side = ScreenOrientation::Unknown;
    g_requested = ScreenOrientation::AutoRotation;
    autorotateToPortrait = autorotateToPortraitUpsideDown = true;
    autorotateToLandscapeLeft = autorotateToLandscapeRight = true;
}

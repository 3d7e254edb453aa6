#include "app/screen/ScaleToScreen.h"
#include "app/screen/ScreenFit.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

void ScaleToScreen::Fit() {
    // A change of the camera alone is not noticed; only the screen size counts.
    if (Screen::width() == oldScreenWidth && Screen::height() == oldScreenHeight) return;
    float s = ScreenFit::FitScale(ScreenFit::ReferenceSize(landscapeOnly));
    transform()->localScale = {s, s, 1};
    oldScreenWidth = Screen::width();
    oldScreenHeight = Screen::height();
}

#pragma once
#include <string>
#include "engine/render/DrawList.h"

// Draws a list into an off-screen picture with SDL's software renderer and writes it as
// PNG; needs no display.
class SdlScreenshot {
public:
    static bool Save(const DrawList& list, int width, int height, const std::string& path, std::string* error);
};

#pragma once
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <string>
#include "engine/backend/sdl/FontCache.h"
#include "engine/render/TextLayout.h"

namespace drawn {

// While it lives, texts measure as the window's painter measures them: in the DejaVu faces
// themselves, not in the headless run's fixed metrics (narrower than bold capitals). Set it
// after a launch, whose backend puts back the fixed metrics, and draw a frame before reading
// the draw list.
class DrawnFontMeasure {
public:
    DrawnFontMeasure() {
        TextLayout::SetMeasurer([this](const std::string& font, float em, const std::string& line) {
            TTF_Font* f = fonts_.Get(font, std::max(1, static_cast<int>(std::lround(em))));
            int w = 0, h = 0;
            if (f && !line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
            return Vector2(static_cast<float>(w), f ? static_cast<float>(TTF_FontLineSkip(f)) : em);
        });
    }
    ~DrawnFontMeasure() { TextLayout::SetMeasurer(nullptr); }
    DrawnFontMeasure(const DrawnFontMeasure&) = delete;
    DrawnFontMeasure& operator=(const DrawnFontMeasure&) = delete;
    bool ok() const { return fonts_.ok(); }

private:
    FontCache fonts_;
};

}  // namespace drawn

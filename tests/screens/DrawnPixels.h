#pragma once
// The last frame's picture as the window shows it, painted once with the software renderer,
// and beside it a mask of where its texts' glyphs fall (the texts alone, white on black), so
// the rules can read the colours round each text.
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/render/DrawList.h"

namespace screens {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> rgba;   // row 0 at the top, R in the low byte
    bool ok() const { return width > 0 && !rgba.empty(); }
    // (x, y) in draw-list pixels: origin bottom left, y up.
    uint32_t At(int x, int y) const { return rgba[static_cast<size_t>(height - 1 - y) * width + x]; }
};

// Paints `list` into a picture of w x h; with `png` also writes it there.
inline Picture PaintPicture(const DrawList& list, int w, int h, const std::string& png = std::string()) {
    Picture pic;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return pic;
    if (SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface)) {
        {
            SdlPainter painter(r);
            painter.Paint(list, w, h);
            SDL_RenderPresent(r);
        }
        SDL_DestroyRenderer(r);
        pic.width = w;
        pic.height = h;
        pic.rgba.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
            std::copy(row, row + w, pic.rgba.begin() + static_cast<size_t>(y) * w);
        }
        if (!png.empty()) IMG_SavePNG(surface, png.c_str());
    }
    SDL_FreeSurface(surface);
    return pic;
}

// Where the texts of `list` put their glyphs: each text (a label's drop shadow left out) in
// opaque white on black; the red channel is the glyphs' coverage. `which` picks the texts.
inline Picture PaintTextMask(const DrawList& list, int w, int h, const std::function<bool(const DrawItem&)>& which) {
    DrawList texts;
    for (const DrawItem& d : list) {
        if (d.kind != DrawKind::Text && d.kind != DrawKind::UIText) continue;
        if (which && !which(d)) continue;
        if (d.color.a <= 0.02f || d.objectName.rfind("TextShadow", 0) == 0) continue;
        DrawItem m = d;
        m.color = Color(1, 1, 1, 1);
        // An outlined text keeps a (black) outline: it is laid out from the outlined line's
        // texture, so its glyphs land on the same pixels.
        if (m.outlineColor.a > 0) m.outlineColor = Color(0, 0, 0, 1);
        m.additive = Color::clear();
        texts.push_back(std::move(m));
    }
    return PaintPicture(texts, w, h);
}

// Relative luminance of an sRGB pixel (0 black .. 1 white).
inline double Luminance(uint32_t px) {
    auto lin = [](uint32_t c8) {
        const double c = c8 / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(px & 0xff) + 0.7152 * lin((px >> 8) & 0xff) + 0.0722 * lin((px >> 16) & 0xff);
}
inline double ContrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace screens

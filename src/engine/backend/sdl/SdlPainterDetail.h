#pragma once
// Helpers the painter's sources share (SdlPainter*.cpp, LayerCache.cpp); not for outside use.
#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <cmath>
#include "engine/Math.h"
#include "engine/render/DrawList.h"

namespace sdlpaint {

inline Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

inline uint32_t PackColor(const Color& c, bool withAlpha) {
    return (uint32_t{Byte(c.r)} << 24) | (uint32_t{Byte(c.g)} << 16) | (uint32_t{Byte(c.b)} << 8) |
           (withAlpha ? Byte(c.a) : 255u);
}

// FNV-1a over a copy's bytes: what the painter compares frames by.
inline void TraceHash(uint64_t& h, const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
}

inline void TintTexture(SDL_Texture* t, const Color& c) {
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
}

// A texture of the surface, which it frees; `opaque` told whether every pixel is fully covered
// (such a texture may be copied without blending).
SDL_Texture* FromSurface(SDL_Renderer* r, SDL_Surface* s, bool* opaque = nullptr);

// Sprite textures come in a few sizes so scaling stays smooth.
inline int Bucket(float pixels) {
    int b = 32;
    while (b < pixels && b < 512) b *= 2;
    return b;
}

// The item's clip in window pixels, as the renderer is given it; `whole` when the item is
// drawn unclipped (a clip that takes in the screen, or none).
inline SDL_Rect ItemClip(const DrawItem& d, int screenW, int screenH, bool* whole) {
    SDL_Rect clip{static_cast<int>(std::lround(d.clip.x)),
                  static_cast<int>(std::lround(screenH - d.clip.y - d.clip.height)),
                  static_cast<int>(std::lround(d.clip.width)), static_cast<int>(std::lround(d.clip.height))};
    *whole = (clip.x <= 0 && clip.y <= 0 && clip.w >= screenW && clip.h >= screenH) || clip.w <= 0;
    return clip;
}

}  // namespace sdlpaint

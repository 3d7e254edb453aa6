#pragma once
#include <cstdint>
#include <vector>
#include "engine/render/SpriteLibrary.h"

struct SDL_Surface;
class FontCache;

// Draws a sprite description into pixels: signed distances of the shape give a smooth
// edge, the outline and the sheen; the glyph is set on top with the font cache.
class SpriteRasterizer {
public:
    // A new RGBA surface whose longer side is `longSide` pixels (caller frees it).
    static SDL_Surface* Rasterize(const SpriteDesc& desc, int longSide, FontCache* fonts);
    // The magenta-and-black square drawn for names without a description.
    static SDL_Surface* Placeholder(int side);
};

#pragma once
#include <cstdint>
#include <vector>
#include <string>
#include "engine/render/SpriteLibrary.h"

struct ArtFile;
struct SDL_Surface;
class FontCache;

// Draws a sprite description into pixels: signed distances of the shape give a smooth
// edge, the outline and the sheen; the glyph is set on top with the font cache.
class SpriteRasterizer {
public:
    // A new RGBA surface whose longer side is `longSide` pixels (caller frees it).
    static SDL_Surface* Rasterize(const SpriteDesc& desc, int longSide, FontCache* fonts);
    // The sprite's art file drawn by librsvg at w x h pixels, stretched to fill them; a file with
    // a nine-slice border keeps its corners unstretched. The file is parsed the first time it
    // is drawn and kept parsed. Null when it cannot be drawn: the index then names it in the
    // log once and the sprite goes back to its look.
    static SDL_Surface* RasterizeArt(const std::string& sprite, const ArtFile& art, int w, int h);
    // Pictures asked for together (a scene's first frame asks for dozens).
    struct ArtJob {
        std::string sprite;
        const ArtFile* art = nullptr;
        int w = 0, h = 0;
        SDL_Surface* surface = nullptr;   // the result, as RasterizeArt's (the caller frees it)
    };
    // Each job's picture as RasterizeArt makes it, several files drawn side by side on a few
    // threads; a file that cannot be drawn is logged as there and its job keeps no surface.
    static void RasterizeArtBatch(std::vector<ArtJob>& jobs);
    // Art pictures made so far (tests count them).
    static long ArtPicturesMade();
    // The art file parses (the art test asks this of every file).
    static bool ArtParses(const std::string& sprite, const ArtFile& art, std::string* why = nullptr);
    // The magenta-and-black square drawn for names without a description.
    static SDL_Surface* Placeholder(int side);
};

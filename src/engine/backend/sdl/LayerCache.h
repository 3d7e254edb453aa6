#pragma once
#include <cstddef>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

// The picture of the bottom of a draw list (a map's grounds, path and decorations) kept apart
// from what is drawn over it, so that while all of it moves as one (a map dragged) it is moved
// on by a copy and only the strips the move uncovers are painted. SdlPainter decides from the
// draw list which items it holds; see SdlPainter::PaintPanned.
struct LayerCache {
    SDL_Texture* front = nullptr;   // the layer as the last frame left it
    SDL_Texture* back = nullptr;    // the next one, made from the front moved on
    int w = 0, h = 0;
    size_t count = 0;               // the list's first `count` items are in it but for
    std::vector<size_t> lifted;     // these (ascending), which are drawn over it
    long frame = -1;                // the painter's frame it was last made or kept for
    int spriteRevision = -1, artRevision = -1;
    bool drawn = false;             // that frame was drawn from it

    LayerCache() = default;
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;
    ~LayerCache() { Drop(); }

    // Both textures at w x h (made anew at another size). False when the renderer has none.
    bool Fit(SDL_Renderer* renderer, int width, int height);
    void Drop();
};

#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include "engine/backend/sdl/FontCache.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

// Carries out a draw list on an SDL renderer (the window's, or a software one for
// screenshots). Sprites and text lines become textures kept between frames.
class SdlPainter {
public:
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    void Paint(const DrawList& list, int screenWidth, int screenHeight);
    FontCache& fonts() { return fonts_; }
    // Text size in pixels with the real font (the window backend's measurer).
    Vector2 MeasureLine(const std::string& font, float emPixels, const std::string& line);

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long lastUsed = 0;
    };
    SDL_Texture* SpriteTexture(const DrawItem& d, int longSide);
    CachedTexture* LineTexture(const std::string& font, int px, const std::string& line);
    void PaintQuad(const DrawItem& d, int screenH);
    void PaintText(const DrawItem& d, int screenH);
    void PaintLine(const DrawItem& d, int screenH);
    void Evict();

    SDL_Renderer* renderer_;
    FontCache fonts_;
    int spriteRevision_ = -1;
    long frame_ = 0;
    std::map<std::pair<std::string, int>, CachedTexture> sprites_;
    std::map<std::tuple<std::string, int, std::string>, CachedTexture> lines_;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* dot_ = nullptr;
    SDL_Texture* placeholder_ = nullptr;
};

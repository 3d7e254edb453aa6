#pragma once
#include <map>
#include <set>
#include <memory>
#include <string>
#include <tuple>
#include "engine/backend/sdl/FontCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/LruCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_Surface;

// Carries out a draw list on an SDL renderer (the window's, or a software one for
// screenshots). Sprites (from their art files, else their looks) and text lines become
// textures kept between frames.
class SdlPainter {
public:
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    void Paint(const DrawList& list, int screenWidth, int screenHeight);
    FontCache& fonts() { return fonts_; }
    // Pixels the last Paint blended (each drawn quad, text line and line strip, clipped to the
    // screen), against which the screen's own pixel count gives the overdraw.
    double BlendedPixels() const { return blended_; }
    // Text size in pixels with the real font (the window backend's measurer).
    Vector2 MeasureLine(const std::string& font, float emPixels, const std::string& line);

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long lastUsed = 0;
    };
    SDL_Texture* SpriteTexture(const DrawItem& d, int longSide);
    // The sprite made at exactly w x h pixels once it is drawn at that size two frames running
    // (a plain copy then needs no scaling); none while the size still changes.
    SDL_Texture* ExactTexture(const DrawItem& d, int w, int h);
    using LineKey = std::tuple<std::string, int, std::string>;
    // font, pixels, line, text colour (RGB), outline colour (RGBA), outline pixels
    using OutlinedKey = std::tuple<std::string, int, std::string, uint32_t, uint32_t, int>;
    CachedTexture* LineTexture(const std::string& font, int px, const std::string& line);
    // The line with its outline made once, in its colours: one copy a frame instead of nine.
    CachedTexture* OutlinedTexture(const std::string& font, int px, const std::string& line, const Color& text,
                                   const Color& outline, int outlinePx);
    // The art pictures this list will make anew, drawn together on a few threads before the
    // list is painted; SpriteTexture and ExactTexture take them from `prepared_`.
    void PrepareArt(const DrawList& list, int screenH);
    SDL_Surface* TakePrepared(const std::string& sprite, int w, int h);
    // A nine-slice picture drawn out of its proportions at a size it has not kept (a bar that
    // fills up changes its length each frame): its nine pieces copied from the one picture in
    // its own proportions. False when the item is no such picture.
    bool PaintSliced(const DrawItem& d, const SDL_FRect& dst, int flip);
    void PaintQuad(const DrawItem& d, int screenH);
    void PaintText(const DrawItem& d, int screenH);
    void PaintLine(const DrawItem& d, int screenH);
    void Evict();
    void Count(const SDL_FRect& dst, float rotation);

    SDL_Renderer* renderer_;
    double blended_ = 0;
    int screenW_ = 0, screenH_ = 0;
    FontCache fonts_;
    int spriteRevision_ = -1;
    int artRevision_ = -1;
    long frame_ = 0;
    std::map<std::pair<std::string, int>, CachedTexture> sprites_;
    LruCache<LineKey, CachedTexture> lines_;
    LruCache<OutlinedKey, CachedTexture> outlined_;
    LruCache<LineKey, Vector2> measured_;
    std::map<std::tuple<std::string, int, int>, CachedTexture> exact_;
    std::map<std::tuple<std::string, int, int>, long> exactSeen_;
    std::map<std::tuple<std::string, int, int>, SDL_Surface*> prepared_;
    std::set<SDL_Texture*> opaque_;   // textures without a see-through pixel
    SDL_Texture* white_ = nullptr;
    SDL_Texture* dot_ = nullptr;
    SDL_Texture* placeholder_ = nullptr;
};

#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <tuple>
#include <functional>
#include <vector>
#include "engine/backend/sdl/FontCache.h"
#include "engine/backend/sdl/LayerCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/LruCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_Rect;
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
    // Paints over the picture the last call left only where this list draws differently from
    // that call's list (items added, gone, changed or reordered), with the same pixels a whole
    // Paint gives. The target must keep its pixels between frames (the software renderer's
    // window surface does). False when nothing needed painting.
    bool PaintChanges(const DrawList& list, int screenWidth, int screenHeight);
    // The target's picture is no longer the last list's: the next PaintChanges paints it whole.
    void Invalidate() { tracedW_ = 0; }
    // Pixels the last PaintChanges painted (the area it cleared and drew over).
    double RepaintedPixels() const { return repainted_; }
    // Items the last PaintChanges drew from its layer of moved items (0: none; see PaintPanned).
    size_t LayeredItems() const { return layer_.drawn && layer_.frame == frame_ ? layer_.count : 0; }
    // Pixels of the last PaintChanges copied from the still picture kept under what changes.
    double BackdropPixels() const { return fromBackdrop_; }
    FontCache& fonts() { return fonts_; }
    // Pixels the last Paint blended (each drawn quad, text line and line strip, clipped to the
    // screen), against which the screen's own pixel count gives the overdraw.
    double BlendedPixels() const { return blended_; }
    // Off: turned copies go through SDL's own turned copy (which the painter's own must match
    // pixel for pixel; tests compare the two).
    void SetOwnTurnedCopies(bool on) { ownTurns_ = on; }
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
    // What one item puts on screen: a hash of its copies (texture, tint, blending, place) and
    // clip, the pixels it may touch, and whether a clip through it leaves the rest of it as
    // drawn whole on the software renderer (plain and turned copies; a scaled plain copy or
    // geometry may sample differently when cut).
    struct Trace {
        uint64_t hash = 1469598103934665603ull;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // window pixels, top-left origin; empty when x1 <= x0
        bool cuttable = true;
        bool oddClip = false;                 // a clip SDL may take as none (no width or height)
        // The same copies told apart from where they land: a hash of them with each place
        // given from the first copy's pixel (its anchor), so an item moved by whole pixels
        // keeps its shape; whether the screen's edge cut it; whether its clip is the screen.
        uint64_t shape = 1469598103934665603ull;
        int ax = 0, ay = 0;
        bool anchored = false;
        bool edgeCut = false;
        bool screenWide = false;
    };
    // Two traced lists walked side by side: an item is matched when it paints the same as its
    // counterpart, with a look ahead of `lookAhead` items past those added or gone. `gone` is
    // told each unmatched item of `was`, `came` each unmatched item of `now` up to where `was`
    // ran out; the result is that place in `now`.
    static size_t WalkChanges(const std::vector<Trace>& was, const std::vector<Trace>& now, size_t lookAhead,
                              const std::function<void(size_t)>& gone, const std::function<void(size_t)>& came);
    // A clip through a scaled or turned copy could sample it otherwise than a whole paint, so an
    // area that meets such an item grows to hold it whole. True when `area` grew.
    static bool HoldWhole(SDL_Rect& area, const Trace& t);
    // Whether a traced item paints anything inside `r`.
    static bool Meets(const SDL_Rect& r, const Trace& t);
    void TraceItem(const DrawItem& d, int screenW, int screenH, Trace& out);
    void PaintItem(const DrawItem& d, int screenW, int screenH, const SDL_Rect* within);
    // One copy of a texture: drawn, or while tracing only recorded.
    void Copy(SDL_Texture* t, const Color& tint, int blendMode, const SDL_FRect& dst, float rotation, int flip,
              bool turnedCopy);
    // A turned (or flipped) copy on the software renderer, the same pixels as SDL's own turned
    // copy but without its surfaces made anew each call, over only what the clip shows (see
    // SdlPainterTurn.cpp). False where SDL's own is taken.
    bool TurnCopy(SDL_Texture* t, int blendMode, const SDL_FRect& dst, float rotation, int flip);
    bool FitTurnScratch(int w, int h);
    // A texture's pixels, read back once for its turned copies, and scaled to the size it was
    // last turned at.
    struct TurnSource {
        int w = 0, h = 0;
        std::vector<uint32_t> pixels;
        int scaledW = 0, scaledH = 0;
        std::vector<uint32_t> scaled;
    };
    TurnSource* TurnSourceOf(SDL_Texture* t);
    const uint32_t* ScaledTurnSource(TurnSource& src, int w, int h);
    // A texture of the caches destroyed, its read-back pixels with it.
    void DestroyCached(SDL_Texture* t);
    // That copy recorded into the traced item (its hash, shape and the pixels it touches).
    void TraceCopy(SDL_Texture* t, const Color& tint, int blendMode, const SDL_FRect& dst, float rotation, int flip,
                   bool turnedCopy);
    void Touch(float x0, float y0, float x1, float y1);
    // A copy's part of its item's shape (see Trace).
    static void TraceShape(Trace& tr, SDL_Texture* t, uint32_t tint, int blendMode, const SDL_FRect& dst,
                           float rotation, int flip, bool turnedCopy);
    // How many of the list's first items the layer may hold: those that paint as they did in
    // the last frame moved by one offset of whole pixels (dx, dy), none of them cut otherwise
    // by the screen's edge, but for a few `lifted` ones drawn over the layer in their order:
    // those of `keepLifted`, those that moved otherwise and those that would cover one of them.
    size_t TranslatedRun(const DrawList& list, const std::vector<Trace>& now, const std::vector<size_t>& keepLifted,
                         int* dx, int* dy, std::vector<size_t>* lifted) const;
    // A frame where the bottom of the list moved as one: its layer moved on (or made) and the
    // rest painted over it. False when the frame is no such frame; the layer is kept while
    // its items stay where they are.
    bool PaintPanned(const DrawList& list, const std::vector<Trace>& now, int screenW, int screenH);
    // An upright copy of the white texture: filled in its tint instead, the same pixels
    // without scaling a few texels (a clip through a scaled copy can drop a thin strip of it).
    void FillPlain(const Color& tint, int blendMode, const SDL_FRect& dst);
    // The width of the frame round a sprite texture's middle of one colour (0: all of it is;
    // -1: none). Any scaling samples that middle alike.
    int OneColourBorder(SDL_Texture* t, int w, int h);
    // The art pictures this list will make anew, drawn together on a few threads before the
    // list is painted; SpriteTexture and ExactTexture take them from `prepared_`.
    void PrepareArt(const DrawList& list, int screenH);
    SDL_Surface* TakePrepared(const std::string& sprite, int w, int h);
    // A nine-slice picture drawn out of its proportions at a size it has not kept (a bar that
    // fills up changes its length each frame): its nine pieces copied from the one picture in
    // its own proportions. False when the item is no such picture.
    bool PaintSliced(const DrawItem& d, const SDL_FRect& dst, int flip);
    void DropPrepared();
    bool PaintChangedAreas(const DrawList& list, int screenW, int screenH);
    // A sprite, text or line item (a clear is the caller's).
    void PaintDrawn(const DrawItem& d, int screenH);
    void PaintQuad(const DrawItem& d, int screenH);
    void PaintText(const DrawItem& d, int screenH);
    void PaintLine(const DrawItem& d, int screenH);
    void Evict();
    // The start of every frame; then the whole list painted over a black screen.
    void Begin(int screenW, int screenH);
    void PaintAll(const DrawList& list, int screenW, int screenH);
    void Count(const SDL_FRect& dst, float rotation);
    // The still picture under what keeps changing on top (a wheel turning over the dimmed
    // map): the list's first items, drawn into a texture of the screen's size and kept up to
    // date with their own changes (a firefly on the map), from which each changed area is
    // copied before the items over them are drawn again.
    struct Backdrop {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;               // the screen it was made for
        std::vector<Trace> held;        // the items it holds: the list's first ones
        int spriteRevision = -1, artRevision = -1;
        size_t proposed = 0;            // where the last frame would have made one
        long proposedFrame = -2;
    };
    // Brings the backdrop to this frame's list (traced_, and which of its items changed),
    // makes, raises or drops it.
    void UpdateBackdrop(const DrawList& list, const std::vector<char>& changed, const std::vector<SDL_Rect>& areas,
                        int screenW, int screenH);
    // Paints an area from the backdrop and the items over it; false without one.
    bool PaintOverBackdrop(const DrawList& list, const SDL_Rect& area, int screenW, int screenH);
    // Draws items [from, to) of the list into the backdrop, within `within` (none: the screen).
    void DrawIntoBackdrop(const DrawList& list, size_t from, size_t to, const SDL_Rect* within, int screenW,
                          int screenH);
    void DropBackdrop();
    Backdrop backdrop_;

    SDL_Renderer* renderer_;
    bool softwareTarget_ = false;     // SDL's software renderer
    // The window's own pixel format, which a kept picture copied plainly onto it takes too (a
    // copy between like formats is a plain copy of rows); ARGB8888 where it is not known.
    uint32_t keptFormat_ = 0;
    bool ownTurns_ = true;
    std::map<SDL_Texture*, TurnSource> turnSources_;
    SDL_Texture* turnScratch_ = nullptr;
    int turnScratchW_ = 0, turnScratchH_ = 0;
    std::vector<int> turnCols_;
    double blended_ = 0;
    double repainted_ = 0;
    double fromBackdrop_ = 0;
    Trace* tracing_ = nullptr;        // set while tracing: copies are recorded, not drawn
    std::vector<Trace> traced_;       // the items of the picture on the target
    int tracedW_ = 0, tracedH_ = 0;
    const DrawItem* tracingItem_ = nullptr;
    struct { int x = 0, y = 0, w = 0, h = 0; } traceReach_;   // the traced item's clip
    std::map<std::tuple<std::string, int, int>, int> oneColour_;   // sprite, texture size
    int oneColourRevision_ = -1;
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
    LayerCache layer_;
};

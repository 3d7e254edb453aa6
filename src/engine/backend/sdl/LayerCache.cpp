#include "engine/backend/sdl/LayerCache.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include "engine/backend/sdl/SdlPainter.h"

namespace {
// Fewer items than this at the bottom of the list are cheaper painted than kept apart.
constexpr size_t kLayerMinItems = 16;

void LayerHash(uint64_t& h, const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
}

SDL_Texture* LayerTarget(SDL_Renderer* r, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    return t;
}

bool LayerRectsMeet(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

bool LayerCache::Fit(SDL_Renderer* renderer, int width, int height) {
    if (front && back && w == width && h == height) return true;
    Drop();
    front = LayerTarget(renderer, width, height);
    back = LayerTarget(renderer, width, height);
    if (!front || !back) {
        Drop();
        return false;
    }
    w = width;
    h = height;
    return true;
}

void LayerCache::Drop() {
    for (SDL_Texture* t : {front, back})
        if (t) SDL_DestroyTexture(t);
    front = back = nullptr;
    w = h = 0;
    count = 0;
    frame = -1;
    drawn = false;
}

void SdlPainter::TraceShape(Trace& tr, SDL_Texture* t, uint32_t tint, int blendMode, const SDL_FRect& dst,
                            float rotation, int flip, bool turnedCopy) {
    // The renderer takes a place to whole pixels (truncated, and the painter rounds some):
    // every way of taking it must move by the same whole pixels for the copy to land the same.
    const int fx = static_cast<int>(std::floor(dst.x)), fy = static_cast<int>(std::floor(dst.y));
    if (!tr.anchored) {
        tr.ax = fx;
        tr.ay = fy;
        tr.anchored = true;
    }
    const int place[6] = {fx - tr.ax,
                          fy - tr.ay,
                          static_cast<int>(std::lround(dst.x)) - tr.ax,
                          static_cast<int>(std::lround(dst.y)) - tr.ay,
                          static_cast<int>(dst.x) - tr.ax,
                          static_cast<int>(dst.y) - tr.ay};
    LayerHash(tr.shape, &t, sizeof t);
    LayerHash(tr.shape, &tint, sizeof tint);
    LayerHash(tr.shape, &blendMode, sizeof blendMode);
    LayerHash(tr.shape, place, sizeof place);
    LayerHash(tr.shape, &dst.w, sizeof dst.w);
    LayerHash(tr.shape, &dst.h, sizeof dst.h);
    LayerHash(tr.shape, &rotation, sizeof rotation);
    LayerHash(tr.shape, &flip, sizeof flip);
    LayerHash(tr.shape, &turnedCopy, sizeof turnedCopy);
}

size_t SdlPainter::TranslatedRun(const DrawList& list, const std::vector<Trace>& now, int* dx, int* dy) const {
    const std::vector<Trace>& was = traced_;
    bool offsetKnown = false;
    *dx = *dy = 0;
    size_t i = 0;
    for (; i < now.size() && i < was.size() && i < list.size(); ++i) {
        const Trace &a = was[i], &b = now[i];
        // Moved under a clip of its own, an item would show another part of itself.
        if (!a.screenWide || !b.screenWide) break;
        if (list[i].kind == DrawKind::Clear) {
            if (a.hash != b.hash) break;
            continue;
        }
        // A line's points and a nine-slice picture's pieces are traced without a shape.
        if (list[i].kind == DrawKind::Line || a.anchored != b.anchored || a.shape != b.shape) break;
        if (!b.anchored) {
            if (b.x1 > b.x0 || a.hash != b.hash) break;
            continue;   // draws nothing
        }
        // Where the screen's edge cuts a copy that may sample differently when cut, moving
        // it changes the part that shows.
        if (!(a.cuttable && b.cuttable) && (a.edgeCut || b.edgeCut)) break;
        const int mx = b.ax - a.ax, my = b.ay - a.ay;
        if (!offsetKnown) {
            *dx = mx;
            *dy = my;
            offsetKnown = true;
        } else if (mx != *dx || my != *dy) {
            break;
        }
    }
    return i;
}

bool SdlPainter::PaintPanned(const DrawList& list, const std::vector<Trace>& now, int screenW, int screenH) {
    int dx = 0, dy = 0;
    const size_t run = TranslatedRun(list, now, &dx, &dy);
    const bool kept = layer_.front && layer_.frame == frame_ - 1 && layer_.w == screenW && layer_.h == screenH &&
                      layer_.spriteRevision == spriteRevision_ && layer_.artRevision == artRevision_;
    if (run < kLayerMinItems || (dx == 0 && dy == 0)) {
        // At rest the changed areas are painted as ever; the layer still holds its items as
        // long as they stay put.
        if (kept && dx == 0 && dy == 0 && run >= layer_.count) layer_.frame = frame_;
        layer_.drawn = false;
        return false;
    }
    if (std::abs(dx) >= screenW || std::abs(dy) >= screenH) return false;
    if (!layer_.Fit(renderer_, screenW, screenH)) return false;
    SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (!kept || layer_.count != run) {
        // Made whole from the items of the run.
        if (SDL_SetRenderTarget(renderer_, layer_.front) != 0) return false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (size_t k = 0; k < run; ++k) PaintItem(list[k], screenW, screenH, nullptr);
    } else {
        // The last layer moved on, and the strips it no longer covers painted.
        if (SDL_SetRenderTarget(renderer_, layer_.back) != 0) return false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        const SDL_Rect moved{dx, dy, screenW, screenH};
        SDL_RenderCopy(renderer_, layer_.front, nullptr, &moved);
        std::vector<SDL_Rect> strips;
        if (dy > 0) strips.push_back({0, 0, screenW, dy});
        if (dy < 0) strips.push_back({0, screenH + dy, screenW, -dy});
        if (dx > 0) strips.push_back({0, 0, dx, screenH});
        if (dx < 0) strips.push_back({screenW + dx, 0, -dx, screenH});
        for (SDL_Rect& strip : strips) {
            // Grown until each item that may sample differently when cut lies wholly inside.
            for (bool grew = true; grew;) {
                grew = false;
                for (size_t k = 0; k < run; ++k) {
                    const Trace& t = now[k];
                    if (t.cuttable || t.x1 <= t.x0 || t.y1 <= t.y0) continue;
                    const SDL_Rect item{t.x0, t.y0, t.x1 - t.x0, t.y1 - t.y0};
                    if (!LayerRectsMeet(strip, item)) continue;
                    SDL_Rect both;
                    SDL_UnionRect(&strip, &item, &both);
                    if (!SDL_RectEquals(&both, &strip)) {
                        strip = both;
                        grew = true;
                    }
                }
            }
            SDL_RenderSetClipRect(renderer_, &strip);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &strip);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            for (size_t k = 0; k < run; ++k) {
                const Trace& t = now[k];
                const SDL_Rect item{t.x0, t.y0, t.x1 - t.x0, t.y1 - t.y0};
                if (t.x1 > t.x0 && t.y1 > t.y0 && LayerRectsMeet(strip, item)) PaintItem(list[k], screenW, screenH, &strip);
            }
        }
        std::swap(layer_.front, layer_.back);
    }
    layer_.count = run;
    layer_.frame = frame_;
    layer_.drawn = true;
    layer_.spriteRevision = spriteRevision_;
    layer_.artRevision = artRevision_;
    // The screen: the layer, and the rest of the list over it.
    SDL_SetRenderTarget(renderer_, screen);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, layer_.front, nullptr, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (size_t k = run; k < list.size(); ++k) PaintItem(list[k], screenW, screenH, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    repainted_ = static_cast<double>(screenW) * screenH;
    return true;
}

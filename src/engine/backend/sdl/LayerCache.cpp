#include "engine/backend/sdl/LayerCache.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/backend/sdl/SdlPainterDetail.h"

namespace {
// Fewer items than this at the bottom of the list are cheaper painted than kept apart.
constexpr size_t kLayerMinItems = 16;
// Items drawn over the layer out of their place in the list, at most.
constexpr size_t kLayerMaxLifted = 64;

SDL_Texture* LayerTarget(SDL_Renderer* r, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    return t;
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
    lifted.clear();
    frame = -1;
    drawn = false;
}

void SdlPainter::TraceShape(Trace& tr, SDL_Texture* t, uint32_t tint, int blendMode, const SDL_FRect& dst,
                            float rotation, int flip, bool turnedCopy) {
    // The software renderer takes a copy's place truncated to whole pixels and draws the same
    // picture there whatever the fraction: moved by whole pixels when the truncated place is.
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    if (!tr.anchored) {
        tr.ax = x;
        tr.ay = y;
        tr.anchored = true;
    }
    const int place[2] = {x - tr.ax, y - tr.ay};
    sdlpaint::TraceHash(tr.shape, &t, sizeof t);
    sdlpaint::TraceHash(tr.shape, &tint, sizeof tint);
    sdlpaint::TraceHash(tr.shape, &blendMode, sizeof blendMode);
    sdlpaint::TraceHash(tr.shape, place, sizeof place);
    sdlpaint::TraceHash(tr.shape, &dst.w, sizeof dst.w);
    sdlpaint::TraceHash(tr.shape, &dst.h, sizeof dst.h);
    sdlpaint::TraceHash(tr.shape, &rotation, sizeof rotation);
    sdlpaint::TraceHash(tr.shape, &flip, sizeof flip);
    sdlpaint::TraceHash(tr.shape, &turnedCopy, sizeof turnedCopy);
}

size_t SdlPainter::TranslatedRun(const DrawList& list, const std::vector<Trace>& now,
                                 const std::vector<size_t>& keepLifted, int* dx, int* dy,
                                 std::vector<size_t>* lifted) const {
    const std::vector<Trace>& was = traced_;
    bool offsetKnown = false;
    *dx = *dy = 0;
    lifted->clear();
    // Whether the item paints as it did moved by (mx, my); `any` when it would at any offset.
    auto moved = [&](size_t i, int* mx, int* my, bool* any) {
        const Trace &a = was[i], &b = now[i];
        *any = false;
        // Moved under a clip of its own, an item would show another part of itself.
        if (!a.screenWide || !b.screenWide) return false;
        if (list[i].kind == DrawKind::Clear) return *any = a.hash == b.hash;
        // A line's points and a nine-slice picture's pieces are traced without a shape.
        if (list[i].kind == DrawKind::Line || a.anchored != b.anchored || a.shape != b.shape) return false;
        if (!b.anchored) return *any = b.x1 <= b.x0 && a.hash == b.hash;   // draws nothing
        // Wholly off the screen then and now, it leaves no pixel wherever it went.
        if (a.x1 <= a.x0 && b.x1 <= b.x0) return *any = true;
        // Where the screen's edge cuts a copy that may sample differently when cut, moving it
        // changes the part that shows.
        if (!(a.cuttable && b.cuttable) && (a.edgeCut || b.edgeCut)) return false;
        *mx = b.ax - a.ax;
        *my = b.ay - a.ay;
        return true;
    };
    auto meetsLifted = [&](const Trace& t) {
        if (t.x1 <= t.x0 || t.y1 <= t.y0) return false;
        for (size_t k : *lifted) {
            const Trace& l = now[k];
            if (l.x1 > l.x0 && l.y1 > l.y0 && t.x0 < l.x1 && l.x0 < t.x1 && t.y0 < l.y1 && l.y0 < t.y1) return true;
        }
        return false;
    };
    size_t end = 0;
    for (size_t i = 0; i < now.size() && i < was.size() && i < list.size(); ++i) {
        int mx = 0, my = 0;
        bool any = false;
        // An item lifted out of the layer stays out while the layer lasts (nor sets the offset).
        const bool sticky = std::binary_search(keepLifted.begin(), keepLifted.end(), i);
        bool same = !sticky && moved(i, &mx, &my, &any);
        if (same && !any) {
            if (!offsetKnown) {
                *dx = mx;
                *dy = my;
                offsetKnown = true;
            } else if (mx != *dx || my != *dy) {
                same = false;
            }
        }
        // One that would be drawn under a lifted item it covers is lifted too.
        if (same && !meetsLifted(now[i])) {
            // What draws nothing, or the same at any offset, is held but does not lengthen the run.
            if (!any) end = i + 1;
            continue;
        }
        // One that moves its own way (a creature, a part that crossed the screen's edge) is
        // drawn over the layer, in its order with the others lifted.
        if (lifted->size() >= kLayerMaxLifted) break;
        lifted->push_back(i);
    }
    while (!lifted->empty() && lifted->back() >= end) lifted->pop_back();
    return end;
}

bool SdlPainter::PaintPanned(const DrawList& list, const std::vector<Trace>& now, int screenW, int screenH) {
    const bool kept = layer_.front && layer_.frame == frame_ - 1 && layer_.w == screenW && layer_.h == screenH &&
                      layer_.spriteRevision == spriteRevision_ && layer_.artRevision == artRevision_;
    static const std::vector<size_t> kNoneLifted;
    int dx = 0, dy = 0;
    std::vector<size_t> lifted;
    const size_t run = TranslatedRun(list, now, kept ? layer_.lifted : kNoneLifted, &dx, &dy, &lifted);
    // The layer's items are still where it has them (moved by the offset) but for a few lifted
    // since, whose places in it are painted again. (Those it lifted before stay lifted.)
    std::vector<size_t> liftedIn(lifted.begin(), std::lower_bound(lifted.begin(), lifted.end(), layer_.count));
    const bool holds = kept && run >= layer_.count;
    const bool atRest = dx == 0 && dy == 0;
    layer_.drawn = false;
    if (run < kLayerMinItems || std::abs(dx) >= screenW || std::abs(dy) >= screenH) return false;
    // At rest the screen's changed areas are painted as ever; the layer is kept as long as it
    // holds its items.
    if (atRest && !holds) return false;
    if (!layer_.Fit(renderer_, screenW, screenH)) return false;
    SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    auto held = [this](size_t k) {
        return k < layer_.count && !std::binary_search(layer_.lifted.begin(), layer_.lifted.end(), k);
    };
    // Areas of the layer painted again from the items it holds.
    auto repaint = [&](std::vector<SDL_Rect>& areas) {
        for (SDL_Rect& area : areas) {
            // Grown until each item that may sample differently when cut lies wholly inside.
            for (bool grew = true; grew;) {
                grew = false;
                for (size_t k = 0; k < layer_.count; ++k)
                    if (held(k)) grew |= HoldWhole(area, now[k]);
            }
            SDL_RenderSetClipRect(renderer_, &area);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &area);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            for (size_t k = 0; k < layer_.count; ++k)
                if (held(k) && Meets(area, now[k])) PaintItem(list[k], screenW, screenH, &area);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    };
    // Where the items lifted since lie in the layer moved on.
    std::vector<SDL_Rect> areas;
    for (size_t k : liftedIn) {
        const Trace& t = traced_[k];
        if (t.x1 > t.x0 && t.y1 > t.y0 && !std::binary_search(layer_.lifted.begin(), layer_.lifted.end(), k))
            areas.push_back({t.x0 + dx, t.y0 + dy, t.x1 - t.x0, t.y1 - t.y0});
    }
    if (atRest) {
        if (!areas.empty()) {
            if (SDL_SetRenderTarget(renderer_, layer_.front) != 0) return false;
            layer_.lifted = std::move(liftedIn);
            repaint(areas);
            SDL_SetRenderTarget(renderer_, screen);
        }
        layer_.frame = frame_;
        return false;
    }
    // Made anew when it no longer holds its items, or when many more could be held.
    if (!holds || run >= layer_.count + kLayerMinItems) {
        if (SDL_SetRenderTarget(renderer_, layer_.front) != 0) return false;
        layer_.count = run;
        layer_.lifted = std::move(lifted);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (size_t k = 0; k < run; ++k)
            if (held(k)) PaintItem(list[k], screenW, screenH, nullptr);
    } else {
        // The last layer moved on, and painted again where it no longer covers and where the
        // items lifted since lie in it.
        if (SDL_SetRenderTarget(renderer_, layer_.back) != 0) return false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        const SDL_Rect moved{dx, dy, screenW, screenH};
        SDL_RenderCopy(renderer_, layer_.front, nullptr, &moved);
        if (dy > 0) areas.push_back({0, 0, screenW, dy});
        if (dy < 0) areas.push_back({0, screenH + dy, screenW, -dy});
        if (dx > 0) areas.push_back({0, 0, dx, screenH});
        if (dx < 0) areas.push_back({screenW + dx, 0, -dx, screenH});
        layer_.lifted = std::move(liftedIn);
        repaint(areas);
        std::swap(layer_.front, layer_.back);
    }
    layer_.frame = frame_;
    layer_.drawn = true;
    layer_.spriteRevision = spriteRevision_;
    layer_.artRevision = artRevision_;
    // The screen: the layer, and the rest of the list over it.
    SDL_SetRenderTarget(renderer_, screen);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, layer_.front, nullptr, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (size_t k = 0; k < list.size(); ++k)
        if (!held(k)) PaintItem(list[k], screenW, screenH, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    repainted_ = static_cast<double>(screenW) * screenH;
    return true;
}

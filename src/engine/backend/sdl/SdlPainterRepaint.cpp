// The repaint of changes: two frames' traced items compared, and only the areas where they
// differ painted again over the picture the target kept.
#include <SDL.h>
#include <vector>
#include "engine/backend/sdl/SdlPainter.h"

bool SdlPainter::PaintChanges(const DrawList& list, int screenW, int screenH) {
    Begin(screenW, screenH);
    PrepareArt(list, screenH);
    const bool painted = PaintChangedAreas(list, screenW, screenH);
    DropPrepared();
    return painted;
}

size_t SdlPainter::WalkChanges(const std::vector<Trace>& was, const std::vector<Trace>& now, size_t lookAhead,
                               const std::function<void(size_t)>& gone, const std::function<void(size_t)>& came) {
    size_t i = 0, j = 0;
    while (i < was.size() && j < now.size()) {
        if (was[i].hash == now[j].hash) {
            ++i, ++j;
            continue;
        }
        size_t skipWas = 0, skipNow = 0;
        for (size_t k = 1; k <= lookAhead && !skipWas && !skipNow; ++k) {
            if (i + k < was.size() && was[i + k].hash == now[j].hash) skipWas = k;
            else if (j + k < now.size() && was[i].hash == now[j + k].hash) skipNow = k;
        }
        if (!skipWas && !skipNow) skipWas = skipNow = 1;   // changed in place
        for (size_t k = 0; k < skipWas; ++k) gone(i + k);
        for (size_t k = 0; k < skipNow; ++k) came(j + k);
        i += skipWas, j += skipNow;
    }
    for (; i < was.size(); ++i) gone(i);
    return j;
}

bool SdlPainter::Meets(const SDL_Rect& r, const Trace& t) {
    return t.x1 > t.x0 && t.y1 > t.y0 && t.x0 < r.x + r.w && t.x1 > r.x && t.y0 < r.y + r.h && t.y1 > r.y;
}

bool SdlPainter::HoldWhole(SDL_Rect& area, const Trace& t) {
    if (t.cuttable || t.x1 <= t.x0 || t.y1 <= t.y0) return false;
    const SDL_Rect item{t.x0, t.y0, t.x1 - t.x0, t.y1 - t.y0};
    if (!SDL_HasIntersection(&area, &item)) return false;
    SDL_Rect both;
    SDL_UnionRect(&area, &item, &both);
    if (SDL_RectEquals(&both, &area)) return false;
    area = both;
    return true;
}

bool SdlPainter::PaintChangedAreas(const DrawList& list, int screenW, int screenH) {
    std::vector<Trace> now(list.size());
    bool odd = false;
    for (size_t i = 0; i < list.size(); ++i) {
        TraceItem(list[i], screenW, screenH, now[i]);
        odd |= now[i].oddClip;
    }
    const bool whole = odd || tracedW_ != screenW || tracedH_ != screenH;
    tracedW_ = screenW;
    tracedH_ = screenH;
    if (whole) {
        DropBackdrop();
        PaintAll(list, screenW, screenH);
        traced_ = std::move(now);
        return true;
    }
    if (PaintPanned(list, now, screenW, screenH)) {
        traced_ = std::move(now);
        return true;
    }
    // What changed: the two lists walked side by side, an item matched when it paints the same
    // as its counterpart, with a short look ahead past items added or gone. Every pixel outside
    // what is unmatched is covered by the same items in the same order as before, so it keeps
    // its colour.
    std::vector<SDL_Rect> areas;
    auto add = [&areas](const Trace& t) {
        if (t.x1 > t.x0 && t.y1 > t.y0) areas.push_back({t.x0, t.y0, t.x1 - t.x0, t.y1 - t.y0});
    };
    std::vector<char> changed(now.size(), 0);   // items of this list drawn otherwise than before
    const std::vector<Trace>& was = traced_;
    constexpr size_t kLookAhead = 8;
    size_t j = WalkChanges(
        was, now, kLookAhead, [&](size_t i) { add(was[i]); },
        [&](size_t k) {
            add(now[k]);
            changed[k] = 1;
        });
    for (; j < now.size(); ++j) {
        add(now[j]);
        changed[j] = 1;
    }
    traced_ = std::move(now);
    if (areas.empty()) return false;
    // Overlapping areas become one, each grown to hold whole each scaled or turned copy it meets.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t a = 0; a < areas.size(); ++a)
            for (size_t b = a + 1; b < areas.size();) {
                if (SDL_HasIntersection(&areas[a], &areas[b])) {
                    SDL_UnionRect(&areas[a], &areas[b], &areas[a]);
                    areas.erase(areas.begin() + static_cast<long>(b));
                    changed = true;
                } else {
                    ++b;
                }
            }
        for (const Trace& t : traced_)
            for (SDL_Rect& area : areas) changed |= HoldWhole(area, t);
    }
    repainted_ = 0;
    fromBackdrop_ = 0;
    UpdateBackdrop(list, changed, areas, screenW, screenH);
    for (const SDL_Rect& area : areas) {
        if (PaintOverBackdrop(list, area, screenW, screenH)) {
            repainted_ += static_cast<double>(area.w) * area.h;
            continue;
        }
        SDL_RenderSetClipRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (size_t k = 0; k < list.size(); ++k)
            if (Meets(area, traced_[k]))
                PaintItem(list[k], screenW, screenH, &area);
        repainted_ += static_cast<double>(area.w) * area.h;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

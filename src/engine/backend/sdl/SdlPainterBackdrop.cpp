// The still picture kept under what changes on top of it each frame (SdlPainter's backdrop):
// the list's first items drawn into a texture, brought up to date with their own changes,
// copied back under each changed area before the items over it are drawn.
#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/backend/sdl/SdlPainterDetail.h"
#include "engine/render/ArtIndex.h"
#include "engine/render/SpriteLibrary.h"

namespace {
// A backdrop is made under at least this many items, and raised when that many more lie still
// under what moves.
constexpr size_t kBackdropMinItems = 8;
// What moves: the first changed item covering this part of the screen, else the first change
// in the largest changed area, if that is at least this part of the screen.
constexpr double kBackdropMover = 0.01;
constexpr double kBackdropArea = 0.05;
// Changes of its own over more than this part of the screen: it no longer pays.
constexpr double kBackdropMostHurt = 0.5;
constexpr size_t kBackdropLookAhead = 8;
constexpr double kBackdropMergeRoom = 1.5;
}  // namespace

void SdlPainter::FillPlain(const Color& tint, int blendMode, const SDL_FRect& dst) {
    // The blended copy of a white texel in a tint is the tint blended: SDL's fill does the same
    // sums with the same rounding.
    SDL_SetRenderDrawColor(renderer_, sdlpaint::Byte(tint.r), sdlpaint::Byte(tint.g), sdlpaint::Byte(tint.b),
                           sdlpaint::Byte(tint.a));
    SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(blendMode));
    SDL_RenderFillRectF(renderer_, &dst);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlPainter::DropBackdrop() {
    if (backdrop_.texture) SDL_DestroyTexture(backdrop_.texture);
    const size_t proposed = backdrop_.proposed;
    const long proposedFrame = backdrop_.proposedFrame;
    backdrop_ = Backdrop{};
    backdrop_.proposed = proposed;
    backdrop_.proposedFrame = proposedFrame;
}

void SdlPainter::DrawIntoBackdrop(const DrawList& list, size_t from, size_t to, const SDL_Rect* within, int screenW,
                                  int screenH) {
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, backdrop_.texture) != 0) {
        DropBackdrop();
        return;
    }
    // Drawn as the window is: over black, each item within the part drawn.
    SDL_RenderSetClipRect(renderer_, within);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (within) SDL_RenderFillRect(renderer_, within);
    else if (from == 0) SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (size_t k = from; k < to; ++k)
        if (!within || Meets(*within, traced_[k]))
            PaintItem(list[k], screenW, screenH, within);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, target);
}

void SdlPainter::UpdateBackdrop(const DrawList& list, const std::vector<char>& changed,
                                const std::vector<SDL_Rect>& areas, int screenW, int screenH) {
    Backdrop& b = backdrop_;
    const std::vector<Trace>& now = traced_;
    const double screen = static_cast<double>(screenW) * screenH;
    // Sprites made anew may take the addresses of the textures its items were traced with.
    if (b.texture && (b.w != screenW || b.h != screenH || b.spriteRevision != SpriteLibrary::Revision() ||
                      b.artRevision != ArtIndex::Revision()))
        DropBackdrop();
    size_t end = 0;   // its items in this list
    if (!b.held.empty()) {
        // Its items then and now walked side by side as the screen's are: what changed among
        // them is drawn again into it.
        std::vector<SDL_Rect> hurt;
        auto add = [&hurt](const Trace& t) {
            if (t.x1 > t.x0 && t.y1 > t.y0) hurt.push_back({t.x0, t.y0, t.x1 - t.x0, t.y1 - t.y0});
        };
        const std::vector<Trace>& was = b.held;
        end = WalkChanges(
            was, now, kBackdropLookAhead, [&](size_t i) { add(was[i]); }, [&](size_t k) { add(now[k]); });
        // Overlapping parts become one unless that takes in much more than the two (fireflies
        // strung along the map), each grown to hold whole each scaled or turned copy it meets.
        // Each part is drawn whole by itself, so where two still overlap they agree.
        for (bool grown = true; grown;) {
            grown = false;
            for (size_t a = 0; a < hurt.size(); ++a)
                for (size_t c = a + 1; c < hurt.size();) {
                    SDL_Rect both;
                    SDL_UnionRect(&hurt[a], &hurt[c], &both);
                    const double apart = static_cast<double>(hurt[a].w) * hurt[a].h +
                                         static_cast<double>(hurt[c].w) * hurt[c].h;
                    if (SDL_HasIntersection(&hurt[a], &hurt[c]) &&
                        static_cast<double>(both.w) * both.h <= kBackdropMergeRoom * apart) {
                        hurt[a] = both;
                        hurt.erase(hurt.begin() + static_cast<long>(c));
                        grown = true;
                    } else {
                        ++c;
                    }
                }
            for (size_t k = 0; k < end; ++k)
                for (SDL_Rect& part : hurt) grown |= HoldWhole(part, now[k]);
        }
        double hurtPixels = 0;
        for (const SDL_Rect& part : hurt) hurtPixels += static_cast<double>(part.w) * part.h;
        if (end == 0 || hurtPixels > kBackdropMostHurt * screen) {
            DropBackdrop();
            end = 0;
        } else {
            for (const SDL_Rect& part : hurt)
                if (b.texture) DrawIntoBackdrop(list, 0, end, &part, screenW, screenH);
            if (b.texture) b.held.assign(now.begin(), now.begin() + static_cast<long>(end));
            else end = 0;
        }
    }
    // Where it should end: under what moves.
    size_t want = SIZE_MAX;
    // (An item wholly off the screen has an empty box, whose corners may cross both ways.)
    auto onScreen = [](const Trace& t) {
        return t.x1 > t.x0 && t.y1 > t.y0 ? static_cast<double>(t.x1 - t.x0) * (t.y1 - t.y0) : 0.0;
    };
    for (size_t k = 0; k < now.size() && want == SIZE_MAX; ++k)
        if (changed[k] && onScreen(now[k]) >= kBackdropMover * screen) want = k;
    const bool bigMover = want != SIZE_MAX;
    if (want == SIZE_MAX) {
        const SDL_Rect* largest = nullptr;
        for (const SDL_Rect& a : areas)
            if (!largest || a.w * a.h > largest->w * largest->h) largest = &a;
        if (largest && static_cast<double>(largest->w) * largest->h >= kBackdropArea * screen)
            for (size_t k = 0; k < now.size() && want == SIZE_MAX; ++k)
                if (changed[k] && Meets(*largest, now[k])) want = k;
    }
    if (want == SIZE_MAX) return;
    if (end > 0) {
        if (want < end && !bigMover) {
            // A small change of its own (a creature on the map under a still wheel) is kept up
            // to date in it like any other.
        } else if (want < end) {
            DropBackdrop();   // what moves lies in it
        } else if (want >= end + kBackdropMinItems) {
            DrawIntoBackdrop(list, end, want, nullptr, screenW, screenH);
            if (b.texture) b.held.assign(now.begin(), now.begin() + static_cast<long>(want));
        }
        return;
    }
    // None yet: made when the last frame would have made the same.
    const bool again = b.proposedFrame == frame_ - 1 && b.proposed == want;
    b.proposed = want;
    b.proposedFrame = frame_;
    if (!again || want < kBackdropMinItems) return;
    if (!b.texture) {
        b.texture = SDL_CreateTexture(renderer_, keptFormat_, SDL_TEXTUREACCESS_TARGET, screenW, screenH);
        if (!b.texture) return;
        b.w = screenW;
        b.h = screenH;
    }
    DrawIntoBackdrop(list, 0, want, nullptr, screenW, screenH);
    if (!b.texture) return;
    b.held.assign(now.begin(), now.begin() + static_cast<long>(want));
    b.spriteRevision = SpriteLibrary::Revision();
    b.artRevision = ArtIndex::Revision();
}

bool SdlPainter::PaintOverBackdrop(const DrawList& list, const SDL_Rect& area, int screenW, int screenH) {
    Backdrop& b = backdrop_;
    if (!b.texture || b.held.empty()) return false;
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(b.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(b.texture, 255);
    SDL_RenderCopy(renderer_, b.texture, &area, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (size_t k = b.held.size(); k < list.size(); ++k)
        if (Meets(area, traced_[k]))
            PaintItem(list[k], screenW, screenH, &area);
    fromBackdrop_ += static_cast<double>(area.w) * area.h;
    return true;
}

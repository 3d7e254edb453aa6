// Tracing: an item's copies recorded instead of drawn, as a hash of what it puts on screen
// and the pixels it may touch, by which two frames are compared.
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <vector>
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/backend/sdl/SdlPainterDetail.h"
#include "engine/render/SpriteLibrary.h"

void SdlPainter::TraceItem(const DrawItem& d, int screenW, int screenH, Trace& out) {
    out = Trace{};
    bool whole = false;
    const SDL_Rect clip = sdlpaint::ItemClip(d, screenW, screenH, &whole);
    out.oddClip = !whole && clip.h <= 0;
    const SDL_Rect reach = whole ? SDL_Rect{0, 0, screenW, screenH} : clip;
    sdlpaint::TraceHash(out.hash, &d.kind, sizeof d.kind);
    sdlpaint::TraceHash(out.hash, &reach, sizeof reach);
    tracing_ = &out;
    tracingItem_ = &d;
    traceReach_ = {reach.x, reach.y, reach.w, reach.h};
    switch (d.kind) {
    case DrawKind::Clear: {
        const uint32_t c = sdlpaint::PackColor(d.color, false);
        const int fills = clip.w > 0 ? 1 : 0;
        sdlpaint::TraceHash(out.hash, &c, sizeof c);
        sdlpaint::TraceHash(out.hash, &fills, sizeof fills);
        Touch(static_cast<float>(reach.x), static_cast<float>(reach.y), static_cast<float>(reach.x + reach.w),
              static_cast<float>(reach.y + reach.h));
        break;
    }
    default: PaintDrawn(d, screenH); break;
    }
    tracing_ = nullptr;
    tracingItem_ = nullptr;
    out.screenWide = whole;
    out.edgeCut = out.x1 > out.x0 && (out.x0 < 0 || out.y0 < 0 || out.x1 > screenW || out.y1 > screenH);
    // Nothing lands outside the clip or the screen.
    out.x0 = std::max({out.x0, reach.x, 0});
    out.y0 = std::max({out.y0, reach.y, 0});
    out.x1 = std::min({out.x1, reach.x + reach.w, screenW});
    out.y1 = std::min({out.y1, reach.y + reach.h, screenH});
}

void SdlPainter::TraceCopy(SDL_Texture* t, const Color& tint, int blendMode, const SDL_FRect& dst, float rotation,
                           int flip, bool turnedCopy) {
    Trace& tr = *tracing_;
    const uint32_t tintBytes = sdlpaint::PackColor(tint, true);
    sdlpaint::TraceHash(tr.hash, &t, sizeof t);
    sdlpaint::TraceHash(tr.hash, &tintBytes, sizeof tintBytes);
    sdlpaint::TraceHash(tr.hash, &blendMode, sizeof blendMode);
    sdlpaint::TraceHash(tr.hash, &dst, sizeof dst);
    sdlpaint::TraceHash(tr.hash, &rotation, sizeof rotation);
    sdlpaint::TraceHash(tr.hash, &flip, sizeof flip);
    sdlpaint::TraceHash(tr.hash, &turnedCopy, sizeof turnedCopy);
    TraceShape(tr, t, tintBytes, blendMode, dst, rotation, flip, turnedCopy);
    if (turnedCopy) {
        // The software renderer turns (and scales) the picture on a surface of its own,
        // which it then copies plainly: a clip cuts that cleanly too.
        const float rad = rotation * Mathf::Deg2Rad, c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
        const float hw = (dst.w * c + dst.h * s) / 2 + 2, hh = (dst.w * s + dst.h * c) / 2 + 2;
        const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
        Touch(cx - hw, cy - hh, cx + hw, cy + hh);
    } else {
        Touch(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
        // A copy at the texture's own size is a plain blit, which a clip cuts cleanly; so is
        // a scaled one that shows only a part of one colour, whose every sample is the same.
        int tw = 0, th = 0;
        if (t == white_) return;
        if (SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0) {
            tr.cuttable = false;
        } else if (tw != static_cast<int>(dst.w) || th != static_cast<int>(dst.h)) {
            const int border = OneColourBorder(t, tw, th);
            // What shows (within the clip and the screen) maps inside the even part, with
            // a texel and a pixel to spare for the renderer's rounding.
            const float sx = dst.w / tw, sy = dst.h / th, m = border + 2.0f;
            const float vx0 = std::max({dst.x, static_cast<float>(traceReach_.x), 0.0f});
            const float vy0 = std::max({dst.y, static_cast<float>(traceReach_.y), 0.0f});
            const float vx1 = std::min({dst.x + dst.w, static_cast<float>(traceReach_.x + traceReach_.w),
                                        static_cast<float>(screenW_)});
            const float vy1 = std::min({dst.y + dst.h, static_cast<float>(traceReach_.y + traceReach_.h),
                                        static_cast<float>(screenH_)});
            const bool even = border >= 0 && vx0 >= dst.x + m * sx + 1 && vx1 <= dst.x + dst.w - m * sx - 1 &&
                              vy0 >= dst.y + m * sy + 1 && vy1 <= dst.y + dst.h - m * sy - 1;
            if (!even) tr.cuttable = false;
        }
    }
}

int SdlPainter::OneColourBorder(SDL_Texture* t, int w, int h) {
    if (!tracingItem_ || tracingItem_->sprite.empty() || w < 1 || h < 1 || w > 512 || h > 512) return -1;
    if (oneColourRevision_ != SpriteLibrary::Revision()) {
        oneColour_.clear();
        oneColourRevision_ = SpriteLibrary::Revision();
    }
    // A sprite made at a size is the same picture whichever texture holds it.
    auto [it, fresh] = oneColour_.try_emplace(std::make_tuple(tracingItem_->sprite, w, h), -1);
    if (!fresh) return it->second;
    // Copied as it is onto a scratch target and read back.
    SDL_Texture* scratch = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!scratch) return -1;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
    bool read = false;
    if (SDL_SetRenderTarget(renderer_, scratch) == 0) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        read = SDL_RenderCopy(renderer_, t, nullptr, nullptr) == 0 &&
               SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
        SDL_SetRenderTarget(renderer_, target);
    }
    SDL_DestroyTexture(scratch);
    // The narrowest frame round an even middle (shapes leave an edge of a few texels).
    for (int b = 0; read && b <= 4 && 2 * b < std::min(w, h); ++b) {
        const Uint32 first = pixels[static_cast<size_t>(b) * w + b];
        bool even = true;
        for (int y = b; y < h - b && even; ++y)
            for (int x = b; x < w - b; ++x)
                if (pixels[static_cast<size_t>(y) * w + x] != first) {
                    even = false;
                    break;
                }
        if (even) {
            it->second = b;
            break;
        }
    }
    return it->second;
}

void SdlPainter::Touch(float x0, float y0, float x1, float y1) {
    Trace& tr = *tracing_;
    // A pixel's worth of slack each way for the renderer's own rounding.
    const int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
    const int ix1 = static_cast<int>(std::ceil(x1)) + 1, iy1 = static_cast<int>(std::ceil(y1)) + 1;
    if (tr.x1 <= tr.x0) {
        tr.x0 = ix0, tr.y0 = iy0, tr.x1 = ix1, tr.y1 = iy1;
        return;
    }
    tr.x0 = std::min(tr.x0, ix0), tr.y0 = std::min(tr.y0, iy0);
    tr.x1 = std::max(tr.x1, ix1), tr.y1 = std::max(tr.y1, iy1);
}

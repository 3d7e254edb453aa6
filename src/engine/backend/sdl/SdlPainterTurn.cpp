// Turned copies on the software renderer. SDL's own turned copy allocates and clears three
// surfaces a call (the scaled picture, the turned one, a mask), scales the whole picture and
// turns and blends the whole turned box however little of it the clip shows. Here the same
// sums, texel for texel (nearest scaling, then the turn of SDL's rotozoom at the same fixed
// point), fill only the part of the box the clip shows, in one scratch texture kept between
// calls, and only the rows' covered spans are blended: the pixels are those SDL's turned copy
// gives.
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include "engine/backend/sdl/SdlPainter.h"

namespace {
// The box and the fixed-point turn SDL's software renderer gives a copy of w x h pixels turned
// by `angle` degrees about `center` (SDLgfx_rotozoomSurfaceSizeTrig's sums). False for a turn
// by a whole number of right angles, which SDL takes another way.
bool TurnedBox(int w, int h, double angle, SDL_FPoint center, SDL_Rect* box, double* cangle, double* sangle) {
    const int angle90 = static_cast<int>(angle / 90);
    if (angle90 == angle / 90) return false;
    const double rad = angle * (M_PI / 180.0), sn = std::sin(rad), cs = std::cos(rad);
    double xs[4], ys[4];
    const double px[4] = {0.5, w - 0.5, 0.5, w - 0.5}, py[4] = {0.5, 0.5, h - 0.5, h - 0.5};
    for (int i = 0; i < 4; ++i) {
        const double sx = px[i] - center.x, sy = py[i] - center.y;
        xs[i] = cs * sx - sn * sy + center.x;
        ys[i] = sn * sx + cs * sy + center.y;
    }
    const int minx = static_cast<int>(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
    const int maxx = static_cast<int>(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
    const int miny = static_cast<int>(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
    const int maxy = static_cast<int>(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
    *box = {minx, miny, maxx - minx, maxy - miny};
    *sangle = -sn;   // SDL turns clockwise
    *cangle = cs;
    return true;
}
// Narrows [lo, hi] to the steps x at which start + x * step lies in [0, size << 16), that is
// where (start + x * step) >> 16 falls inside a side of `size` texels.
void TurnInside(int start, int step, int size, int* lo, int* hi) {
    const int64_t a = start, top = (static_cast<int64_t>(size) << 16) - 1;
    auto floorDiv = [](int64_t n, int64_t d) { return n / d - ((n % d != 0) && ((n < 0) != (d < 0))); };
    auto ceilDiv = [&](int64_t n, int64_t d) { return -floorDiv(-n, d); };
    int64_t from = *lo, to = *hi;
    if (step == 0) {
        if (a < 0 || a > top) to = from - 1;
    } else if (step > 0) {
        from = std::max(from, ceilDiv(-a, step));
        to = std::min(to, floorDiv(top - a, step));
    } else {
        from = std::max(from, ceilDiv(top - a, step));
        to = std::min(to, floorDiv(-a, step));
    }
    *lo = static_cast<int>(std::max<int64_t>(from, INT32_MIN));
    *hi = static_cast<int>(std::min<int64_t>(to, INT32_MAX));
}
// One row's texels from column lo to hi, every one inside the picture; `first` and `last` the
// columns of those that show (not wholly see-through), or left at -1.
void TurnRow(const Uint32* scaled, int W, int px, int py, int icos, int isin, int lo, int hi, Uint32* out,
             int* first, int* last) {
    int f = -1, l = -1;
    for (int x = lo; x <= hi; ++x, px += icos, py += isin) {
        const Uint32 texel = scaled[(py >> 16) * W + (px >> 16)];
        out[x] = texel;
        if (texel >> 24) {
            l = x;
            if (f < 0) f = x;
        }
    }
    *first = f;
    *last = l;
}
void TurnRowFlipped(const Uint32* scaled, int W, int H, bool flipX, bool flipY, int px, int py, int icos, int isin,
                    int lo, int hi, Uint32* out, int* first, int* last) {
    int f = -1, l = -1;
    for (int x = lo; x <= hi; ++x, px += icos, py += isin) {
        int dx = px >> 16, dy = py >> 16;
        if (flipX) dx = W - 1 - dx;
        if (flipY) dy = H - 1 - dy;
        const Uint32 texel = scaled[dy * W + dx];
        out[x] = texel;
        if (texel >> 24) {
            l = x;
            if (f < 0) f = x;
        }
    }
    *first = f;
    *last = l;
}
constexpr int kTurnBandRows = 8;      // rows blended as one span
constexpr int kTurnChunkRows = 32;    // rows turned into the scratch at a time
constexpr int64_t kTurnMostPixels = 4096 * 4096;   // the largest copy scaled here
}  // namespace

void SdlPainter::DestroyCached(SDL_Texture* t) {
    if (!t) return;
    turnSources_.erase(t);
    SDL_DestroyTexture(t);
}

SdlPainter::TurnSource* SdlPainter::TurnSourceOf(SDL_Texture* t) {
    Uint32 format = 0;
    int w = 0, h = 0;
    if (SDL_QueryTexture(t, &format, nullptr, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 || w < 1 || h < 1)
        return nullptr;
    auto it = turnSources_.find(t);
    if (it != turnSources_.end() && it->second.w == w && it->second.h == h) return &it->second;
    // Read back once: copied as it is onto a scratch target, the renderer's target and clip
    // put back as they were.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_Texture* scratch = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!scratch) return nullptr;
    TurnSource src;
    src.w = w;
    src.h = h;
    src.pixels.resize(static_cast<size_t>(w) * h);
    bool read = false;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(t, &mode);
    SDL_GetTextureColorMod(t, &r, &g, &b);
    SDL_GetTextureAlphaMod(t, &a);
    if (SDL_SetRenderTarget(renderer_, scratch) == 0) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        read = SDL_RenderCopy(renderer_, t, nullptr, nullptr) == 0 &&
               SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, src.pixels.data(), w * 4) == 0;
        SDL_SetRenderTarget(renderer_, target);
    }
    SDL_DestroyTexture(scratch);
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureColorMod(t, r, g, b);
    SDL_SetTextureAlphaMod(t, a);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    if (!read) return nullptr;
    return &(turnSources_[t] = std::move(src));
}

bool SdlPainter::TurnCopy(SDL_Texture* t, int blendMode, const SDL_FRect& dst, float rotation, int flip) {
    // Without blending SDL masks the turned box in three passes; such copies (and a renderer
    // that scales its output) keep SDL's own turn.
    if (!ownTurns_ || !softwareTarget_ || blendMode == SDL_BLENDMODE_NONE) return false;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    if (scaleX != 1 || scaleY != 1) return false;
    // The copy as SDL queues it: its place and size truncated, its centre from the unrounded size.
    const int fx = static_cast<int>(dst.x), fy = static_cast<int>(dst.y);
    const int W = static_cast<int>(dst.w), H = static_cast<int>(dst.h);
    // A copy drawn far larger than any screen (a deep zoom) is left to SDL, which refuses what it
    // cannot hold, rather than scaled here into a picture of that size.
    if (W < 1 || H < 1 || static_cast<int64_t>(W) * H > kTurnMostPixels) return false;
    const SDL_FPoint center{dst.w / 2.0f, dst.h / 2.0f};
    SDL_Rect box;
    double cangle = 0, sangle = 0;
    if (!TurnedBox(W, H, -static_cast<double>(rotation), center, &box, &cangle, &sangle)) return false;
    TurnSource* src = TurnSourceOf(t);
    if (!src) return false;
    // The part of the box on the target and within the clip.
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) return false;
    SDL_Rect shown{0, 0, outW, outH};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&shown, &clip, &shown)) return true;
    }
    const SDL_Rect placed{fx + box.x, fy + box.y, box.w, box.h};
    SDL_Rect part;
    if (!SDL_IntersectRect(&placed, &shown, &part)) return true;
    if (!FitTurnScratch(part.w, std::min(part.h, kTurnChunkRows))) return false;
    const Uint32* scaled = ScaledTurnSource(*src, W, H);
    const bool flipX = (flip & SDL_FLIP_HORIZONTAL) != 0, flipY = (flip & SDL_FLIP_VERTICAL) != 0;
    const int isin = static_cast<int>(sangle * 65536.0), icos = static_cast<int>(cangle * 65536.0);
    const int cx = static_cast<int>(center.x * 65536.0), cy = static_cast<int>(center.y * 65536.0);
    const int fpHalf = 1 << 15;
    const int skipX = part.x - placed.x, skipY = part.y - placed.y;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(t, &r, &g, &b);
    SDL_GetTextureAlphaMod(t, &a);
    SDL_SetTextureColorMod(turnScratch_, r, g, b);
    SDL_SetTextureAlphaMod(turnScratch_, a);
    SDL_SetTextureBlendMode(turnScratch_, static_cast<SDL_BlendMode>(blendMode));
    // A few rows at a time, each lot blended before the next is turned into the same rows of
    // the scratch (locking it carries out the copies queued from it), so it stays in the cache.
    std::pair<int, int> spans[kTurnChunkRows];
    for (int r0 = 0; r0 < part.h; r0 += kTurnChunkRows) {
        const int rows = std::min(kTurnChunkRows, part.h - r0);
        void* locked = nullptr;
        int pitch = 0;
        const SDL_Rect lockRect{0, 0, part.w, rows};
        if (SDL_LockTexture(turnScratch_, &lockRect, &locked, &pitch) != 0) return r0 > 0;
        for (int k = 0; k < rows; ++k) {
            // SDL's rotozoom sums: each row's start in doubles, then whole steps of 16.16.
            const double srcX = box.x + 0 + 0.5 - center.x, srcY = box.y + r0 + k + skipY + 0.5 - center.y;
            int sdx = static_cast<int>((icos * srcX - isin * srcY) + cx - fpHalf) + skipX * icos;
            int sdy = static_cast<int>((isin * srcX + icos * srcY) + cy - fpHalf) + skipX * isin;
            Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(locked) + static_cast<ptrdiff_t>(k) * pitch);
            // The columns whose texel lies inside the picture, solved from the fixed-point steps
            // (sdx + x * icos within [0, W << 16), the same for y) rather than tested one by one.
            int lo = 0, hi = part.w - 1;
            TurnInside(sdx, icos, W, &lo, &hi);
            TurnInside(sdy, isin, H, &lo, &hi);
            int first = -1, last = -1;
            if (lo > hi) {
                std::fill(out, out + part.w, 0u);
            } else {
                std::fill(out, out + lo, 0u);
                std::fill(out + hi + 1, out + part.w, 0u);
                // A see-through texel blends to nothing, so the span to blend ends at the texels
                // that show.
                const int px = sdx + lo * icos, py = sdy + lo * isin;
                if (!flipX && !flipY) TurnRow(scaled, W, px, py, icos, isin, lo, hi, out, &first, &last);
                else TurnRowFlipped(scaled, W, H, flipX, flipY, px, py, icos, isin, lo, hi, out, &first, &last);
            }
            spans[k] = {first < 0 ? part.w : first, last};
        }
        SDL_UnlockTexture(turnScratch_);
        // Outside the turned picture the box is see-through, which blends to nothing: each band
        // of rows is copied over the columns its rows cover.
        for (int k0 = 0; k0 < rows; k0 += kTurnBandRows) {
            const int k1 = std::min(rows, k0 + kTurnBandRows);
            int first = part.w, last = -1;
            for (int k = k0; k < k1; ++k) {
                first = std::min(first, spans[k].first);
                last = std::max(last, spans[k].second);
            }
            if (last < first) continue;
            const SDL_Rect from{first, k0, last - first + 1, k1 - k0};
            const SDL_Rect to{part.x + first, part.y + r0 + k0, from.w, from.h};
            SDL_RenderCopy(renderer_, turnScratch_, &from, &to);
        }
    }
    return true;
}

const Uint32* SdlPainter::ScaledTurnSource(TurnSource& src, int w, int h) {
    if (w == src.w && h == src.h) return src.pixels.data();
    if (src.scaledW != w || src.scaledH != h) {
        // Nearest texels, as SDL's stretch picks them.
        const Uint32 incx = (static_cast<Uint32>(src.w) << 16) / static_cast<Uint32>(w);
        const Uint32 incy = (static_cast<Uint32>(src.h) << 16) / static_cast<Uint32>(h);
        src.scaled.resize(static_cast<size_t>(w) * h);
        turnCols_.resize(static_cast<size_t>(w));
        for (Uint32 i = 0, pos = incx / 2; i < static_cast<Uint32>(w); ++i, pos += incx)
            turnCols_[i] = static_cast<int>(pos >> 16);
        Uint32 posy = incy / 2;
        for (int y = 0; y < h; ++y, posy += incy) {
            const Uint32* from = src.pixels.data() + static_cast<size_t>(posy >> 16) * src.w;
            Uint32* to = src.scaled.data() + static_cast<size_t>(y) * w;
            for (int x = 0; x < w; ++x) to[x] = from[turnCols_[x]];
        }
        src.scaledW = w;
        src.scaledH = h;
    }
    return src.scaled.data();
}

bool SdlPainter::FitTurnScratch(int w, int h) {
    if (turnScratch_ && turnScratchW_ >= w && turnScratchH_ >= h) return true;
    const int nw = std::max(w, turnScratchW_), nh = std::max(h, turnScratchH_);
    if (turnScratch_) SDL_DestroyTexture(turnScratch_);
    turnScratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, nw, nh);
    turnScratchW_ = turnScratch_ ? nw : 0;
    turnScratchH_ = turnScratch_ ? nh : 0;
    return turnScratch_ != nullptr;
}

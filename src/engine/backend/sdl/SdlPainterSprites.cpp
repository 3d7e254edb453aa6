// Sprite pictures as textures: made from their art files (else their looks) in a few sizes,
// at the exact size of a steady item, and a nine-slice picture's pieces.
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <set>
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/backend/sdl/SdlPainterDetail.h"
#include "engine/backend/sdl/SpriteRasterizer.h"
#include "engine/render/ArtIndex.h"
#include "engine/render/SpriteLibrary.h"

namespace {
// The pixels of a sprite picture whose longer side is `longSide`, in its look's proportions.
std::pair<int, int> PicturePixels(const SpriteDesc& d, int longSide) {
    const float aspect = d.size.y > 0 ? d.size.x / d.size.y : 1.0f;
    if (aspect >= 1) return {longSide, std::max(4, static_cast<int>(std::lround(longSide / aspect)))};
    return {std::max(4, static_cast<int>(std::lround(longSide * aspect))), longSide};
}

// A soft picture (a blurred one, or a glow's gradient with no outline) is made at most this
// many pixels across and scaled up: blur and gradients cost by the pixel, and a soft falloff
// loses nothing to the scaling.
constexpr int kSoftArtSide = 256;

bool SoftArt(const SpriteDesc& d, const ArtFile& art) {
    return art.root.blurred || (d.shape == SpriteShape::Glow && !art.root.stroked);
}

// Drawn more than a few per cent out of its look's proportions.
bool Stretched(const SpriteDesc& d, int w, int h) {
    if (d.size.x <= 0 || d.size.y <= 0) return false;
    const float drawn = static_cast<float>(w) / h, own = d.size.x / d.size.y;
    return std::fabs(drawn / own - 1) > 0.03f;
}

// Where a nine-slice picture's pieces come from and go: the picture made once at the scale
// that fits it uniformly into w x h (bw x bh pixels), its corners copied as they are, its
// edges stretched along them and its centre both ways. SpriteRasterizer draws the same cut.
struct SliceCut {
    int bw = 0, bh = 0;
    int srcX[4], srcY[4], dstX[4], dstY[4];
};

SliceCut CutSlices(const ArtRoot& r, int w, int h) {
    const double L = r.slice[0], T = r.slice[1], R = r.slice[2], Bo = r.slice[3];
    double s = std::min(w / r.viewWidth, h / r.viewHeight);
    if (L + R > 0) s = std::min(s, w / (L + R));
    if (T + Bo > 0) s = std::min(s, h / (T + Bo));
    SliceCut c;
    c.bw = std::max(1, static_cast<int>(std::lround(r.viewWidth * s)));
    c.bh = std::max(1, static_cast<int>(std::lround(r.viewHeight * s)));
    auto border = [s](double v, int limit) { return std::clamp(static_cast<int>(std::lround(v * s)), 0, limit); };
    const int l = border(L, c.bw), t = border(T, c.bh);
    const int rr = border(R, std::min(c.bw - l, w - l)), b = border(Bo, std::min(c.bh - t, h - t));
    const int sx[4] = {0, l, c.bw - rr, c.bw}, dx[4] = {0, l, w - rr, w};
    const int sy[4] = {0, t, c.bh - b, c.bh}, dy[4] = {0, t, h - b, h};
    std::copy(sx, sx + 4, c.srcX);
    std::copy(dx, dx + 4, c.dstX);
    std::copy(sy, sy + 4, c.srcY);
    std::copy(dy, dy + 4, c.dstY);
    return c;
}

}  // namespace

SDL_Texture* SdlPainter::SpriteTexture(const DrawItem& d, int longSide) {
    if (d.missingSprite) return placeholder_;
    if (d.sprite.empty()) return d.kind == DrawKind::Particle ? dot_ : white_;
    const SpriteDesc* desc = SpriteLibrary::Find(d.sprite);
    if (!desc) return placeholder_;
    auto key = std::make_pair(d.sprite, longSide);
    auto& slot = sprites_[key];
    if (!slot.texture) {
        bool opaque = false;
        // The art file when the sprite has one that draws, else its look.
        SDL_Surface* surface = nullptr;
        if (const ArtFile* art = ArtIndex::Find(d.sprite)) {
            auto [w, h] = PicturePixels(*desc, SoftArt(*desc, *art) ? std::min(longSide, kSoftArtSide) : longSide);
            surface = TakePrepared(d.sprite, w, h);
            if (!surface) surface = SpriteRasterizer::RasterizeArt(d.sprite, *art, w, h);
        }
        if (!surface) surface = SpriteRasterizer::Rasterize(*desc, longSide, &fonts_);
        slot.texture = sdlpaint::FromSurface(renderer_, surface, &opaque);
        if (opaque) opaque_.insert(slot.texture);
    }
    slot.lastUsed = frame_;
    return slot.texture ? slot.texture : placeholder_;
}

SDL_Texture* SdlPainter::ExactTexture(const DrawItem& d, int w, int h) {
    if (d.missingSprite || d.sprite.empty() || w < 1 || h < 1 || std::max(w, h) > 2048) return nullptr;
    auto key = std::make_tuple(d.sprite, w, h);
    auto it = exact_.find(key);
    if (it == exact_.end()) {
        const SpriteDesc* desc = SpriteLibrary::Find(d.sprite);
        if (!desc) return nullptr;
        const ArtFile* art = ArtIndex::Find(d.sprite);
        // A blurred one stays scaled up; a gradient glow gets its exact copy once steady, which
        // is cheaper to draw each frame than a scaled one.
        if (art && art->root.blurred && std::max(w, h) > kSoftArtSide) return nullptr;
        // (A nine-slice picture drawn out of its proportions is drawn in its nine pieces
        // until then; see PaintSliced.)
        auto [seen, fresh] = exactSeen_.try_emplace(key, frame_);
        const bool steady = !fresh && seen->second == frame_ - 1;
        seen->second = frame_;
        if (!steady) return nullptr;
        CachedTexture c;
        SDL_Surface* surface = art ? TakePrepared(d.sprite, w, h) : nullptr;
        if (art && !surface) surface = SpriteRasterizer::RasterizeArt(d.sprite, *art, w, h);
        if (!surface) {
            surface = SpriteRasterizer::Rasterize(*desc, std::max(w, h), &fonts_);
            // A look drawn out of its own proportions keeps the scaled copy.
            if (surface && (surface->w != w || surface->h != h)) {
                SDL_FreeSurface(surface);
                surface = nullptr;
            }
        }
        bool opaque = false;
        c.texture = sdlpaint::FromSurface(renderer_, surface, &opaque);
        if (opaque) opaque_.insert(c.texture);
        it = exact_.emplace(key, c).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

SDL_Surface* SdlPainter::TakePrepared(const std::string& sprite, int w, int h) {
    auto it = prepared_.find(std::make_tuple(sprite, w, h));
    if (it == prepared_.end()) return nullptr;
    SDL_Surface* s = it->second;
    prepared_.erase(it);
    return s;
}

void SdlPainter::PrepareArt(const DrawList& list, int screenH) {
    std::vector<SpriteRasterizer::ArtJob> jobs;
    std::set<std::tuple<std::string, int, int>> asked;
    auto ask = [&](const std::string& sprite, const ArtFile* art, int w, int h) {
        if (asked.emplace(sprite, w, h).second) jobs.push_back({sprite, art, w, h, nullptr});
    };
    for (const DrawItem& d : list) {
        if (d.kind != DrawKind::Sprite && d.kind != DrawKind::Particle && d.kind != DrawKind::UIImage) continue;
        if (d.size.x <= 0 || d.size.y <= 0 || d.color.a <= 0 || d.missingSprite || d.sprite.empty()) continue;
        const SpriteDesc* desc = SpriteLibrary::Find(d.sprite);
        const ArtFile* art = desc ? ArtIndex::Find(d.sprite) : nullptr;
        if (!art) continue;
        // The same choice PaintQuad makes: the picture at its exact size when ExactTexture
        // would make one this frame, else the one of its size bucket.
        if (d.rotation == 0) {
            const float x0 = std::round(d.center.x - d.size.x / 2), y0 = std::round(screenH - d.center.y - d.size.y / 2);
            const int w = static_cast<int>(std::round(d.center.x + d.size.x / 2) - x0);
            const int h = static_cast<int>(std::round(screenH - d.center.y + d.size.y / 2) - y0);
            if (w < 1 || h < 1) continue;
            const auto key = std::make_tuple(d.sprite, w, h);
            if (exact_.count(key)) continue;
            const bool fits = std::max(w, h) <= 2048 && !(art->root.blurred && std::max(w, h) > kSoftArtSide);
            auto seen = exactSeen_.find(key);
            const bool steady = seen != exactSeen_.end() && seen->second == frame_ - 1;
            if (fits && steady) {
                ask(d.sprite, art, w, h);
                continue;
            }
            if (art->root.sliced && Stretched(*desc, w, h)) {
                const SliceCut cut = CutSlices(art->root, w, h);
                if (std::max(cut.bw, cut.bh) <= 2048 && !exact_.count(std::make_tuple(d.sprite, cut.bw, cut.bh)))
                    ask(d.sprite, art, cut.bw, cut.bh);
                continue;
            }
        }
        const int longSide = sdlpaint::Bucket(std::max(d.size.x, d.size.y));
        if (sprites_.count(std::make_pair(d.sprite, longSide))) continue;
        auto [w, h] = PicturePixels(*desc, SoftArt(*desc, *art) ? std::min(longSide, kSoftArtSide) : longSide);
        ask(d.sprite, art, w, h);
    }
    // One picture is as quick made where it is needed.
    if (jobs.size() < 2) return;
    SpriteRasterizer::RasterizeArtBatch(jobs);
    for (auto& job : jobs)
        if (job.surface) prepared_[std::make_tuple(job.sprite, job.w, job.h)] = job.surface;
}

bool SdlPainter::PaintSliced(const DrawItem& d, const SDL_FRect& dst, int flip) {
    const SpriteDesc* desc = d.missingSprite || d.sprite.empty() ? nullptr : SpriteLibrary::Find(d.sprite);
    const ArtFile* art = desc ? ArtIndex::Find(d.sprite) : nullptr;
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (!art || !art->root.sliced || !Stretched(*desc, w, h)) return false;
    const SliceCut cut = CutSlices(art->root, w, h);
    if (std::max(cut.bw, cut.bh) > 2048) return false;
    // The picture in its own proportions, kept with the exact-size ones: a bar that fills up
    // is drawn from the one picture whatever its length this frame.
    auto key = std::make_tuple(d.sprite, cut.bw, cut.bh);
    auto it = exact_.find(key);
    if (it == exact_.end()) {
        SDL_Surface* surface = TakePrepared(d.sprite, cut.bw, cut.bh);
        if (!surface) surface = SpriteRasterizer::RasterizeArt(d.sprite, *art, cut.bw, cut.bh);
        if (!surface) return false;
        CachedTexture c;
        bool opaque = false;
        c.texture = sdlpaint::FromSurface(renderer_, surface, &opaque);
        if (opaque) opaque_.insert(c.texture);
        it = exact_.emplace(key, c).first;
    }
    it->second.lastUsed = frame_;
    SDL_Texture* t = it->second.texture;
    if (!t) return false;
    if (tracing_) {
        // Scaled pieces may sample differently when a clip cuts them: repainted whole.
        Trace& tr = *tracing_;
        const uint32_t tints[2] = {sdlpaint::PackColor(d.color, true), sdlpaint::PackColor(Color(d.additive.r, d.additive.g, d.additive.b, d.color.a), true)};
        sdlpaint::TraceHash(tr.hash, &t, sizeof t);
        sdlpaint::TraceHash(tr.hash, tints, sizeof tints);
        sdlpaint::TraceHash(tr.hash, &dst, sizeof dst);
        sdlpaint::TraceHash(tr.hash, &flip, sizeof flip);
        Touch(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
        tr.cuttable = false;
        return true;
    }
    sdlpaint::TintTexture(t, d.color);
    const bool opaque = d.color.a >= 1 && opaque_.count(t) > 0;
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (!opaque) Count(dst, 0);
    const bool flipX = (flip & SDL_FLIP_HORIZONTAL) != 0, flipY = (flip & SDL_FLIP_VERTICAL) != 0;
    auto pieces = [&] {
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const SDL_Rect src{cut.srcX[i], cut.srcY[j], cut.srcX[i + 1] - cut.srcX[i], cut.srcY[j + 1] - cut.srcY[j]};
                const int dw = cut.dstX[i + 1] - cut.dstX[i], dh = cut.dstY[j + 1] - cut.dstY[j];
                if (src.w <= 0 || src.h <= 0 || dw <= 0 || dh <= 0) continue;
                // A flipped picture is the same pieces, mirrored in place.
                const float x = flipX ? dst.x + w - cut.dstX[i + 1] : dst.x + cut.dstX[i];
                const float y = flipY ? dst.y + h - cut.dstY[j + 1] : dst.y + cut.dstY[j];
                const SDL_FRect to{x, y, static_cast<float>(dw), static_cast<float>(dh)};
                if (flip == 0) SDL_RenderCopyF(renderer_, t, &src, &to);
                else SDL_RenderCopyExF(renderer_, t, &src, &to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
            }
    };
    pieces();
    if (d.additive.r > 0 || d.additive.g > 0 || d.additive.b > 0) {
        sdlpaint::TintTexture(t, Color(d.additive.r, d.additive.g, d.additive.b, d.color.a));
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
        Count(dst, 0);
        pieces();
    }
    return true;
}

void SdlPainter::DropPrepared() {
    // Made for an item that then went another way (none, as a rule).
    for (auto& [key, surface] : prepared_) SDL_FreeSurface(surface);
    prepared_.clear();
}

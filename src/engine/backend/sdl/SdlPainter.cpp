#include "engine/backend/sdl/SdlPainter.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include "engine/backend/sdl/SpriteRasterizer.h"
#include "engine/render/ArtIndex.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextLayout.h"

namespace {
Uint8 B(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Every pixel fully covered: the texture may be copied without blending.
bool Opaque(SDL_Surface* s) {
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

SDL_Texture* FromSurface(SDL_Renderer* r, SDL_Surface* s, bool* opaque = nullptr) {
    if (opaque) *opaque = false;
    if (!s) return nullptr;
    // ARGB8888 onto ARGB8888 has SDL's fast blitters; other pairs take its slow generic one.
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (c) {
            SDL_FreeSurface(s);
            s = c;
        }
    }
    if (opaque && s->format->format == SDL_PIXELFORMAT_ARGB8888) *opaque = Opaque(s);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Sprite textures come in a few sizes so scaling stays smooth.
int Bucket(float pixels) {
    int b = 32;
    while (b < pixels && b < 512) b *= 2;
    return b;
}

void TintTexture(SDL_Texture* t, const Color& c) {
    SDL_SetTextureColorMod(t, B(c.r), B(c.g), B(c.b));
    SDL_SetTextureAlphaMod(t, B(c.a));
}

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

void TraceHash(uint64_t& h, const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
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

uint32_t PackColor(const Color& c, bool withAlpha) {
    return (uint32_t{B(c.r)} << 24) | (uint32_t{B(c.g)} << 16) | (uint32_t{B(c.b)} << 8) | (withAlpha ? B(c.a) : 255u);
}
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer)
    : renderer_(renderer),
      lines_(512, [](CachedTexture& t) { if (t.texture) SDL_DestroyTexture(t.texture); }),
      outlined_(256, [](CachedTexture& t) { if (t.texture) SDL_DestroyTexture(t.texture); }),
      measured_(2048) {
    SDL_Surface* w = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    if (w) SDL_FillRect(w, nullptr, SDL_MapRGBA(w->format, 255, 255, 255, 255));
    white_ = FromSurface(renderer_, w);
    opaque_.insert(white_);
    SpriteDesc dot;
    dot.shape = SpriteShape::Glow;
    dot_ = FromSurface(renderer_, SpriteRasterizer::Rasterize(dot, 64, nullptr));
    placeholder_ = FromSurface(renderer_, SpriteRasterizer::Placeholder(64));
}

SdlPainter::~SdlPainter() {
    for (auto& [k, t] : sprites_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    lines_.Clear();
    outlined_.Clear();
    for (auto& [k, t] : exact_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (SDL_Texture* t : {white_, dot_, placeholder_})
        if (t) SDL_DestroyTexture(t);
    DropBackdrop();
}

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
        slot.texture = FromSurface(renderer_, surface, &opaque);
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
        c.texture = FromSurface(renderer_, surface, &opaque);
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
        const int longSide = Bucket(std::max(d.size.x, d.size.y));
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
        c.texture = FromSurface(renderer_, surface, &opaque);
        if (opaque) opaque_.insert(c.texture);
        it = exact_.emplace(key, c).first;
    }
    it->second.lastUsed = frame_;
    SDL_Texture* t = it->second.texture;
    if (!t) return false;
    if (tracing_) {
        // Scaled pieces may sample differently when a clip cuts them: repainted whole.
        Trace& tr = *tracing_;
        const uint32_t tints[2] = {PackColor(d.color, true), PackColor(Color(d.additive.r, d.additive.g, d.additive.b, d.color.a), true)};
        TraceHash(tr.hash, &t, sizeof t);
        TraceHash(tr.hash, tints, sizeof tints);
        TraceHash(tr.hash, &dst, sizeof dst);
        TraceHash(tr.hash, &flip, sizeof flip);
        Touch(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
        tr.cuttable = false;
        return true;
    }
    TintTexture(t, d.color);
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
        TintTexture(t, Color(d.additive.r, d.additive.g, d.additive.b, d.color.a));
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
        Count(dst, 0);
        pieces();
    }
    return true;
}

SdlPainter::CachedTexture* SdlPainter::LineTexture(const std::string& font, int px, const std::string& line) {
    if (line.empty()) return nullptr;
    LineKey key(font, px, line);
    CachedTexture* c = lines_.Find(key);
    if (!c) {
        CachedTexture made;
        if (TTF_Font* f = fonts_.Get(font, px)) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
            if (s) { made.w = s->w; made.h = s->h; }
            made.texture = FromSurface(renderer_, s);
        }
        c = &lines_.Insert(key, made);
    }
    c->lastUsed = frame_;
    return c->texture ? c : nullptr;
}

SdlPainter::CachedTexture* SdlPainter::OutlinedTexture(const std::string& font, int px, const std::string& line,
                                                       const Color& text, const Color& outline, int outlinePx) {
    if (line.empty()) return nullptr;
    OutlinedKey key(font, px, line, PackColor(text, false), PackColor(outline, true), outlinePx);
    CachedTexture* c = outlined_.Find(key);
    if (!c) {
        CachedTexture made;
        if (TTF_Font* f = fonts_.Get(font, px)) {
            // The font's own stroke behind the plain line, which sits outlinePx in from its corner.
            TTF_SetFontOutline(f, outlinePx);
            SDL_Surface* back = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{B(outline.r), B(outline.g), B(outline.b), B(outline.a)});
            TTF_SetFontOutline(f, 0);
            SDL_Surface* front = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{B(text.r), B(text.g), B(text.b), 255});
            if (back && front) {
                SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
                SDL_Rect at{outlinePx, outlinePx, front->w, front->h};
                SDL_BlitSurface(front, nullptr, back, &at);
                made.w = back->w;
                made.h = back->h;
                made.texture = FromSurface(renderer_, back);
                back = nullptr;
            }
            if (back) SDL_FreeSurface(back);
            if (front) SDL_FreeSurface(front);
        }
        c = &outlined_.Insert(key, made);
    }
    c->lastUsed = frame_;
    return c->texture ? c : nullptr;
}

Vector2 SdlPainter::MeasureLine(const std::string& font, float em, const std::string& line) {
    const int px = std::max(1, static_cast<int>(std::lround(em)));
    LineKey key(font, px, line);
    if (const Vector2* known = measured_.Find(key)) return *known;
    TTF_Font* f = fonts_.Get(font, px);
    if (!f) return {TextLayout::CountCharacters(line) * em * TextLayout::kFixedAdvance, em * TextLayout::kFixedLineHeight};
    int w = 0, h = 0;
    if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
    return measured_.Insert(key, {static_cast<float>(w), static_cast<float>(TTF_FontLineSkip(f))});
}

void SdlPainter::Count(const SDL_FRect& dst, float rotation) {
    if (tracing_) return;
    float w = dst.w, h = dst.h, cx = dst.x + w / 2, cy = dst.y + h / 2;
    if (rotation != 0) {
        // A turned quad counts by its bounding box.
        float rad = rotation * Mathf::Deg2Rad, c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
        float bw = w * c + h * s, bh = w * s + h * c;
        w = bw;
        h = bh;
    }
    float x0 = std::max(0.0f, cx - w / 2), x1 = std::min(static_cast<float>(screenW_), cx + w / 2);
    float y0 = std::max(0.0f, cy - h / 2), y1 = std::min(static_cast<float>(screenH_), cy + h / 2);
    if (x1 > x0 && y1 > y0) blended_ += static_cast<double>(x1 - x0) * (y1 - y0);
}

void SdlPainter::PaintQuad(const DrawItem& d, int screenH) {
    if (d.size.x <= 0 || d.size.y <= 0 || d.color.a <= 0) return;
    // The software renderer's copy truncates the place and size to whole pixels. An upright
    // quad goes to the pixels its rounded edges bound, so quads that share an edge meet
    // without a seam between them.
    SDL_FRect dst{d.center.x - d.size.x / 2, screenH - d.center.y - d.size.y / 2, d.size.x, d.size.y};
    if (d.rotation == 0) {
        const float x0 = std::round(dst.x), y0 = std::round(dst.y);
        dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
        if (dst.w < 1 || dst.h < 1) return;
    }
    // A plain upright rectangle (a dim, a backdrop) is its fill up to its very edges: filled
    // rather than copied from a picture whose edge pixels are smoothed, so a dim reaches the
    // screen's edge and dim pieces laid side by side leave no lighter line between them. A
    // sprite with a picture is drawn from its picture.
    const SpriteDesc* plain = d.rotation == 0 && !d.missingSprite && !d.sprite.empty() && !ArtIndex::Find(d.sprite)
                                  ? SpriteLibrary::Find(d.sprite)
                                  : nullptr;
    if (plain && plain->shape == SpriteShape::Rect && plain->outline.a <= 0 && plain->glyph.empty() && !plain->sheen &&
        d.additive.r <= 0 && d.additive.g <= 0 && d.additive.b <= 0) {
        const Color c = plain->fill * d.color;
        if (c.a <= 0 || !white_) return;
        if (c.a < 1) Count(dst, 0);
        Copy(white_, c, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, dst, 0, 0, false);
        return;
    }
    const int ew = static_cast<int>(dst.w), eh = static_cast<int>(dst.h);
    int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_Texture* t = d.rotation == 0 ? ExactTexture(d, ew, eh) : nullptr;
    if (!t && d.rotation == 0 && PaintSliced(d, dst, flip)) return;
    if (!t) t = SpriteTexture(d, Bucket(std::max(d.size.x, d.size.y)));
    if (!t) return;
    // An opaque picture at full opacity looks the same copied as blended, and copies faster.
    const bool opaque = d.color.a >= 1 && opaque_.count(t) > 0;
    if (!opaque) Count(dst, d.rotation);
    // The plain copy is much cheaper than the turned one in the software renderer.
    Copy(t, d.color, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, dst, d.rotation, flip,
         d.rotation != 0 || flip != 0);
    if (d.additive.r > 0 || d.additive.g > 0 || d.additive.b > 0) {
        // The emissive light: the same picture once more, added in that colour.
        Count(dst, d.rotation);
        Copy(t, Color(d.additive.r, d.additive.g, d.additive.b, d.color.a), SDL_BLENDMODE_ADD, dst, d.rotation, flip,
             true);
    }
}

void SdlPainter::PaintText(const DrawItem& d, int screenH) {
    if (d.text.empty() || d.color.a <= 0 || d.fontPixels < 1) return;
    int px = std::clamp(static_cast<int>(std::lround(d.fontPixels)), 4, 400);
    auto lines = TextLayout::SplitLines(d.text);
    TTF_Font* f = fonts_.Get(d.font, px);
    if (!f) return;
    float skip = static_cast<float>(TTF_FontLineSkip(f));
    // The real text keeps the anchor point of the measured box.
    float realW = 0;
    for (auto& l : lines) realW = std::max(realW, MeasureLine(d.font, static_cast<float>(px), l).x);
    float realH = skip * lines.size();
    int i = static_cast<int>(d.anchor), col = i % 3, row = i / 3;
    float ax = col == 0 ? -d.size.x / 2 : col == 1 ? 0 : d.size.x / 2;
    float ay = row == 0 ? d.size.y / 2 : row == 1 ? 0 : -d.size.y / 2;
    float left = ax - (col == 0 ? 0 : col == 1 ? realW / 2 : realW);
    float top = ay + (row == 0 ? 0 : row == 1 ? realH / 2 : realH);
    float rad = d.rotation * Mathf::Deg2Rad, c = std::cos(rad), s = std::sin(rad);
    const int outline = d.outlineColor.a > 0 ? std::max(1, static_cast<int>(std::lround(px / 14.0f))) : 0;
    for (size_t n = 0; n < lines.size(); ++n) {
        CachedTexture* t = outline > 0 ? OutlinedTexture(d.font, px, lines[n], d.color, d.outlineColor, outline)
                                       : LineTexture(d.font, px, lines[n]);
        if (!t) continue;
        // The line's own size; an outlined texture has its border around that.
        const float w = static_cast<float>(t->w - 2 * outline), h = static_cast<float>(t->h - 2 * outline);
        float lx = d.alignment == TextAlignment::Left ? left
                 : d.alignment == TextAlignment::Center ? left + (realW - w) / 2 : left + realW - w;
        // Line centre relative to the item centre, y up, then turned.
        float cx = lx + w / 2.0f, cy = top - skip * n - h / 2.0f;
        float rx = cx * c - cy * s, ry = cx * s + cy * c;
        SDL_FRect dst{d.center.x + rx - t->w / 2.0f, screenH - (d.center.y + ry) - t->h / 2.0f,
                      static_cast<float>(t->w), static_cast<float>(t->h)};
        Count(dst, d.rotation);
        // The outlined texture carries its colours; only the opacity is applied.
        Copy(t->texture, outline > 0 ? Color(1, 1, 1, d.color.a) : d.color, SDL_BLENDMODE_BLEND, dst, d.rotation,
             SDL_FLIP_NONE, d.rotation != 0);
    }
}

void SdlPainter::PaintLine(const DrawItem& d, int screenH) {
    size_t n = d.points.size();
    if (n < 2) return;
    std::vector<SDL_Vertex> verts;
    verts.reserve((n - 1) * 6);
    auto colorAt = [&](float t) {
        Color c = Color::Lerp(d.color, d.endColor, t);
        return SDL_Color{B(c.r), B(c.g), B(c.b), B(c.a)};
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        Vector2 a = d.points[i], b = d.points[i + 1];
        Vector2 dir = (b - a).normalized();
        if (dir.sqrMagnitude() == 0) continue;
        Vector2 nrm{-dir.y, dir.x};
        float ta = static_cast<float>(i) / (n - 1), tb = static_cast<float>(i + 1) / (n - 1);
        float wa = Mathf::LerpUnclamped(d.startWidth, d.endWidth, ta) / 2;
        float wb = Mathf::LerpUnclamped(d.startWidth, d.endWidth, tb) / 2;
        SDL_Color ca = colorAt(ta), cb = colorAt(tb);
        auto V = [&](Vector2 p, SDL_Color col) { return SDL_Vertex{SDL_FPoint{p.x, screenH - p.y}, col, SDL_FPoint{0, 0}}; };
        SDL_Vertex a0 = V(a + nrm * wa, ca), a1 = V(a - nrm * wa, ca), b0 = V(b + nrm * wb, cb), b1 = V(b - nrm * wb, cb);
        verts.insert(verts.end(), {a0, a1, b0, a1, b1, b0});
        if (!tracing_) blended_ += static_cast<double>((b - a).magnitude()) * (wa + wb);
    }
    if (tracing_) {
        tracing_->cuttable = false;
        for (const SDL_Vertex& v : verts) {
            TraceHash(tracing_->hash, &v, sizeof v);
            const float reach = std::max(d.startWidth, d.endWidth);
            Touch(v.position.x - reach, v.position.y - reach, v.position.x + reach, v.position.y + reach);
        }
        return;
    }
    if (!verts.empty()) SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

void SdlPainter::Evict() {
    // Text lines that were not drawn for a while go; sprites stay unless descriptions changed.
    const long frame = frame_;
    auto stale = [frame](const CachedTexture& t) { return frame - t.lastUsed > 90; };
    lines_.EraseIf(stale);
    outlined_.EraseIf(stale);
    for (auto it = exact_.begin(); it != exact_.end();) {
        if (frame_ - it->second.lastUsed > 90) {
            if (it->second.texture) {
                opaque_.erase(it->second.texture);
                SDL_DestroyTexture(it->second.texture);
            }
            it = exact_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = exactSeen_.begin(); it != exactSeen_.end();)
        it = frame_ - it->second > 2 ? exactSeen_.erase(it) : std::next(it);
    if (spriteRevision_ != SpriteLibrary::Revision() || artRevision_ != ArtIndex::Revision()) {
        for (auto& [k, t] : sprites_)
            if (t.texture) SDL_DestroyTexture(t.texture);
        sprites_.clear();
        for (auto& [k, t] : exact_)
            if (t.texture) SDL_DestroyTexture(t.texture);
        exact_.clear();
        opaque_.clear();
        opaque_.insert(white_);
        spriteRevision_ = SpriteLibrary::Revision();
        artRevision_ = ArtIndex::Revision();
    }
}

void SdlPainter::Copy(SDL_Texture* t, const Color& tint, int blendMode, const SDL_FRect& dst, float rotation,
                      int flip, bool turnedCopy) {
    if (tracing_) {
        Trace& tr = *tracing_;
        const uint32_t tintBytes = PackColor(tint, true);
        TraceHash(tr.hash, &t, sizeof t);
        TraceHash(tr.hash, &tintBytes, sizeof tintBytes);
        TraceHash(tr.hash, &blendMode, sizeof blendMode);
        TraceHash(tr.hash, &dst, sizeof dst);
        TraceHash(tr.hash, &rotation, sizeof rotation);
        TraceHash(tr.hash, &flip, sizeof flip);
        TraceHash(tr.hash, &turnedCopy, sizeof turnedCopy);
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
        return;
    }
    if (t == white_ && !turnedCopy) {
        FillPlain(tint, blendMode, dst);
        return;
    }
    TintTexture(t, tint);
    SDL_SetTextureBlendMode(t, static_cast<SDL_BlendMode>(blendMode));
    if (!turnedCopy) SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    else SDL_RenderCopyExF(renderer_, t, nullptr, &dst, -rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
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

namespace {
// The item's clip in window pixels, as the renderer is given it; `whole` when the item is
// drawn unclipped (a clip that takes in the screen, or none).
SDL_Rect ItemClip(const DrawItem& d, int screenW, int screenH, bool* whole) {
    SDL_Rect clip{static_cast<int>(std::lround(d.clip.x)),
                  static_cast<int>(std::lround(screenH - d.clip.y - d.clip.height)),
                  static_cast<int>(std::lround(d.clip.width)), static_cast<int>(std::lround(d.clip.height))};
    *whole = (clip.x <= 0 && clip.y <= 0 && clip.w >= screenW && clip.h >= screenH) || clip.w <= 0;
    return clip;
}
}  // namespace

void SdlPainter::TraceItem(const DrawItem& d, int screenW, int screenH, Trace& out) {
    out = Trace{};
    bool whole = false;
    const SDL_Rect clip = ItemClip(d, screenW, screenH, &whole);
    out.oddClip = !whole && clip.h <= 0;
    const SDL_Rect reach = whole ? SDL_Rect{0, 0, screenW, screenH} : clip;
    TraceHash(out.hash, &d.kind, sizeof d.kind);
    TraceHash(out.hash, &reach, sizeof reach);
    tracing_ = &out;
    tracingItem_ = &d;
    traceReach_ = {reach.x, reach.y, reach.w, reach.h};
    switch (d.kind) {
    case DrawKind::Clear: {
        const uint32_t c = PackColor(d.color, false);
        const int fills = clip.w > 0 ? 1 : 0;
        TraceHash(out.hash, &c, sizeof c);
        TraceHash(out.hash, &fills, sizeof fills);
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

void SdlPainter::PaintDrawn(const DrawItem& d, int screenH) {
    switch (d.kind) {
    case DrawKind::Clear: break;
    case DrawKind::Sprite:
    case DrawKind::Particle:
    case DrawKind::UIImage: PaintQuad(d, screenH); break;
    case DrawKind::Text:
    case DrawKind::UIText: PaintText(d, screenH); break;
    case DrawKind::Line: PaintLine(d, screenH); break;
    }
}

void SdlPainter::PaintItem(const DrawItem& d, int screenW, int screenH, const SDL_Rect* within) {
    bool whole = false;
    const SDL_Rect clip = ItemClip(d, screenW, screenH, &whole);
    if (within) {
        const SDL_Rect reach = whole ? SDL_Rect{0, 0, screenW, screenH} : clip;
        SDL_Rect cut;
        if (!SDL_IntersectRect(&reach, within, &cut)) return;
        SDL_RenderSetClipRect(renderer_, &cut);
        if (d.kind == DrawKind::Clear && whole && clip.w > 0) {
            // The clear of the whole screen, over the part being painted (a clear ignores clips).
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, B(d.color.r), B(d.color.g), B(d.color.b), 255);
            SDL_RenderFillRect(renderer_, &cut);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            return;
        }
    } else {
        SDL_RenderSetClipRect(renderer_, whole ? nullptr : &clip);
    }
    switch (d.kind) {
    case DrawKind::Clear:
        SDL_SetRenderDrawColor(renderer_, B(d.color.r), B(d.color.g), B(d.color.b), 255);
        if (whole && clip.w > 0) SDL_RenderClear(renderer_);
        else SDL_RenderFillRect(renderer_, &clip);
        break;
    default: PaintDrawn(d, screenH); break;
    }
}

void SdlPainter::Begin(int screenW, int screenH) {
    ++frame_;
    blended_ = 0;
    screenW_ = screenW;
    screenH_ = screenH;
    Evict();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlPainter::PaintAll(const DrawList& list, int screenW, int screenH) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const DrawItem& d : list) PaintItem(d, screenW, screenH, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    repainted_ = static_cast<double>(screenW) * screenH;
}

void SdlPainter::Paint(const DrawList& list, int screenW, int screenH) {
    Begin(screenW, screenH);
    PrepareArt(list, screenH);
    PaintAll(list, screenW, screenH);
    DropPrepared();
}

void SdlPainter::DropPrepared() {
    // Made for an item that then went another way (none, as a rule).
    for (auto& [key, surface] : prepared_) SDL_FreeSurface(surface);
    prepared_.clear();
}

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

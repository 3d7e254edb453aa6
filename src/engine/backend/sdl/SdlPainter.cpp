// The painter's whole frame: its textures' lifetimes and each item drawn onto the target.
// Sprite pictures, text, tracing and the repaint of changes have files of their own.
#include "engine/backend/sdl/SdlPainter.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include "engine/backend/sdl/SdlPainterDetail.h"
#include "engine/backend/sdl/SpriteRasterizer.h"
#include "engine/render/ArtIndex.h"
#include "engine/render/SpriteLibrary.h"

namespace {
// Every pixel fully covered: the texture may be copied without blending.
bool SurfaceOpaque(SDL_Surface* s) {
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

}  // namespace

SDL_Texture* sdlpaint::FromSurface(SDL_Renderer* r, SDL_Surface* s, bool* opaque) {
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
    if (opaque && s->format->format == SDL_PIXELFORMAT_ARGB8888) *opaque = SurfaceOpaque(s);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SdlPainter::SdlPainter(SDL_Renderer* renderer)
    : renderer_(renderer),
      lines_(512, [this](CachedTexture& t) { DestroyCached(t.texture); }),
      outlined_(256, [this](CachedTexture& t) { DestroyCached(t.texture); }),
      measured_(2048) {
    SDL_RendererInfo info;
    softwareTarget_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    keptFormat_ = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
        // Only a 32-bit format without alpha: drawn into, it blends as the window does.
        const Uint32 f = SDL_GetWindowPixelFormat(window);
        if (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_BGR888) keptFormat_ = f;
    }
    SDL_Surface* w = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    if (w) SDL_FillRect(w, nullptr, SDL_MapRGBA(w->format, 255, 255, 255, 255));
    white_ = sdlpaint::FromSurface(renderer_, w);
    opaque_.insert(white_);
    SpriteDesc dot;
    dot.shape = SpriteShape::Glow;
    dot_ = sdlpaint::FromSurface(renderer_, SpriteRasterizer::Rasterize(dot, 64, nullptr));
    placeholder_ = sdlpaint::FromSurface(renderer_, SpriteRasterizer::Placeholder(64));
}

SdlPainter::~SdlPainter() {
    for (auto& [k, t] : sprites_) DestroyCached(t.texture);
    lines_.Clear();
    outlined_.Clear();
    for (auto& [k, t] : exact_) DestroyCached(t.texture);
    for (SDL_Texture* t : {white_, dot_, placeholder_, turnScratch_}) DestroyCached(t);
    DropBackdrop();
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
                DestroyCached(it->second.texture);
            }
            it = exact_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = exactSeen_.begin(); it != exactSeen_.end();)
        it = frame_ - it->second > 2 ? exactSeen_.erase(it) : std::next(it);
    if (spriteRevision_ != SpriteLibrary::Revision() || artRevision_ != ArtIndex::Revision()) {
        for (auto& [k, t] : sprites_) DestroyCached(t.texture);
        sprites_.clear();
        for (auto& [k, t] : exact_) DestroyCached(t.texture);
        exact_.clear();
        opaque_.clear();
        opaque_.insert(white_);
        spriteRevision_ = SpriteLibrary::Revision();
        artRevision_ = ArtIndex::Revision();
    }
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
    const SDL_Rect clip = sdlpaint::ItemClip(d, screenW, screenH, &whole);
    if (within) {
        const SDL_Rect reach = whole ? SDL_Rect{0, 0, screenW, screenH} : clip;
        SDL_Rect cut;
        if (!SDL_IntersectRect(&reach, within, &cut)) return;
        SDL_RenderSetClipRect(renderer_, &cut);
        if (d.kind == DrawKind::Clear && whole && clip.w > 0) {
            // The clear of the whole screen, over the part being painted (a clear ignores clips).
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, sdlpaint::Byte(d.color.r), sdlpaint::Byte(d.color.g), sdlpaint::Byte(d.color.b), 255);
            SDL_RenderFillRect(renderer_, &cut);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            return;
        }
    } else {
        SDL_RenderSetClipRect(renderer_, whole ? nullptr : &clip);
    }
    switch (d.kind) {
    case DrawKind::Clear:
        SDL_SetRenderDrawColor(renderer_, sdlpaint::Byte(d.color.r), sdlpaint::Byte(d.color.g), sdlpaint::Byte(d.color.b), 255);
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
    if (!t) t = SpriteTexture(d, sdlpaint::Bucket(std::max(d.size.x, d.size.y)));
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

void SdlPainter::PaintLine(const DrawItem& d, int screenH) {
    size_t n = d.points.size();
    if (n < 2) return;
    std::vector<SDL_Vertex> verts;
    verts.reserve((n - 1) * 6);
    auto colorAt = [&](float t) {
        Color c = Color::Lerp(d.color, d.endColor, t);
        return SDL_Color{sdlpaint::Byte(c.r), sdlpaint::Byte(c.g), sdlpaint::Byte(c.b), sdlpaint::Byte(c.a)};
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
            sdlpaint::TraceHash(tracing_->hash, &v, sizeof v);
            const float reach = std::max(d.startWidth, d.endWidth);
            Touch(v.position.x - reach, v.position.y - reach, v.position.x + reach, v.position.y + reach);
        }
        return;
    }
    if (!verts.empty()) SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

void SdlPainter::Copy(SDL_Texture* t, const Color& tint, int blendMode, const SDL_FRect& dst, float rotation,
                      int flip, bool turnedCopy) {
    if (tracing_) {
        TraceCopy(t, tint, blendMode, dst, rotation, flip, turnedCopy);
        return;
    }
    if (t == white_ && !turnedCopy) {
        FillPlain(tint, blendMode, dst);
        return;
    }
    sdlpaint::TintTexture(t, tint);
    SDL_SetTextureBlendMode(t, static_cast<SDL_BlendMode>(blendMode));
    if (!turnedCopy) SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    else if (!TurnCopy(t, blendMode, dst, rotation, flip))
        SDL_RenderCopyExF(renderer_, t, nullptr, &dst, -rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
}

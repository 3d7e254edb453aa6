#include "engine/backend/sdl/SpriteRasterizer.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include "engine/backend/sdl/FontCache.h"

namespace {
struct P { float x, y; };

float Length(P p) { return std::sqrt(p.x * p.x + p.y * p.y); }

// Signed distance to a closed polygon (negative inside).
float PolygonDistance(const std::vector<P>& poly, P p) {
    float d = 1e9f;
    bool inside = false;
    size_t n = poly.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        P a = poly[j], b = poly[i];
        P e{b.x - a.x, b.y - a.y}, w{p.x - a.x, p.y - a.y};
        float t = std::clamp((w.x * e.x + w.y * e.y) / std::max(e.x * e.x + e.y * e.y, 1e-9f), 0.0f, 1.0f);
        P q{w.x - e.x * t, w.y - e.y * t};
        d = std::min(d, Length(q));
        if (((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)) inside = !inside;
    }
    return inside ? -d : d;
}

// Outline of a shape in unit coordinates (-1..1, y up).
std::vector<P> UnitPolygon(const SpriteDesc& d) {
    std::vector<P> pts;
    switch (d.shape) {
    case SpriteShape::Star: {
        int n = std::max(3, d.points);
        for (int i = 0; i < n * 2; ++i) {
            float a = Mathf::PI / 2 + i * Mathf::PI / n;
            float r = i % 2 == 0 ? 1.0f : d.innerRadius;
            pts.push_back({std::cos(a) * r, std::sin(a) * r * 1.0f - 0.05f});
        }
        break;
    }
    case SpriteShape::Diamond: pts = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}}; break;
    case SpriteShape::Triangle: pts = {{0, 1}, {1, -0.8f}, {-1, -0.8f}}; break;
    case SpriteShape::Hexagon:
        for (int i = 0; i < 6; ++i) {
            float a = i * Mathf::PI / 3;
            pts.push_back({std::cos(a), std::sin(a) * 0.92f});
        }
        break;
    case SpriteShape::Heart:
        for (int i = 0; i < 96; ++i) {
            float t = i * 2 * Mathf::PI / 96;
            float x = 16 * std::pow(std::sin(t), 3.0f);
            float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
            pts.push_back({x / 17.0f, (y + 2.5f) / 15.0f});
        }
        break;
    case SpriteShape::Drop:
        for (int i = 0; i < 96; ++i) {
            float t = i * 2 * Mathf::PI / 96;
            float x = std::sin(t) * std::pow(std::sin(t * 0.5f), 1.2f) * 0.95f;
            float y = std::cos(t);
            pts.push_back({x, -y});
        }
        break;
    default: break;
    }
    return pts;
}

// Signed distance in pixels for a point relative to the centre; hx, hy are half sizes.
struct ShapeField {
    const SpriteDesc& d;
    float hx, hy;
    std::vector<P> poly;
    float operator()(P p) const {
        float m = std::min(hx, hy);
        switch (d.shape) {
        case SpriteShape::Rect:
        case SpriteShape::RoundedRect: {
            float r = d.shape == SpriteShape::Rect ? 0.0f : std::clamp(d.cornerRadius, 0.0f, 0.5f) * 2 * m;
            P q{std::fabs(p.x) - hx + r, std::fabs(p.y) - hy + r};
            P qo{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return Length(qo) + std::min(std::max(q.x, q.y), 0.0f) - r;
        }
        case SpriteShape::Circle:
        case SpriteShape::Glow: {
            P u{p.x / hx, p.y / hy};
            return (Length(u) - 1) * m;
        }
        case SpriteShape::Ring: {
            P u{p.x / hx, p.y / hy};
            float outer = (Length(u) - 1) * m;
            float thick = (1 - std::clamp(d.innerRadius, 0.0f, 0.95f)) * m;
            return std::fabs(outer + thick / 2) - thick / 2;
        }
        default: {
            P u{p.x / hx, p.y / hy};
            return PolygonDistance(poly, u) * m;
        }
        }
    }
};

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Put(SDL_Surface* s, int x, int y, Color c) {
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    uint8_t* px = row + x * 4;
    px[0] = ToByte(c.r); px[1] = ToByte(c.g); px[2] = ToByte(c.b); px[3] = ToByte(c.a);
}
}  // namespace

SDL_Surface* SpriteRasterizer::Rasterize(const SpriteDesc& d, int longSide, FontCache* fonts) {
    float aspect = d.size.y > 0 ? d.size.x / d.size.y : 1.0f;
    int w = aspect >= 1 ? longSide : std::max(4, static_cast<int>(std::lround(longSide * aspect)));
    int h = aspect >= 1 ? std::max(4, static_cast<int>(std::lround(longSide / aspect))) : longSide;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    // One pixel of margin keeps the smooth edge inside the picture.
    float hx = w / 2.0f - 1, hy = h / 2.0f - 1;
    ShapeField field{d, hx, hy, UnitPolygon(d)};
    float m = std::min(hx, hy);
    float ow = d.outline.a > 0 ? std::max(1.0f, d.outlineWidth * 2 * m) : 0.0f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            P p{x + 0.5f - w / 2.0f, h / 2.0f - (y + 0.5f)};
            if (d.shape == SpriteShape::Glow) {
                float r = Length({p.x / hx, p.y / hy});
                float a = std::pow(std::clamp(1 - r, 0.0f, 1.0f), 2.0f);
                Put(s, x, y, d.fill.WithAlpha(d.fill.a * a));
                continue;
            }
            float dist = field(p);
            float cover = std::clamp(0.5f - dist, 0.0f, 1.0f);
            if (cover <= 0) { Put(s, x, y, Color::clear()); continue; }
            Color c = d.fill;
            if (d.sheen) {
                // A soft light band on the upper part of the shape.
                float t = std::clamp((p.y / hy - 0.05f) / 0.9f, 0.0f, 1.0f);
                float k = 0.28f * t * t;
                c = Color::Lerp(c, Color(1, 1, 1, c.a), k);
                float shade = std::clamp(-p.y / hy, 0.0f, 1.0f) * 0.12f;
                c = Color(c.r * (1 - shade), c.g * (1 - shade), c.b * (1 - shade), c.a);
            }
            if (ow > 0) {
                float inner = std::clamp(0.5f - (dist + ow), 0.0f, 1.0f);   // 1 well inside the outline
                c = Color::Lerp(d.outline, c, inner);
            }
            c.a *= cover;
            Put(s, x, y, c);
        }
    SDL_UnlockSurface(s);
    if (!d.glyph.empty() && fonts) {
        int px = std::max(6, static_cast<int>(d.glyphScale * 2 * m));
        if (TTF_Font* f = fonts->Get("DejaVuSans-Bold", px)) {
            SDL_Color white{255, 255, 255, 255};
            if (SDL_Surface* g = TTF_RenderUTF8_Blended(f, d.glyph.c_str(), white)) {
                SDL_SetSurfaceColorMod(g, ToByte(d.glyphColor.r), ToByte(d.glyphColor.g), ToByte(d.glyphColor.b));
                SDL_SetSurfaceAlphaMod(g, ToByte(d.glyphColor.a));
                SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_BLEND);
                SDL_Rect dst{(w - g->w) / 2, (h - g->h) / 2, g->w, g->h};
                SDL_BlitSurface(g, nullptr, s, &dst);
                SDL_FreeSurface(g);
            }
        }
    }
    return s;
}

SDL_Surface* SpriteRasterizer::Placeholder(int side) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    int cell = std::max(2, side / 8);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            bool edge = x < 2 || y < 2 || x >= side - 2 || y >= side - 2;
            bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            Put(s, x, y, edge ? Color::white() : magenta ? Color(1, 0, 1, 1) : Color(0.1f, 0.1f, 0.1f, 1));
        }
    SDL_UnlockSurface(s);
    return s;
}

#include "engine/backend/sdl/SpriteRasterizer.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <algorithm>
#include <cmath>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include "engine/backend/sdl/FontCache.h"
#include "engine/render/ArtIndex.h"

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

// --- Art files, drawn by librsvg into cairo surfaces ---

namespace {
// Parsed files, kept across boots: a file whose bytes are the same as last time is not
// parsed again (parsing is a good part of a picture's first cost).
struct ArtHandles {
    struct Parsed {
        RsvgHandle* handle = nullptr;
        std::string bytes;
    };
    std::map<std::string, Parsed> parsed;
    ~ArtHandles() {
        for (auto& [name, p] : parsed)
            if (p.handle) g_object_unref(p.handle);
    }
};

ArtHandles& ArtHandleCache() {
    static ArtHandles h;
    return h;
}

// Guards the cache's table; a file's own entry is only touched by the thread drawing it.
std::mutex& ArtHandleLock() {
    static std::mutex m;
    return m;
}

std::string TakeError(GError* error, const char* otherwise) {
    std::string why = error && error->message ? error->message : otherwise;
    if (error) g_error_free(error);
    return why;
}

RsvgHandle* ParsedArt(const std::string& sprite, const ArtFile& art, std::string& why) {
    ArtHandles::Parsed* entry = nullptr;
    {
        std::lock_guard<std::mutex> lock(ArtHandleLock());
        entry = &ArtHandleCache().parsed[sprite];
    }
    ArtHandles::Parsed& known = *entry;
    if (known.handle && known.bytes == art.bytes) return known.handle;
    if (known.handle) g_object_unref(known.handle);
    known = ArtHandles::Parsed();
    GError* error = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(art.bytes.data()), art.bytes.size(), &error);
    if (!h) {
        why = TakeError(error, "not an SVG document");
        return nullptr;
    }
    if (error) g_error_free(error);
    known.handle = h;
    known.bytes = art.bytes;
    return h;
}

// The whole picture at sx x sy pixels per viewBox unit, its box's corner at the origin.
bool RenderWhole(RsvgHandle* h, cairo_t* cr, const ArtRoot& r, double sx, double sy, std::string& why) {
    cairo_save(cr);
    cairo_scale(cr, sx, sy);
    const RsvgRectangle viewport{0, 0, r.viewWidth, r.viewHeight};
    GError* error = nullptr;
    const bool ok = rsvg_handle_render_document(h, cr, &viewport, &error);
    cairo_restore(cr);
    if (!ok) why = TakeError(error, "cannot be drawn");
    else if (error) g_error_free(error);
    return ok;
}

// Nine-slice: the picture made once at the scale that fits it uniformly, then its corners
// copied as they are, its edges stretched along them and its centre both ways.
bool RenderSliced(RsvgHandle* svg, cairo_t* cr, const ArtRoot& r, int w, int h, std::string& why) {
    const double L = r.slice[0], T = r.slice[1], R = r.slice[2], B = r.slice[3];
    double s = std::min(w / r.viewWidth, h / r.viewHeight);
    if (L + R > 0) s = std::min(s, w / (L + R));
    if (T + B > 0) s = std::min(s, h / (T + B));
    const int bw = std::max(1, static_cast<int>(std::lround(r.viewWidth * s)));
    const int bh = std::max(1, static_cast<int>(std::lround(r.viewHeight * s)));
    cairo_surface_t* base = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bw, bh);
    cairo_t* bc = cairo_create(base);
    const bool ok = RenderWhole(svg, bc, r, bw / r.viewWidth, bh / r.viewHeight, why);
    cairo_destroy(bc);
    cairo_surface_flush(base);
    if (ok) {
        auto border = [s](double v, int limit) { return std::clamp(static_cast<int>(std::lround(v * s)), 0, limit); };
        const int l = border(L, bw), t = border(T, bh);
        const int rr = border(R, std::min(bw - l, w - l)), b = border(B, std::min(bh - t, h - t));
        const int srcX[4] = {0, l, bw - rr, bw}, dstX[4] = {0, l, w - rr, w};
        const int srcY[4] = {0, t, bh - b, bh}, dstY[4] = {0, t, h - b, h};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const int sw = srcX[i + 1] - srcX[i], sh = srcY[j + 1] - srcY[j];
                const int dw = dstX[i + 1] - dstX[i], dh = dstY[j + 1] - dstY[j];
                if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
                // A cell of its own, so the stretch samples nothing across the cut.
                cairo_surface_t* cell = cairo_surface_create_for_rectangle(base, srcX[i], srcY[j], sw, sh);
                cairo_save(cr);
                cairo_rectangle(cr, dstX[i], dstY[j], dw, dh);
                cairo_clip(cr);
                cairo_translate(cr, dstX[i], dstY[j]);
                cairo_scale(cr, static_cast<double>(dw) / sw, static_cast<double>(dh) / sh);
                cairo_set_source_surface(cr, cell, 0, 0);
                cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
                cairo_paint(cr);
                cairo_restore(cr);
                cairo_surface_destroy(cell);
            }
    }
    cairo_surface_destroy(base);
    return ok;
}
}  // namespace

bool SpriteRasterizer::ArtParses(const std::string& sprite, const ArtFile& art, std::string* why) {
    std::string reason;
    const bool ok = ParsedArt(sprite, art, reason) != nullptr;
    if (why) *why = reason;
    return ok;
}

namespace {
std::atomic<long> g_artPicturesMade{0};

// What one picture may cost to draw, as measured of the drawing library: per pixel of the
// picture, about a tenth of a nanosecond for each element, a nanosecond for each element with
// an opacity (a layer of its own) and a hundred for each filtered or masked one, as if each
// covered the whole picture. Over two seconds of that, the picture is not drawn; one that took
// longer than a second and a half all the same is not kept either. Either is named in the log
// and drawn from its look from then on; the game's own pictures cost a small part of that.
constexpr double kArtCostBudget = 2e9;
constexpr auto kArtTimeBudget = std::chrono::milliseconds(1500);

double ArtCost(const ArtRoot& r, int w, int h) {
    return static_cast<double>(w) * h * (1 + 0.1 * r.elements + 1.2 * r.groups + 100.0 * r.layers);
}

// The picture in straight (not premultiplied) ARGB, or empty with the reason. Touches nothing
// shared but the parsed file's entry, so files may be drawn on several threads at once.
std::vector<uint32_t> ArtPixels(const std::string& sprite, const ArtFile& art, int w, int h, std::string& why) {
    std::vector<uint32_t> pixels;
    if (ArtCost(art.root, w, h) > kArtCostBudget) {
        why = "at " + std::to_string(w) + "x" + std::to_string(h) + " its " + std::to_string(art.root.elements) +
              " elements (" + std::to_string(art.root.groups) + " with an opacity, " + std::to_string(art.root.layers) +
              " filtered or masked) would cost more to draw than a picture may";
        return pixels;
    }
    const auto started = std::chrono::steady_clock::now();
    RsvgHandle* handle = ParsedArt(sprite, art, why);
    if (!handle) return pixels;
    cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(cs) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(cs);
        why = "no memory for the picture";
        return pixels;
    }
    cairo_t* cr = cairo_create(cs);
    const ArtRoot& r = art.root;
    const bool ok = r.sliced ? RenderSliced(handle, cr, r, w, h, why)
                             : RenderWhole(handle, cr, r, w / r.viewWidth, h / r.viewHeight, why);
    cairo_destroy(cr);
    cairo_surface_flush(cs);
    const auto took = std::chrono::steady_clock::now() - started;
    bool drawn = false;
    if (ok) {
        const unsigned char* data = cairo_image_surface_get_data(cs);
        const int stride = cairo_image_surface_get_stride(cs);
        for (int y = 0; y < h && !drawn; ++y) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < w && !drawn; ++x) drawn = (row[x] >> 24) != 0;
        }
    }
    if (ok && !drawn && art.root.elements > 1) {
        // Nothing at all came out of a file that has something to draw (a damaged box,
        // references that lead nowhere): the sprite would vanish without a word. A file with
        // nothing in it is a picture left blank on purpose.
        why = "it draws nothing at " + std::to_string(w) + "x" + std::to_string(h);
    } else if (ok && took > kArtTimeBudget) {
        why = "it took " + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) +
              " ms at " + std::to_string(w) + "x" + std::to_string(h) + ", more than the " +
              std::to_string(kArtTimeBudget.count()) + " ms a picture may";
    } else if (ok) {
        ++g_artPicturesMade;
        // cairo keeps colour multiplied by alpha; SDL blends straight colour.
        pixels.resize(static_cast<size_t>(w) * h);
        const unsigned char* src = cairo_image_surface_get_data(cs);
        const int stride = cairo_image_surface_get_stride(cs);
        for (int y = 0; y < h; ++y) {
            const uint32_t* from = reinterpret_cast<const uint32_t*>(src + y * stride);
            uint32_t* to = pixels.data() + static_cast<size_t>(y) * w;
            for (int x = 0; x < w; ++x) {
                const uint32_t p = from[x], a = p >> 24;
                if (a == 0 || a == 255) {
                    to[x] = a == 0 ? 0 : p;
                    continue;
                }
                auto straight = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
                to[x] = (a << 24) | (straight((p >> 16) & 0xFF) << 16) | (straight((p >> 8) & 0xFF) << 8) | straight(p & 0xFF);
            }
        }
    }
    cairo_surface_destroy(cs);
    return pixels;
}

SDL_Surface* ArtSurface(const std::vector<uint32_t>& pixels, int w, int h) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_LockSurface(out);
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.data() + static_cast<size_t>(y) * w, w,
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch));
    SDL_UnlockSurface(out);
    return out;
}

bool ArtSizeAllowed(int w, int h) { return w >= 1 && h >= 1 && w <= 4096 && h <= 4096; }
}  // namespace

SDL_Surface* SpriteRasterizer::RasterizeArt(const std::string& sprite, const ArtFile& art, int w, int h) {
    if (!ArtSizeAllowed(w, h)) return nullptr;
    std::string why;
    const std::vector<uint32_t> pixels = ArtPixels(sprite, art, w, h, why);
    if (pixels.empty()) {
        ArtIndex::ReportBroken(sprite, why);
        return nullptr;
    }
    return ArtSurface(pixels, w, h);
}

long SpriteRasterizer::ArtPicturesMade() { return g_artPicturesMade; }

void SpriteRasterizer::RasterizeArtBatch(std::vector<ArtJob>& jobs) {
    // A file's jobs go to one thread: a parsed file is drawn by one thread at a time.
    std::map<std::string, std::vector<size_t>> byFile;
    for (size_t i = 0; i < jobs.size(); ++i)
        if (jobs[i].art && ArtSizeAllowed(jobs[i].w, jobs[i].h)) byFile[jobs[i].sprite].push_back(i);
    std::vector<const std::vector<size_t>*> groups;
    for (auto& [name, list] : byFile) groups.push_back(&list);
    // The largest first, so that no thread is left with a big one at the end.
    auto pixelsOf = [&jobs](const std::vector<size_t>* list) {
        double n = 0;
        for (size_t i : *list) n += static_cast<double>(jobs[i].w) * jobs[i].h;
        return n;
    };
    std::stable_sort(groups.begin(), groups.end(), [&](auto* a, auto* b) { return pixelsOf(a) > pixelsOf(b); });
    std::vector<std::vector<uint32_t>> pixels(jobs.size());
    std::vector<std::string> why(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t g; (g = next.fetch_add(1)) < groups.size();)
            for (size_t i : *groups[g]) pixels[i] = ArtPixels(jobs[i].sprite, *jobs[i].art, jobs[i].w, jobs[i].h, why[i]);
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t helpers = std::min<size_t>(groups.size() > 0 ? groups.size() - 1 : 0, std::min(3u, cores - 1));
    std::vector<std::thread> threads;
    for (size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    // Back on the caller's thread: the surfaces, and the log for files that did not draw.
    for (auto& [name, list] : byFile)
        for (size_t i : list) {
            if (!pixels[i].empty()) jobs[i].surface = ArtSurface(pixels[i], jobs[i].w, jobs[i].h);
        }
    for (auto& [name, list] : byFile)
        for (size_t i : list)
            if (pixels[i].empty()) {
                ArtIndex::ReportBroken(name, why[i]);
                break;
            }
}

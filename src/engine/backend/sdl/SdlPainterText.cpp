// Text lines as textures (plain, or with their outline made in), measured with the real font.
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/backend/sdl/SdlPainterDetail.h"
#include "engine/render/TextLayout.h"

// Draws an item's text one texture per line, from caches keyed by what decides the pixels.
// PaintText splits the text, measures the lines, places the block by the item's anchor and copies
// each line's texture, turned with the item. Plain lines are rendered white and take their colour
// as a tint at the copy, so one texture serves any colour; outlined lines have both colours
// rendered in, so these are part of the key. Each lookup stamps the entry with the current frame.
SdlPainter::CachedTexture* SdlPainter::LineTexture(const std::string& font, int px, const std::string& line) {
    if (line.empty()) return nullptr;
    LineKey key(font, px, line);
    CachedTexture* c = lines_.Find(key);
    if (!c) {
        CachedTexture made;
        if (TTF_Font* f = fonts_.Get(font, px)) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
            if (s) { made.w = s->w; made.h = s->h; }
            made.texture = sdlpaint::FromSurface(renderer_, s);
        }
        // A failed render is stored too, with a null texture, so a later lookup that finds the
        // entry returns null without rendering again.
        c = &lines_.Insert(key, made);
    }
    c->lastUsed = frame_;
    return c->texture ? c : nullptr;
}

SdlPainter::CachedTexture* SdlPainter::OutlinedTexture(const std::string& font, int px, const std::string& line,
                                                       const Color& text, const Color& outline, int outlinePx) {
    if (line.empty()) return nullptr;
    OutlinedKey key(font, px, line, sdlpaint::PackColor(text, false), sdlpaint::PackColor(outline, true), outlinePx);
    CachedTexture* c = outlined_.Find(key);
    if (!c) {
        CachedTexture made;
        if (TTF_Font* f = fonts_.Get(font, px)) {
            // The font's own stroke behind the plain line, which sits outlinePx in from its corner.
            TTF_SetFontOutline(f, outlinePx);
            SDL_Surface* back = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{sdlpaint::Byte(outline.r), sdlpaint::Byte(outline.g), sdlpaint::Byte(outline.b), sdlpaint::Byte(outline.a)});
            // The outline is state of the font itself, which LineTexture and MeasureLine also use:
            // left set, it would widen the front render and later lines.
            TTF_SetFontOutline(f, 0);
            // Full alpha here, as PaintText applies the text's opacity at the copy; rendering it
            // in as well would apply it twice.
            SDL_Surface* front = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{sdlpaint::Byte(text.r), sdlpaint::Byte(text.g), sdlpaint::Byte(text.b), 255});
            if (back && front) {
                SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
                SDL_Rect at{outlinePx, outlinePx, front->w, front->h};
                SDL_BlitSurface(front, nullptr, back, &at);
                made.w = back->w;
                made.h = back->h;
                made.texture = sdlpaint::FromSurface(renderer_, back);
                // FromSurface has taken this surface over, so the free below must skip it. When
                // just one render succeeded, that one is still freed there.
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
    // This estimate is not stored, so the next call asks for the font again.
    if (!f) return {TextLayout::CountCharacters(line) * em * TextLayout::kFixedAdvance, em * TextLayout::kFixedLineHeight};
    int w = 0, h = 0;
    // An empty line has no width but still gets the font's line skip as its height.
    if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
    return measured_.Insert(key, {static_cast<float>(w), static_cast<float>(TTF_FontLineSkip(f))});
}

void SdlPainter::PaintText(const DrawItem& d, int screenH) {
    if (d.text.empty() || d.color.a <= 0 || d.fontPixels < 1) return;
    // Sizes from 1 up to 4 are drawn at 4: 2.6 rounds to 3, then is raised.
    int px = std::clamp(static_cast<int>(std::lround(d.fontPixels)), 4, 400);
    auto lines = TextLayout::SplitLines(d.text);
    TTF_Font* f = fonts_.Get(d.font, px);
    if (!f) return;
    float skip = static_cast<float>(TTF_FontLineSkip(f));
    // The real text keeps the anchor point of the measured box.
    float realW = 0;
    for (auto& l : lines) realW = std::max(realW, MeasureLine(d.font, static_cast<float>(px), l).x);
    float realH = skip * lines.size();
    // The anchor's value is read as row * 3 + column, so the enum's order matters: 5 gives column
    // 2, row 1, the right edge at mid height. With a box 100 wide and text 120 wide, left is 50 -
    // 120 = -70, and the right edges still meet.
    int i = static_cast<int>(d.anchor), col = i % 3, row = i / 3;
    float ax = col == 0 ? -d.size.x / 2 : col == 1 ? 0 : d.size.x / 2;
    float ay = row == 0 ? d.size.y / 2 : row == 1 ? 0 : -d.size.y / 2;
    float left = ax - (col == 0 ? 0 : col == 1 ? realW / 2 : realW);
    float top = ay + (row == 0 ? 0 : row == 1 ? realH / 2 : realH);
    float rad = d.rotation * Mathf::Deg2Rad, c = std::cos(rad), s = std::sin(rad);
    // At least one pixel: 12 px text gets 1, 40 px text gets 3.
    const int outline = d.outlineColor.a > 0 ? std::max(1, static_cast<int>(std::lround(px / 14.0f))) : 0;
    for (size_t n = 0; n < lines.size(); ++n) {
        CachedTexture* t = outline > 0 ? OutlinedTexture(d.font, px, lines[n], d.color, d.outlineColor, outline)
                                       : LineTexture(d.font, px, lines[n]);
        // Rows are placed by n, so a skipped line leaves its gap.
        if (!t) continue;
        // The line's own size; an outlined texture has its border around that.
        const float w = static_cast<float>(t->w - 2 * outline), h = static_cast<float>(t->h - 2 * outline);
        float lx = d.alignment == TextAlignment::Left ? left
                 : d.alignment == TextAlignment::Center ? left + (realW - w) / 2 : left + realW - w;
        // Line centre relative to the item centre, y up, then turned.
        float cx = lx + w / 2.0f, cy = top - skip * n - h / 2.0f;
        float rx = cx * c - cy * s, ry = cx * s + cy * c;
        // The rectangle is unturned but centred on the turned point; Copy then turns it by the
        // same angle, so the lines turn as one block. At 90 degrees a line centred at (0, -20)
        // moves to (20, 0). Subtracting from screenH changes y up into y down.
        SDL_FRect dst{d.center.x + rx - t->w / 2.0f, screenH - (d.center.y + ry) - t->h / 2.0f,
                      static_cast<float>(t->w), static_cast<float>(t->h)};
        Count(dst, d.rotation);
        // The outlined texture carries its colours; only the opacity is applied.
        Copy(t->texture, outline > 0 ? Color(1, 1, 1, d.color.a) : d.color, SDL_BLENDMODE_BLEND, dst, d.rotation,
             SDL_FLIP_NONE, d.rotation != 0);
    }
}

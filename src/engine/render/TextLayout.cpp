/*
 * Turns raw text into lines, widths and anchor offsets for the text renderers. Measure splits its
 * text with SplitLines, which strips tags first, and then sizes each line with the installed
 * measurer or, when there is none, by character count. Wrap leans on Measure for every trial line.
 * The measurer and the cache of its answers are shared by all callers, so SetMeasurer changes the
 * one and empties the other together.
 */
#include "engine/render/TextLayout.h"
#include <algorithm>
#include <tuple>
#include "engine/render/LruCache.h"

namespace {
TextLayout::Measurer g_measurer;
// The same texts are measured every frame (bounds, layout, drawing): with a real font each
// answer is kept until the measurer changes.
using MeasureKey = std::tuple<std::string, std::string, float, float>;
LruCache<MeasureKey, Vector2>& MeasuredTexts() {
    static LruCache<MeasureKey, Vector2> cache(2048);
    return cache;
}
}

namespace {
// Rich-text tags the game writes (<size=..>, <color=..>, <b>, <i> and their ends) are markup,
// not glyphs: they are dropped before measuring and drawing.
bool IsRichTag(const std::string& text, size_t at, size_t& end) {
    static const char* kNames[] = {"size", "color", "b", "i"};
    size_t close = text.find('>', at);
    // A '<' with no '>' after it is ordinary text and stays visible.
    if (close == std::string::npos) return false;
    std::string tag = text.substr(at + 1, close - at - 1);
    if (!tag.empty() && tag[0] == '/') tag = tag.substr(1);
    // The name runs up to '=', so "size=20" gives "size"; without '=' the whole tag is the name.
    // The match is exact, so "<B>" is kept as text.
    std::string name = tag.substr(0, tag.find('='));
    for (const char* n : kNames)
        if (name == n) {
            end = close;
            return true;
        }
    return false;
}
}  // namespace

std::string TextLayout::StripRichText(const std::string& text) {
    if (text.find('<') == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        size_t end = 0;
        if (text[i] == '<' && IsRichTag(text, i, end)) {
            // Jumps to the closing '>'; the loop's own step then moves past it.
            i = end;
            continue;
        }
        out += text[i];
    }
    return out;
}

// Tags go before the split, and '\r' is dropped so "\r\n" breaks once. The result has at least one
// entry: empty text gives one empty line, and "a\n" gives "a" and "".
std::vector<std::string> TextLayout::SplitLines(const std::string& raw) {
    std::vector<std::string> lines;
    std::string cur;
    std::string text = StripRichText(raw);
    for (char c : text) {
        if (c == '\n') { lines.push_back(cur); cur.clear(); }
        else if (c != '\r') cur += c;
    }
    lines.push_back(cur);
    return lines;
}

int TextLayout::CountCharacters(const std::string& line) {
    int n = 0;
    for (unsigned char c : line)
        if ((c & 0xC0) != 0x80) ++n;   // count lead bytes only
    return n;
}

std::string TextLayout::EncodeUtf8(const std::u32string& s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) {
        // Must come before the three-byte case, which would otherwise take these values: U+DCE9
        // goes out as the single byte E9.
        if (cp >= 0xDC80 && cp <= 0xDCFF) {
            out.push_back(static_cast<char>(cp - 0xDC00));
        } else if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // Six low bits go in the last byte and the rest in the lead byte: U+00E9 becomes C3
            // A9.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Fills each line greedily, one paragraph at a time. With the fixed metrics at em 10 a character
// is 6 wide, so "aa bb cc" within 35 keeps "aa bb" (30), finds the full text too wide (48) and
// breaks before "cc".
std::string TextLayout::Wrap(const std::string& font, float em, const std::string& text, float maxWidth) {
    std::string out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        std::string line;
        size_t at = 0;
        // The bound includes the end, so an empty paragraph or a trailing blank still yields one
        // empty word; the search finding no blank is what ends the loop.
        while (at <= para.size()) {
            size_t blank = para.find(' ', at);
            std::string word = para.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
            std::string tried = line.empty() ? word : line + " " + word;
            if (!line.empty() && Measure(font, em, tried).x > maxWidth) {
                out += line + "\n";
                line = word;
            } else {
                line = tried;
            }
            if (blank == std::string::npos) break;
            at = blank + 1;
        }
        out += line;
        if (nl == std::string::npos) break;
        out += '\n';
        start = nl + 1;
    }
    return out;
}

Vector2 TextLayout::Measure(const std::string& font, float em, const std::string& text, float lineSpacing) {
    if (text.empty() || em <= 0) return {0, 0};
    MeasureKey key;
    if (g_measurer) {
        // The key holds every input that affects the answer; a new parameter of Measure has to
        // join it.
        key = MeasureKey(font, text, em, lineSpacing);
        if (const Vector2* known = MeasuredTexts().Find(key)) return *known;
    }
    auto lines = SplitLines(text);
    float width = 0;
    float lineHeight = em * kFixedLineHeight;
    for (auto& line : lines) {
        float w;
        if (g_measurer) {
            // A font holds whole pixel sizes: a text laid out in world units (a canvas scaled
            // up to the screen, em under a pixel or so) measures at a size worth the glyphs'
            // shapes, scaled back to its em.
            const float at = em < kSmallestMeasuredEm ? kScaledMeasureEm : em;
            // An em of 0.5 is measured at 64 and multiplied by 0.5 / 64, so a width of 640 becomes
            // 5.
            Vector2 m = g_measurer(font, at, line) * (em / at);
            w = m.x;
            // The floor of one pixel applies to ordinary ems only; a scaled-down em may rightly
            // give a line less than one unit high.
            lineHeight = std::max(m.y, em < kSmallestMeasuredEm ? 0.0f : 1.0f);
        } else {
            w = CountCharacters(line) * em * kFixedAdvance;
        }
        width = std::max(width, w);
    }
    // The first line counts in full and each further one adds a spaced step: three lines of 11.5
    // at spacing 2 make 57.5. SplitLines never returns an empty list, so the subtraction cannot
    // wrap.
    float height = lineHeight + (lines.size() - 1) * lineHeight * lineSpacing;
    if (g_measurer) MeasuredTexts().Insert(key, {width, height});
    return {width, height};
}

Vector2 TextLayout::AnchorOffset(TextAnchor a, Vector2 s) {
    int i = static_cast<int>(a);
    // Relies on TextAnchor listing three columns per row: MiddleCenter is 4, so column 1, row 1,
    // and the offset is minus half the size both ways.
    int col = i % 3, row = i / 3;   // row 0 upper, 2 lower
    float x = col == 0 ? 0 : col == 1 ? -s.x / 2 : -s.x;
    float y = row == 0 ? -s.y : row == 1 ? -s.y / 2 : 0;
    return {x, y};
}

void TextLayout::SetMeasurer(Measurer m) {
    g_measurer = std::move(m);
    // Kept answers came from the previous measurer and would be wrong under the new one.
    MeasuredTexts().Clear();
}
bool TextLayout::HasRealMeasurer() { return static_cast<bool>(g_measurer); }

/*
 * Reads sprite descriptions from JSON look files and writes them back as JSON. LoadAll hands the
 * texts of the Looks folder to Read, which checks the document, has ReadEntry fill a description
 * per sprite and registers the good ones in SpriteLibrary. A bad entry is logged and skipped while
 * the others still load. ToJson writes the shape and otherwise only what differs from the
 * defaults, relying on the reader to start from those same defaults.
 */
#include "engine/render/SpriteLooks.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include "engine/Debug.h"
#include "engine/Resources.h"

using nlohmann::json;

namespace {
// Must stay in the order of SpriteShape: ReadShape casts the index to the enum and ToJson indexes
// by the enum. "Star" at index 4 is SpriteShape::Star.
const char* const kShapes[] = {"Rect",    "RoundedRect", "Circle",   "Ring", "Star", "Diamond",
                               "Heart",   "Hexagon",     "Triangle", "Drop", "Glow"};

bool ReadShape(const json& v, SpriteShape& out) {
    if (!v.is_string()) return false;
    for (size_t i = 0; i < std::size(kShapes); ++i)
        if (v.get_ref<const std::string&>() == kShapes[i]) {
            out = static_cast<SpriteShape>(i);
            return true;
        }
    return false;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes "#rrggbb", "#rrggbbaa" or an array of three or four numbers from 0 to 1, with full alpha
// when it is left out. `out` is written only once the whole value has passed.
bool ReadColor(const json& v, Color& out) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        int bytes[4] = {0, 0, 0, 255};
        // i counts hex digits after the '#', two to a channel: "#ff8000" gives 255, 128 and 0, and
        // alpha keeps its preset 255.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = Hex(s[i + 1]), lo = Hex(s[i + 2]);
            if (hi < 0 || lo < 0) return false;
            bytes[i / 2] = hi * 16 + lo;
        }
        out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        float x = v[i].get<float>();
        // Out-of-range channels are refused, not clamped, so an array written in 0 to 255 terms is
        // reported instead of turning white.
        if (!std::isfinite(x) || x < 0 || x > 1) return false;
        c[i] = x;
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

// Both limits are allowed values; on refusal `out` keeps what it had.
bool ReadNumber(const json& v, float lo, float hi, float& out) {
    if (!v.is_number()) return false;
    float x = v.get<float>();
    if (!std::isfinite(x) || x < lo || x > hi) return false;
    out = x;
    return true;
}

// Far past any look the game draws (the largest backdrop is a few hundred units across).
constexpr float kLargestLookSize = 1000;

// One side of a look's size: positive and finite, clamped to the largest size; `clamped` tells.
bool ReadLookSide(const json& v, float& out, bool& clamped) {
    if (!v.is_number()) return false;
    // Read as a double so that a number too large for a float is still clamped: 5000 and 1e39 both
    // become 1000. `clamped` is only ever raised, so one flag can serve both sides.
    const double x = v.get<double>();
    if (!std::isfinite(x) || x < 0.001) return false;
    clamped = clamped || x > kLargestLookSize;
    out = static_cast<float>(std::min(x, static_cast<double>(kLargestLookSize)));
    return true;
}

// One entry; false with the reason when a field is wrong (unknown fields are wrong too, so a
// typing slip shows). `note` tells of a value that was mended rather than refused.
bool ReadEntry(const json& e, SpriteDesc& d, std::string& why, std::string& note) {
    if (!e.is_object()) {
        why = "not an object";
        return false;
    }
    // Fields not mentioned keep the value `d` came with. A failure can leave `d` partly filled, so
    // the caller must discard it.
    for (auto it = e.begin(); it != e.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        bool ok = true;
        // The sheen and glyph branches assign inside a comma expression that ends in true, so a
        // sheen of false is not mistaken for a bad value. The type test before it matters, as get
        // throws on the wrong type.
        if (k == "shape") ok = ReadShape(v, d.shape);
        else if (k == "fill") ok = ReadColor(v, d.fill);
        else if (k == "outline") ok = ReadColor(v, d.outline);
        else if (k == "glyphColor") ok = ReadColor(v, d.glyphColor);
        else if (k == "outlineWidth") ok = ReadNumber(v, 0, 1, d.outlineWidth);
        else if (k == "cornerRadius") ok = ReadNumber(v, 0, 1, d.cornerRadius);
        else if (k == "glyphScale") ok = ReadNumber(v, 0, 4, d.glyphScale);
        else if (k == "innerRadius") ok = ReadNumber(v, 0, 1, d.innerRadius);
        else if (k == "sheen") ok = v.is_boolean() && (d.sheen = v.get<bool>(), true);
        else if (k == "glyph") ok = v.is_string() && v.get_ref<const std::string&>().size() <= 32 && (d.glyph = v.get<std::string>(), true);
        else if (k == "points") {
            float p = 0;
            // Goes through a float so that 5 and 5.0 are both accepted while 5.5 is refused;
            // within 3 to 32 the cast to int is exact.
            ok = ReadNumber(v, 3, 32, p) && p == std::floor(p);
            if (ok) d.points = static_cast<int>(p);
        } else if (k == "size") {
            bool clamped = false;
            ok = v.is_array() && v.size() == 2 && ReadLookSide(v[0], d.size.x, clamped) &&
                 ReadLookSide(v[1], d.size.y, clamped);
            if (ok && clamped) note = "size clamped to at most " + std::to_string(static_cast<int>(kLargestLookSize)) + " a side";
        } else {
            why = "unknown field \"" + k + "\"";
            return false;
        }
        if (!ok) {
            why = "bad value for \"" + k + "\"";
            return false;
        }
    }
    return true;
}

// Four significant digits keep the text short: 0.22f widened to a double would otherwise show as
// 0.2199999988. Finer detail is lost, so 0.123456 comes out as 0.1235.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", static_cast<double>(v));
    return buf;
}

json ColorJson(const Color& c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    bool bytes = true;
    // The hex form is used only if each channel lies on a step of 1/255. A channel of 0.5 rounds
    // to 128, and 128/255 is about 0.502, so that colour is written as an array instead.
    for (float v : {c.r, c.g, c.b, c.a}) bytes &= std::fabs(byte(v) / 255.0f - v) < 1e-5f;
    if (bytes) {
        char buf[16];
        // Full alpha can be left out because ReadColor assumes 255 for the short form.
        if (byte(c.a) == 255) std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
        else std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        return buf;
    }
    json a = json::array();
    // Parsing the rounded text back stores a JSON number, which the reader requires, and not a
    // string.
    for (float v : {c.r, c.g, c.b, c.a}) a.push_back(json::parse(Num(v)));
    return a;
}
}  // namespace

int SpriteLooks::Read(const std::string& text, const std::string& source) {
    // With exceptions turned off, malformed text yields a discarded value instead of a throw. The
    // tests that follow depend on their order: contains comes before the indexing, because [] on a
    // mutable object would insert a missing key.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
        Debug::LogWarning("[Looks] " + source + ": not a look file (a JSON object with \"sprites\"); no sprites read");
        return 0;
    }
    int registered = 0;
    const json& sprites = doc["sprites"];
    for (auto it = sprites.begin(); it != sprites.end(); ++it) {
        // A new description for each sprite, so nothing carries over from the entry before.
        SpriteDesc d;
        std::string why, note;
        // An empty name skips ReadEntry and leaves `why` empty, which is how the message below
        // picks its "empty name" reason.
        if (it.key().empty() || !ReadEntry(it.value(), d, why, note)) {
            Debug::LogWarning("[Looks] " + source + ": sprite \"" + it.key() + "\" left out (" +
                              (why.empty() ? "empty name" : why) + "); it draws as the placeholder");
            continue;
        }
        if (!note.empty()) Debug::LogWarning("[Looks] " + source + ": sprite \"" + it.key() + "\": " + note);
        SpriteLibrary::Register(it.key(), d);
        ++registered;
    }
    return registered;
}

// Files are read in the order ListFolder gives, and a later one replaces a sprite of the same
// name; the total counts both registrations. A file whose text does not load is passed over.
int SpriteLooks::LoadAll() {
    int n = 0;
    for (const std::string& path : Resources::ListFolder("Looks"))
        if (auto text = Resources::LoadText(path)) n += Read(*text, path);
    return n;
}

std::string SpriteLooks::ToJson(const SpriteDesc& d) {
    // The baseline for leaving fields out. Changing a default in SpriteDesc therefore also changes
    // what JSON written earlier means for the fields it omits.
    const SpriteDesc def;
    json e = json::object();
    e["shape"] = kShapes[static_cast<int>(d.shape)];
    auto same = [](const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    if (!same(d.fill, def.fill)) e["fill"] = ColorJson(d.fill);
    if (!same(d.outline, def.outline)) e["outline"] = ColorJson(d.outline);
    // Exact comparison is enough here, since an untouched field holds the very same float as the
    // default.
    if (d.outlineWidth != def.outlineWidth) e["outlineWidth"] = json::parse(Num(d.outlineWidth));
    if (d.cornerRadius != def.cornerRadius) e["cornerRadius"] = json::parse(Num(d.cornerRadius));
    // Both sides are written even if only one differs, because ReadEntry accepts a size only as a
    // pair.
    if (d.size.x != def.size.x || d.size.y != def.size.y)
        e["size"] = json::array({json::parse(Num(d.size.x)), json::parse(Num(d.size.y))});
    if (d.glyph != def.glyph) e["glyph"] = d.glyph;
    if (!same(d.glyphColor, def.glyphColor)) e["glyphColor"] = ColorJson(d.glyphColor);
    if (d.glyphScale != def.glyphScale) e["glyphScale"] = json::parse(Num(d.glyphScale));
    if (d.points != def.points) e["points"] = d.points;
    if (d.innerRadius != def.innerRadius) e["innerRadius"] = json::parse(Num(d.innerRadius));
    if (d.sheen != def.sheen) e["sheen"] = d.sheen;
    return e.dump();
}

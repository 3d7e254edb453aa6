/*
 * Turns map data text into records and back without letting bad input throw. Items parses the text
 * and extracts the array, and the Read overloads then copy a member only when its type and range
 * fit, leaving the target untouched otherwise. The public readers start each record from its
 * defaults and run its members through Read, so damage to one value stays local to it. ToJson
 * writes the member names that LevelsFromJson reads.
 */
#include "saga/JsonHelper.h"
#include <cmath>
#include <nlohmann/json.hpp>
#include "engine/Debug.h"

using nlohmann::json;

namespace {
// No value means the document as a whole was unusable; an empty array is a valid result and gives
// the callers an empty list.
std::optional<json> Items(const std::string& text, const std::string& what) {
    // The false argument turns exceptions off, so a syntax error comes back as a discarded value.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogWarning("[JsonHelper] " + what + " is not a JSON object; ignored");
        return std::nullopt;
    }
    auto it = doc.find("Items");
    if (it == doc.end() || !it->is_array()) {
        Debug::LogWarning("[JsonHelper] " + what + " has no \"Items\" array; ignored");
        return std::nullopt;
    }
    return std::move(*it);
}

void Read(const json& o, const char* key, float& out) {
    auto it = o.find(key);
    if (it != o.end() && it->is_number()) {
        const double v = it->get<double>();
        // The limit lies well inside the range of float, so the narrowing cast cannot overflow; a
        // larger value leaves the default in place.
        if (std::isfinite(v) && std::fabs(v) < 1e30) out = static_cast<float>(v);
    }
}

void Read(const json& o, const char* key, int& out) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return;
    const double v = it->get<double>();
    // The range is checked before the cast because converting a double that does not fit an int is
    // undefined. A fraction is cut towards zero: 3.7 becomes 3.
    if (std::isfinite(v) && v >= -2147483648.0 && v <= 2147483647.0) out = static_cast<int>(v);
}

void Read(const json& o, const char* key, bool& out) {
    auto it = o.find(key);
    // Only true and false count; a number such as 1 is ignored.
    if (it != o.end() && it->is_boolean()) out = it->get<bool>();
}

void Read(const json& o, const char* key, std::string& out) {
    auto it = o.find(key);
    if (it != o.end() && it->is_string()) out = it->get<std::string>();
}

// Each axis is read by itself, so an object holding only "x" changes x and keeps y and z.
void Read(const json& o, const char* key, Vector3& out) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_object()) return;
    Read(*it, "x", out.x);
    Read(*it, "y", out.y);
    Read(*it, "z", out.z);
}

json Vec(const Vector3& v) { return json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
}  // namespace

std::optional<std::vector<SpriteObject>> JsonHelper::SpritesFromJson(const std::string& text, const std::string& what) {
    auto items = Items(text, what);
    if (!items) return std::nullopt;
    std::vector<SpriteObject> out;
    for (const json& r : *items) {
        // Skipped records leave no gap, so an index in the result can be lower than the one in the
        // array.
        if (!r.is_object()) continue;
        SpriteObject s;
        Read(r, "spriteName", s.spriteName);
        Read(r, "flipx", s.flipx);
        Read(r, "flipy", s.flipy);
        Read(r, "position", s.position);
        Read(r, "rotation", s.rotation);
        Read(r, "scale", s.scale);
        Read(r, "orderInLayer", s.orderInLayer);
        out.push_back(std::move(s));
    }
    return out;
}

std::optional<std::vector<LevelObject>> JsonHelper::LevelsFromJson(const std::string& text, const std::string& what) {
    auto items = Items(text, what);
    if (!items) return std::nullopt;
    std::vector<LevelObject> out;
    for (const json& r : *items) {
        if (!r.is_object()) continue;
        LevelObject l;
        Read(r, "position", l.position);
        Read(r, "rotation", l.rotation);
        Read(r, "scale", l.scale);
        Read(r, "levelNum", l.levelNum);
        Read(r, "levelNumText", l.levelNumText);
        out.push_back(std::move(l));
    }
    return out;
}

std::optional<MapParams> JsonHelper::ParamsFromJson(const std::string& text, const std::string& what) {
    auto items = Items(text, what);
    if (!items) return std::nullopt;
    MapParams p;
    bool any = false;
    for (const json& r : *items) {
        if (!r.is_object()) continue;
        any = true;
        // Each record overwrites the one before: the last one wins.
        Read(r, "zoomMin", p.zoomMin);
        Read(r, "zoomMax", p.zoomMax);
        Read(r, "zoomLevel", p.zoomLevel);
        Read(r, "zoomSensitivity", p.zoomSensitivity);
        Read(r, "mapWidth", p.mapWidth);
        Read(r, "mapHeight", p.mapHeight);
        Read(r, "chapterLevelsOffset", p.chapterLevelsOffset);
        Read(r, "backGroundOffset", p.backGroundOffset);
    }
    if (!any) Debug::LogWarning("[JsonHelper] " + what + " holds no record; the map uses its defaults");
    const MapParams d;
    // Width and height are replaced as a pair: a width of 10 with a height of 0 gives the default
    // for both.
    if (!(p.mapWidth > 0) || !(p.mapHeight > 0)) {
        Debug::LogWarning("[JsonHelper] " + what + ": map size must be above 0; the default size is used");
        p.mapWidth = d.mapWidth;
        p.mapHeight = d.mapHeight;
    }
    // Checked after all records are merged, since a given limit can clash with a default: zoomMin
    // 3 without a zoomMax meets the default 2, and both limits go back to 1 and 2.
    if (!(p.zoomMin > 0) || p.zoomMax < p.zoomMin) {
        Debug::LogWarning("[JsonHelper] " + what + ": zoom limits must be above 0 and ordered; the defaults are used");
        p.zoomMin = d.zoomMin;
        p.zoomMax = d.zoomMax;
    }
    return p;
}

std::string JsonHelper::ToJson(const std::vector<LevelObject>& items) {
    // Created as an array explicitly, so that an empty list is written as [] and still passes the
    // check in Items.
    json arr = json::array();
    for (const LevelObject& l : items)
        arr.push_back({{"position", Vec(l.position)}, {"rotation", Vec(l.rotation)}, {"scale", Vec(l.scale)},
                       {"levelNum", l.levelNum}, {"levelNumText", l.levelNumText}});
    return json{{"Items", arr}}.dump();
}

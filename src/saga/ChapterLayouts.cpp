#include "saga/ChapterLayouts.h"
#include <algorithm>
#include <cstdio>
#include <cstdint>
#include "saga/NCSpline.h"

namespace {
// A small fixed generator so the map looks the same on every run and the game's own
// random source is left alone.
struct Lcg {
    uint32_t s;
    explicit Lcg(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    float Next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

int LevelsIn(int chapter) { return chapter == 0 ? 20 : chapter < ChapterLayouts::kNormalChapters ? 29 : 40; }

// A winding path from the bottom of the map to the top: runs from side to side, each
// turning along a short stretch at the edge so the bends stay wide enough for the icons.
std::vector<Vector3> MakePath(int chapter, int levels) {
    Lcg rng(static_cast<uint32_t>(chapter) + 17);
    const int sweeps = levels <= 20 ? 4 : levels <= 29 ? 5 : 6;
    // The path keeps to the part of the map that a portrait screen shows between the bar's
    // top row and its chapter strip, wherever the map rests within its small vertical play.
    const float bottom = -9.1f, top = 11.7f;
    const float amplitude = levels <= 20 ? 5.8f : rng.Range(5.4f, 5.9f);
    const float side = chapter % 2 == 0 ? -1.0f : 1.0f;
    const float rise = (top - bottom) / (sweeps + 1);
    const float stretch = rise * 0.5f;
    std::vector<Vector3> pts;
    // The first level starts near the middle at the bottom.
    pts.push_back({rng.Range(-1.2f, 1.2f), bottom, 0});
    for (int i = 1; i <= sweeps; ++i) {
        float y = bottom + rise * i + rng.Range(-0.4f, 0.4f);
        float x = side * ((i % 2 == 1) ? amplitude : -amplitude) * (1.0f - 0.12f * rng.Next());
        pts.push_back({x, y - stretch, 0});
        pts.push_back({x, y + stretch, 0});
    }
    pts.push_back({rng.Range(-1.0f, 1.0f), top, 0});
    return pts;
}

std::vector<ChapterLayout> Build() {
    std::vector<ChapterLayout> out;
    int first = 1;
    for (int c = 0; c < ChapterLayouts::kChapterCount; ++c) {
        ChapterLayout l;
        l.chapter = c;
        l.firstLevel = first;
        l.levelCount = LevelsIn(c);
        l.theme = c;
        l.controlPoints = MakePath(c, l.levelCount);
        first += l.levelCount;
        out.push_back(std::move(l));
    }
    return out;
}

const std::vector<ChapterLayout>& Table() {
    static const std::vector<ChapterLayout> table = Build();
    return table;
}
}  // namespace

const ChapterLayout& ChapterLayouts::Get(int chapter) {
    const auto& t = Table();
    return t[std::clamp(chapter, 0, static_cast<int>(t.size()) - 1)];
}

std::string ChapterLayouts::TemplatePath(int chapter) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "Saga/Chapters/Chapter%02d", chapter);
    return buf;
}

std::string ChapterLayouts::BackgroundSprite(int chapter, bool top) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "Map/Chapter%02d_%s", chapter, top ? "Top" : "Bottom");
    return buf;
}

bool ChapterLayouts::ParseBackground(const std::string& sprite, int& chapter, bool& top) {
    int c = -1;
    char half[16] = {};
    if (std::sscanf(sprite.c_str(), "Map/Chapter%2d_%15s", &c, half) != 2) return false;
    if (c < 0 || c >= kChapterCount) return false;
    std::string h = half;
    if (h != "Top" && h != "Bottom") return false;
    chapter = c;
    top = h == "Top";
    return true;
}

const std::vector<Vector3>& ChapterLayouts::PathSamples(int chapter) {
    static std::vector<std::vector<Vector3>> cache(kChapterCount);
    chapter = std::clamp(chapter, 0, kChapterCount - 1);
    if (cache[chapter].empty()) {
        NCSpline spline;
        for (const Vector3& p : Get(chapter).controlPoints) spline.AddPoint(p);
        spline.RegenerateSplines();
        cache[chapter] = spline.mSpline;
    }
    return cache[chapter];
}

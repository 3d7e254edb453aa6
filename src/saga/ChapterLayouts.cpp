#include "saga/ChapterLayouts.h"
#include <algorithm>
#include <cmath>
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

// A winding path from the bottom of the map to the top: straight runs from side to side joined by
// half-circle turns. The turns stay inside the runs' reach, so the whole path keeps to a band down
// the middle of the map that a landscape screen shows clear of the bar's side columns.
void MakePath(int chapter, int levels, std::vector<Vector3>& pts, std::vector<Vector3>& turns) {
    Lcg rng(static_cast<uint32_t>(chapter) + 17);
    const int sweeps = levels <= 20 ? 4 : levels <= 29 ? 7 : 8;
    // The path keeps to the part of the map that a portrait screen shows between the bar's
    // top row and its chapter strip, wherever the map rests within its small vertical play.
    const float bottom = -9.1f, top = 11.7f;
    const float reach = ChapterLayouts::kPathReach - 0.3f * rng.Next();
    const float rise = (top - bottom) / sweeps, r = rise / 2;
    const float inner = reach - r;   // where a run meets its turn
    float side = chapter % 2 == 0 ? -1.0f : 1.0f;
    auto run = [&pts](Vector3 from, Vector3 to) {
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(to.x - from.x) / 2.5f)));
        for (int k = 1; k <= steps; ++k) pts.push_back(Vector3::Lerp(from, to, static_cast<float>(k) / steps));
    };
    // The first level starts near the middle at the bottom.
    Vector3 at{rng.Range(-1.2f, 1.2f), bottom, 0};
    pts.push_back(at);
    for (int i = 0; i < sweeps; ++i) {
        const float y = bottom + rise * i;
        run(at, {side * inner, y, 0});
        for (int k = 1; k <= 6; ++k) {
            const float a = -Mathf::PI / 2 + Mathf::PI * k / 6;
            pts.push_back({side * (inner + r * std::cos(a)), y + r + r * std::sin(a), 0});
        }
        turns.push_back({side * reach, y + r, 0});
        at = pts.back();
        side = -side;
    }
    run(at, {rng.Range(-1.0f, 1.0f), top, 0});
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
        MakePath(c, l.levelCount, l.controlPoints, l.turns);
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

/*
 * Builds the scenery of one background half from a table of chapter themes and a seeded number
 * generator, so the same sprite name leads to the same layout. PiecesFor parses the name and, on
 * the first request, has Compose fill a Layout whose pieces then stay in a cache. Compose goes
 * from hills to ponds, rocks, trees and flowers; all but the hills try random spots, ask Free
 * whether the spot is clear, and record a circle that later pieces must avoid. One generator feeds
 * all these steps, so an added or removed draw shifts what comes after it. The colour getters read
 * the same table.
 */
#include "saga/MapScenery.h"
#include <cmath>
#include <cstdint>
#include <map>
#include "engine/render/SpriteLibrary.h"
#include "saga/ChapterLayouts.h"

namespace {
// AddTree has one case per kind and no default. A kind added here without a case there draws
// nothing, although its spot is already marked as taken. Round has the value 0, which is also what
// a zero-initialised theme gets.
enum class Flora { Round, Pine, Blossom, Lollipop, Mushroom, Cactus, Palm, Crystal, Hedge, Puff, Wheat, Coral };

// The rows of kThemes fill these fields by position, so a field inserted or moved here must be
// inserted or moved in every row. Swapping two colours still compiles and just recolours the
// chapters.
struct Theme {
    Color ground, hill, hillDark, water, waterLight, canopyA, canopyB, trunk, flowerA, flowerB, rock, road, dash;
    Flora flora;
    // An upper limit: a pond that finds no clear spot within its attempts is left out.
    int ponds;
    bool mountains;
};

constexpr Color SceneryRgb(int r, int g, int b, int a = 255) { return Color::FromBytes(r, g, b, a); }

// One theme per chapter: chapters 0 to 10 are the first saga, 11 on the second.
const Theme kThemes[ChapterLayouts::kChapterCount] = {
    // 0 spring meadow
    {SceneryRgb(132, 204, 86), SceneryRgb(108, 186, 72), SceneryRgb(88, 164, 62), SceneryRgb(80, 170, 235), SceneryRgb(160, 220, 252), SceneryRgb(62, 150, 62), SceneryRgb(96, 182, 70),
     SceneryRgb(130, 90, 55), SceneryRgb(255, 120, 170), SceneryRgb(255, 230, 90), SceneryRgb(175, 175, 165), SceneryRgb(246, 230, 176), SceneryRgb(255, 252, 238), Flora::Round, 1, false},
    // 1 pine forest
    {SceneryRgb(104, 172, 92), SceneryRgb(86, 152, 82), SceneryRgb(70, 132, 72), SceneryRgb(70, 160, 222), SceneryRgb(150, 212, 248), SceneryRgb(40, 112, 72), SceneryRgb(58, 134, 82),
     SceneryRgb(118, 82, 52), SceneryRgb(250, 250, 250), SceneryRgb(255, 212, 84), SceneryRgb(160, 162, 158), SceneryRgb(236, 220, 170), SceneryRgb(255, 250, 232), Flora::Pine, 1, false},
    // 2 lakeside
    {SceneryRgb(150, 212, 112), SceneryRgb(126, 196, 96), SceneryRgb(104, 176, 84), SceneryRgb(72, 164, 232), SceneryRgb(160, 222, 255), SceneryRgb(70, 160, 74), SceneryRgb(110, 190, 80),
     SceneryRgb(128, 92, 58), SceneryRgb(255, 255, 255), SceneryRgb(120, 170, 255), SceneryRgb(180, 180, 172), SceneryRgb(246, 232, 184), SceneryRgb(255, 255, 240), Flora::Round, 3, false},
    // 3 autumn woods
    {SceneryRgb(214, 184, 98), SceneryRgb(198, 154, 72), SceneryRgb(174, 124, 60), SceneryRgb(86, 150, 210), SceneryRgb(160, 204, 240), SceneryRgb(232, 122, 42), SceneryRgb(204, 72, 42),
     SceneryRgb(112, 74, 44), SceneryRgb(255, 204, 60), SceneryRgb(176, 62, 40), SceneryRgb(170, 150, 130), SceneryRgb(246, 226, 180), SceneryRgb(255, 246, 220), Flora::Round, 1, false},
    // 4 sandy shore
    {SceneryRgb(242, 220, 154), SceneryRgb(230, 204, 134), SceneryRgb(214, 186, 118), SceneryRgb(60, 182, 222), SceneryRgb(150, 226, 246), SceneryRgb(62, 170, 82), SceneryRgb(92, 190, 96),
     SceneryRgb(168, 120, 72), SceneryRgb(255, 176, 166), SceneryRgb(255, 255, 240), SceneryRgb(200, 188, 160), SceneryRgb(255, 244, 214), SceneryRgb(214, 176, 120), Flora::Palm, 2, false},
    // 5 snowy hills
    {SceneryRgb(232, 242, 250), SceneryRgb(212, 228, 244), SceneryRgb(192, 212, 236), SceneryRgb(150, 200, 236), SceneryRgb(218, 240, 255), SceneryRgb(40, 112, 102), SceneryRgb(62, 132, 122),
     SceneryRgb(110, 84, 64), SceneryRgb(255, 255, 255), SceneryRgb(180, 220, 255), SceneryRgb(176, 188, 204), SceneryRgb(202, 212, 228), SceneryRgb(255, 255, 255), Flora::Pine, 1, false},
    // 6 candy land
    {SceneryRgb(255, 202, 226), SceneryRgb(250, 174, 212), SceneryRgb(238, 150, 198), SceneryRgb(200, 162, 255), SceneryRgb(236, 214, 255), SceneryRgb(255, 110, 160), SceneryRgb(128, 200, 255),
     SceneryRgb(255, 255, 255), SceneryRgb(255, 240, 120), SceneryRgb(170, 120, 255), SceneryRgb(255, 230, 200), SceneryRgb(255, 246, 252), SceneryRgb(255, 140, 190), Flora::Lollipop, 1, false},
    // 7 twilight meadow
    {SceneryRgb(108, 116, 190), SceneryRgb(94, 102, 172), SceneryRgb(80, 88, 152), SceneryRgb(70, 80, 152), SceneryRgb(132, 142, 222), SceneryRgb(152, 112, 212), SceneryRgb(112, 92, 192),
     SceneryRgb(84, 66, 110), SceneryRgb(255, 240, 150), SceneryRgb(200, 222, 255), SceneryRgb(130, 130, 170), SceneryRgb(192, 182, 232), SceneryRgb(252, 242, 200), Flora::Round, 1, false},
    // 8 mushroom forest
    {SceneryRgb(146, 198, 100), SceneryRgb(124, 180, 86), SceneryRgb(104, 160, 74), SceneryRgb(84, 168, 220), SceneryRgb(160, 216, 248), SceneryRgb(226, 62, 62), SceneryRgb(246, 152, 52),
     SceneryRgb(250, 246, 232), SceneryRgb(255, 255, 255), SceneryRgb(200, 120, 255), SceneryRgb(170, 168, 150), SceneryRgb(240, 226, 178), SceneryRgb(255, 252, 236), Flora::Mushroom, 1, false},
    // 9 desert canyon
    {SceneryRgb(234, 174, 110), SceneryRgb(216, 148, 92), SceneryRgb(192, 122, 78), SceneryRgb(80, 192, 202), SceneryRgb(164, 236, 236), SceneryRgb(72, 162, 92), SceneryRgb(94, 182, 102),
     SceneryRgb(150, 100, 60), SceneryRgb(255, 102, 122), SceneryRgb(255, 222, 122), SceneryRgb(192, 112, 82), SceneryRgb(252, 224, 174), SceneryRgb(255, 246, 226), Flora::Cactus, 1, false},
    // 10 royal gardens
    {SceneryRgb(118, 198, 118), SceneryRgb(100, 182, 104), SceneryRgb(84, 164, 92), SceneryRgb(90, 176, 238), SceneryRgb(176, 226, 255), SceneryRgb(50, 142, 72), SceneryRgb(72, 162, 82),
     SceneryRgb(120, 86, 56), SceneryRgb(255, 92, 122), SceneryRgb(255, 255, 255), SceneryRgb(210, 210, 210), SceneryRgb(238, 238, 232), SceneryRgb(204, 172, 102), Flora::Hedge, 2, false},
    // 11 cherry blossom
    {SceneryRgb(172, 216, 122), SceneryRgb(150, 200, 106), SceneryRgb(130, 182, 94), SceneryRgb(96, 176, 232), SceneryRgb(176, 226, 255), SceneryRgb(255, 182, 212), SceneryRgb(255, 150, 192),
     SceneryRgb(120, 80, 70), SceneryRgb(255, 255, 255), SceneryRgb(255, 202, 230), SceneryRgb(178, 174, 168), SceneryRgb(248, 236, 214), SceneryRgb(255, 222, 236), Flora::Blossom, 1, false},
    // 12 tropical isles
    {SceneryRgb(122, 212, 142), SceneryRgb(100, 196, 128), SceneryRgb(80, 178, 114), SceneryRgb(46, 174, 226), SceneryRgb(140, 226, 250), SceneryRgb(52, 170, 84), SceneryRgb(84, 196, 98),
     SceneryRgb(170, 122, 74), SceneryRgb(255, 150, 80), SceneryRgb(255, 240, 120), SceneryRgb(190, 184, 160), SceneryRgb(255, 240, 200), SceneryRgb(255, 255, 250), Flora::Palm, 4, false},
    // 13 lavender fields
    {SceneryRgb(176, 196, 116), SceneryRgb(156, 180, 104), SceneryRgb(136, 162, 92), SceneryRgb(100, 168, 228), SceneryRgb(180, 222, 252), SceneryRgb(104, 152, 84), SceneryRgb(128, 172, 94),
     SceneryRgb(124, 92, 62), SceneryRgb(152, 112, 212), SceneryRgb(184, 142, 232), SceneryRgb(182, 176, 164), SceneryRgb(244, 232, 200), SceneryRgb(255, 250, 240), Flora::Round, 1, false},
    // 14 crystal caves
    {SceneryRgb(72, 92, 124), SceneryRgb(62, 78, 106), SceneryRgb(52, 66, 92), SceneryRgb(60, 120, 170), SceneryRgb(120, 190, 230), SceneryRgb(120, 232, 255), SceneryRgb(222, 142, 255),
     SceneryRgb(90, 96, 120), SceneryRgb(182, 255, 240), SceneryRgb(255, 255, 255), SceneryRgb(104, 112, 142), SceneryRgb(152, 162, 192), SceneryRgb(222, 242, 255), Flora::Crystal, 1, false},
    // 15 golden wheat
    {SceneryRgb(238, 208, 112), SceneryRgb(226, 192, 96), SceneryRgb(210, 174, 84), SceneryRgb(92, 170, 226), SceneryRgb(176, 222, 252), SceneryRgb(222, 172, 62), SceneryRgb(202, 152, 52),
     SceneryRgb(140, 98, 56), SceneryRgb(232, 80, 62), SceneryRgb(255, 255, 255), SceneryRgb(190, 176, 150), SceneryRgb(252, 240, 210), SceneryRgb(196, 150, 80), Flora::Wheat, 1, false},
    // 16 misty mountains
    {SceneryRgb(152, 182, 172), SceneryRgb(124, 142, 152), SceneryRgb(104, 122, 134), SceneryRgb(96, 150, 190), SceneryRgb(176, 214, 236), SceneryRgb(62, 112, 92), SceneryRgb(80, 132, 106),
     SceneryRgb(104, 82, 64), SceneryRgb(255, 255, 255), SceneryRgb(200, 220, 255), SceneryRgb(150, 156, 160), SceneryRgb(222, 220, 210), SceneryRgb(255, 255, 250), Flora::Pine, 1, true},
    // 17 coral reef
    {SceneryRgb(72, 172, 202), SceneryRgb(62, 152, 192), SceneryRgb(52, 134, 176), SceneryRgb(40, 120, 182), SceneryRgb(120, 200, 236), SceneryRgb(255, 122, 112), SceneryRgb(255, 172, 82),
     SceneryRgb(255, 140, 120), SceneryRgb(255, 242, 122), SceneryRgb(230, 250, 255), SceneryRgb(120, 150, 170), SceneryRgb(242, 226, 182), SceneryRgb(255, 250, 236), Flora::Coral, 2, false},
    // 18 starlit night
    {SceneryRgb(42, 52, 102), SceneryRgb(36, 44, 88), SceneryRgb(30, 38, 76), SceneryRgb(62, 82, 152), SceneryRgb(130, 150, 220), SceneryRgb(32, 72, 82), SceneryRgb(44, 92, 92),
     SceneryRgb(70, 60, 70), SceneryRgb(255, 242, 162), SceneryRgb(255, 255, 255), SceneryRgb(84, 90, 120), SceneryRgb(152, 152, 192), SceneryRgb(255, 242, 182), Flora::Pine, 1, false},
    // 19 rainbow valley
    {SceneryRgb(142, 216, 112), SceneryRgb(122, 200, 100), SceneryRgb(102, 182, 88), SceneryRgb(84, 176, 240), SceneryRgb(170, 226, 255), SceneryRgb(255, 122, 122), SceneryRgb(122, 172, 255),
     SceneryRgb(128, 92, 58), SceneryRgb(255, 232, 92), SceneryRgb(172, 112, 232), SceneryRgb(182, 180, 170), SceneryRgb(255, 246, 206), SceneryRgb(255, 170, 90), Flora::Round, 1, false},
    // 20 cloud kingdom
    {SceneryRgb(162, 212, 250), SceneryRgb(236, 246, 255), SceneryRgb(216, 232, 250), SceneryRgb(122, 182, 242), SceneryRgb(200, 230, 255), SceneryRgb(255, 255, 255), SceneryRgb(240, 246, 255),
     SceneryRgb(214, 222, 240), SceneryRgb(255, 232, 122), SceneryRgb(255, 200, 222), SceneryRgb(206, 216, 236), SceneryRgb(255, 242, 202), SceneryRgb(255, 255, 255), Flora::Puff, 1, false},
};

// A small linear congruential generator. The unsigned arithmetic wraps at 32 bits, which is well
// defined, and the same seed repeats the same sequence.
struct SceneryLcg {
    uint32_t s;
    explicit SceneryLcg(uint32_t seed) : s(seed * 747796405u + 2891336453u) {}
    float Next() {
        s = s * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly (the lowest one simply alternates), so
        // the bottom 8 are dropped. The 24 bits left fit a float exactly, which keeps the result
        // at or above 0 and strictly below 1: the largest is 16777215 / 16777216.
        return (s >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

Color Shade(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

struct Layout {
    // Held by reference, so the samples have to stay alive as long as the layout does.
    const std::vector<Vector3>& path;
    float yOffset;   // the half's centre in map units
    std::vector<SceneryPiece> pieces;
    std::vector<std::pair<Vector2, float>> taken;   // circles already used (centre, radius)

    // Clear of the road and of earlier pieces.
    bool Free(Vector2 p, float radius, float roadGap) const {
        // Samples are in map units and p in the half's own space, hence the shift: in the top
        // half, centred at 10.24, a sample at y 12.24 counts as y 2. Samples are not filtered by
        // half, so a stretch of road just across the seam still keeps pieces away. The distance is
        // measured to the sample points, not to the lines between them.
        for (const Vector3& s : path) {
            float dx = s.x - p.x, dy = (s.y - yOffset) - p.y;
            // Squares are compared to save a square root. With radius 0.9 and roadGap 1.6 the
            // piece's centre must be at least 2.5 from each sample.
            if (dx * dx + dy * dy < (radius + roadGap) * (radius + roadGap)) return false;
        }
        // Circles may touch but not overlap.
        for (auto& [c, r] : taken)
            if (Vector2::Distance(c, p) < r + radius) return false;
        return true;
    }
    void Add(const std::string& sprite, Vector2 at, Vector2 scale, const Color& c, int order, float rot = 0) {
        // Lower pieces overlap higher ones.
        pieces.push_back({sprite, {at.x, at.y, at.y * 0.001f}, scale, rot, c, order});
    }
};

// Draws one plant at p, with offsets and sizes all multiplied by s. Stems mostly use order -86,
// crowns -85 and details -84, so the parts stack the same way whatever order they are added in.
// The number of random draws depends on the kind: one for the colour, plus those of Blossom and
// Hedge, so changing a theme's flora also moves whatever is placed after its first tree.
void AddTree(Layout& L, const Theme& t, SceneryLcg& rng, Vector2 p, float s) {
    const Color a = rng.Next() < 0.5f ? t.canopyA : t.canopyB;
    const Color other = a == t.canopyA ? t.canopyB : t.canopyA;
    switch (t.flora) {
    case Flora::Round:
    case Flora::Blossom:
        L.Add("Map/Pill", p + Vector2(0, -0.55f * s), {0.28f * s, 0.7f * s}, t.trunk, -86);
        L.Add("Map/BlobSheen", p, {1.25f * s, 1.15f * s}, a, -85);
        // This has the same order as the main crown, so the depth that Add derives from the height
        // decides. Sitting 0.3 * s higher, the smaller blob goes behind the crown and shows as a
        // lighter bump at its upper right.
        L.Add("Map/BlobSheen", p + Vector2(0.35f * s, 0.3f * s), {0.7f * s, 0.65f * s}, Shade(a, 1.08f), -85);
        // Blossom shares the Round tree and adds three white petals, each taking two more draws
        // from the generator.
        if (t.flora == Flora::Blossom)
            for (int i = 0; i < 3; ++i)
                L.Add("Map/Petal", p + Vector2(rng.Range(-0.4f, 0.4f) * s, rng.Range(-0.3f, 0.4f) * s), {0.3f * s, 0.3f * s},
                      Color::white(), -84);
        break;
    case Flora::Pine:
        L.Add("Map/Pill", p + Vector2(0, -0.75f * s), {0.26f * s, 0.5f * s}, t.trunk, -86);
        L.Add("Map/Cone", p + Vector2(0, -0.15f * s), {1.2f * s, 1.1f * s}, a, -85);
        L.Add("Map/Cone", p + Vector2(0, 0.45f * s), {0.85f * s, 0.85f * s}, Shade(a, 1.12f), -85);
        // Bright ground stands for snow and gives the pine a white tip. Among the pine themes only
        // chapter 5 passes, with red 232 of 255, about 0.91; the next highest is chapter 16 with
        // 152, about 0.60.
        if (t.ground.r > 0.85f) L.Add("Map/Cone", p + Vector2(0, 0.72f * s), {0.4f * s, 0.35f * s}, Color::white(), -84);
        break;
    case Flora::Lollipop:
        L.Add("Map/Pill", p + Vector2(0, -0.6f * s), {0.16f * s, 1.0f * s}, t.trunk, -86);
        L.Add("Map/BlobSheen", p + Vector2(0, 0.1f * s), {1.0f * s, 1.0f * s}, a, -85);
        L.Add("Map/Ripple", p + Vector2(0, 0.1f * s), {0.6f * s, 0.6f * s}, other, -84);
        break;
    case Flora::Mushroom:
        L.Add("Map/Pill", p + Vector2(0, -0.35f * s), {0.45f * s, 0.8f * s}, t.trunk, -86);
        L.Add("Map/BlobSheen", p + Vector2(0, 0.15f * s), {1.35f * s, 0.85f * s}, a, -85);
        L.Add("Map/Blob", p + Vector2(-0.3f * s, 0.25f * s), {0.22f * s, 0.2f * s}, Color::white(), -84);
        L.Add("Map/Blob", p + Vector2(0.28f * s, 0.32f * s), {0.18f * s, 0.16f * s}, Color::white(), -84);
        break;
    case Flora::Cactus:
        L.Add("Map/Pill", p, {0.5f * s, 1.5f * s}, a, -85);
        // The arms are one order below the body, so their inner ends disappear behind it.
        L.Add("Map/Pill", p + Vector2(-0.38f * s, 0.1f * s), {0.3f * s, 0.7f * s}, a, -86);
        L.Add("Map/Pill", p + Vector2(0.38f * s, 0.25f * s), {0.3f * s, 0.6f * s}, a, -86);
        break;
    case Flora::Palm:
        L.Add("Map/Pill", p + Vector2(0.1f * s, -0.45f * s), {0.22f * s, 1.3f * s}, t.trunk, -86, -8);
        // Four leaves share one centre at the top of the trunk, turned to 45, 135, 225 and 315
        // degrees, with the two canopy colours alternating.
        for (int i = 0; i < 4; ++i)
            L.Add("Map/Leaf", p + Vector2(0.1f * s, 0.25f * s), {0.45f * s, 1.1f * s}, i % 2 ? a : other, -85, 45.0f + i * 90.0f);
        break;
    case Flora::Crystal:
        L.Add("Map/Gem", p, {0.7f * s, 1.4f * s}, a, -85);
        L.Add("Map/Gem", p + Vector2(0.45f * s, -0.2f * s), {0.45f * s, 0.9f * s}, other, -84, -15);
        break;
    case Flora::Hedge:
        L.Add("Map/PillSheen", p, {1.8f * s, 0.8f * s}, a, -85);
        L.Add("Map/Blob", p + Vector2(rng.Range(-0.5f, 0.5f) * s, 0.2f * s), {0.22f * s, 0.22f * s}, t.flowerA, -84);
        break;
    case Flora::Puff:
        L.Add("Map/BlobSheen", p, {1.4f * s, 0.9f * s}, a, -85);
        // The side puffs share the order of the middle one but sit slightly lower, so they overlap
        // it in front.
        L.Add("Map/BlobSheen", p + Vector2(-0.55f * s, -0.1f * s), {0.9f * s, 0.7f * s}, other, -85);
        L.Add("Map/BlobSheen", p + Vector2(0.6f * s, -0.12f * s), {0.8f * s, 0.6f * s}, other, -85);
        break;
    case Flora::Wheat:
        // Three stalks side by side, turned 14, 0 and -14 degrees from left to right, so that they
        // fan out from the upright middle one.
        for (int i = -1; i <= 1; ++i)
            L.Add("Map/Pill", p + Vector2(0.25f * i * s, 0), {0.2f * s, 1.1f * s}, i == 0 ? a : other, -85, i * -14.0f);
        break;
    case Flora::Coral:
        // The same fan as the wheat but wider, at 28, 0 and -28 degrees, with the outer branches
        // raised by 0.1 * s.
        for (int i = -1; i <= 1; ++i)
            L.Add("Map/Pill", p + Vector2(0.3f * i * s, 0.1f * std::abs(i) * s), {0.26f * s, 1.0f * s}, i == 0 ? a : other, -85,
                  i * -28.0f);
        L.Add("Map/Ripple", p + Vector2(0.5f * s, 0.8f * s), {0.3f * s, 0.3f * s}, Color(1, 1, 1, 0.8f), -84);
        break;
    }
}

// Builds all pieces of one half. Big things go first and small ones fill what is left; with
// flowers first, their circles would block the ponds. The chapter indexes kThemes directly, so it
// must lie between 0 and kChapterCount - 1.
std::vector<SceneryPiece> Compose(int chapter, bool top) {
    const Theme& t = kThemes[chapter];
    Layout L{ChapterLayouts::PathSamples(chapter), top ? MapScenery::kHalfSize : -MapScenery::kHalfSize, {}, {}};
    // Each half of each chapter gets its own seed: chapter 3 uses 107 for the bottom and 108 for
    // the top. Changing the 101 rearranges every chapter.
    SceneryLcg rng(static_cast<uint32_t>(chapter * 2 + (top ? 1 : 0)) + 101);
    const float H = MapScenery::kHalfSize;

    // Hills (or mountains) along both edges.
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; ++i) {
            // Three evenly spaced rows, at about -6.83, 0 and 6.83, each shifted by up to 1.5 so
            // that the two sides do not mirror each other.
            float y = -H + (i + 0.5f) * (2 * H / 3) + rng.Range(-1.5f, 1.5f);
            // The centre lies 8.74 to 10.74 from the middle, close to the image's edge. Hills are
            // neither tested with Free nor added to taken, so trees and flowers may stand on them.
            float x = side * (H + rng.Range(-1.5f, 0.5f));
            Color c = i % 2 ? t.hill : t.hillDark;
            if (t.mountains) {
                L.Add("Map/Cone", {x, y}, {rng.Range(6.5f, 8.5f), rng.Range(6.0f, 7.5f)}, c, -95);
                L.Add("Map/Cone", {x, y + 2.2f}, {2.4f, 2.0f}, Color::white(), -94);
            } else {
                L.Add("Map/Blob", {x, y}, {rng.Range(6.5f, 9.0f), rng.Range(4.5f, 6.5f)}, c, -95);
            }
        }

    // Ponds, lakes or rock pools.
    for (int n = 0; n < t.ponds; ++n)
        for (int attempt = 0; attempt < 60; ++attempt) {
            // rx and ry are half the width and half the height. A failed attempt has used up its
            // four draws as well, so the margins and gaps below also influence where later pieces
            // land.
            float rx = rng.Range(1.6f, 2.8f), ry = rx * rng.Range(0.55f, 0.8f);
            Vector2 p{rng.Range(-H + 2.5f, H - 2.5f), rng.Range(-H + 2.0f, H - 2.0f)};
            // The test uses a circle of radius rx although the pond is flatter than that, which
            // leaves spare room above and below it. With rx at 2.0 the centre stays at least 3.5
            // from the road samples.
            if (!L.Free(p, rx, 1.5f)) continue;
            // The extra 0.3 leaves a strip of bank between the water and whatever is placed later.
            L.taken.push_back({p, rx + 0.3f});
            L.Add("Map/BlobSheen", p, {2 * rx, 2 * ry}, t.water, -92);
            L.Add("Map/Blob", p + Vector2(-0.25f * rx, 0.2f * ry), {rx * 0.9f, ry * 0.7f}, t.waterLight, -91);
            L.Add("Map/Ripple", p + Vector2(0.35f * rx, -0.2f * ry), {0.7f, 0.45f}, Color(1, 1, 1, 0.7f), -90);
            break;
        }

    // Rocks.
    for (int n = 0; n < 4; ++n)
        for (int attempt = 0; attempt < 30; ++attempt) {
            Vector2 p{rng.Range(-H + 0.8f, H - 0.8f), rng.Range(-H + 0.8f, H - 0.8f)};
            float s = rng.Range(0.45f, 0.8f);
            // s serves as the radius while the rock is drawn 1.3 * s wide, so the circle is a
            // little larger than the rock.
            if (!L.Free(p, s, 1.4f)) continue;
            L.taken.push_back({p, s});
            L.Add("Map/Rock", p, {s * 1.3f, s}, t.rock, -88);
            break;
        }

    // Trees.
    const int trees = 16 + static_cast<int>(rng.Next() * 6);
    // The count is between 16 and 21: Next stays below 1, so the cast adds 5 at most. A crowded
    // half can end up with fewer, as a tree is dropped after 40 failed attempts.
    for (int n = 0; n < trees; ++n)
        for (int attempt = 0; attempt < 40; ++attempt) {
            Vector2 p{rng.Range(-H + 0.7f, H - 0.7f), rng.Range(-H + 0.9f, H - 0.9f)};
            float s = rng.Range(0.9f, 1.4f);
            // A tree of size 1.2 claims a circle of radius 0.9. The crown may reach a little
            // beyond it in some kinds, and the road gap of 1.6 leaves room for that.
            if (!L.Free(p, 0.75f * s, 1.6f)) continue;
            L.taken.push_back({p, 0.75f * s});
            AddTree(L, t, rng, p, s);
            break;
        }

    // Flowers, shells or little stars scattered in the gaps.
    for (int n = 0; n < 26; ++n)
        for (int attempt = 0; attempt < 20; ++attempt) {
            Vector2 p{rng.Range(-H + 0.4f, H - 0.4f), rng.Range(-H + 0.4f, H - 0.4f)};
            if (!L.Free(p, 0.2f, 1.3f)) continue;
            L.taken.push_back({p, 0.25f});
            float s = rng.Range(0.32f, 0.5f);
            // The sparkle sprite is chosen by chapter number, not by a theme field, so reordering
            // kThemes means changing these three numbers too.
            L.Add(chapter == 7 || chapter == 14 || chapter == 18 ? "Map/Sparkle" : "Map/Petal", p, {s, s},
                  n % 2 ? t.flowerA : t.flowerB, -87, rng.Range(0, 72));
            break;
        }
    // A member of a local is not moved implicitly on return; without std::move the whole list
    // would be copied.
    return std::move(L.pieces);
}
}  // namespace

// Like the two getters below, this indexes the table with the chapter number stored in the layout
// that Get returns, not with the argument itself.
Color MapScenery::RoadColor(int chapter) { return kThemes[ChapterLayouts::Get(chapter).chapter].road; }
Color MapScenery::RoadDashColor(int chapter) { return kThemes[ChapterLayouts::Get(chapter).chapter].dash; }
Color MapScenery::GroundColor(int chapter) { return kThemes[ChapterLayouts::Get(chapter).chapter].ground; }

// The returned reference stays valid while the program runs, because map entries do not move when
// others are added and nothing is erased here. The cache has no lock, so calls have to come from
// one thread at a time.
const std::vector<SceneryPiece>& MapScenery::PiecesFor(const std::string& backgroundSprite) {
    static std::map<std::string, std::vector<SceneryPiece>> cache;
    static const std::vector<SceneryPiece> none;
    int chapter = 0;
    bool top = false;
    // Names that are no background return the shared empty list and leave no entry in the cache.
    if (!ChapterLayouts::ParseBackground(backgroundSprite, chapter, top)) return none;
    auto it = cache.find(backgroundSprite);
    if (it == cache.end()) it = cache.emplace(backgroundSprite, Compose(chapter, top)).first;
    return it->second;
}

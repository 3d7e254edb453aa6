#include "saga/ChapterTemplates.h"
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "saga/ChapterLayouts.h"
#include "saga/ItemsOnSpline.h"
#include "saga/LevelIconFill.h"
#include "saga/MapDecorations.h"
#include "saga/LevelList.h"
#include "saga/MapScenery.h"
#include "saga/SagaTemplates.h"

namespace {
// The road is a ribbon: equal pieces of band laid end to end along the path, each a little longer
// than its step so the next one covers the joint; pebbles lie on it. A piece is a picture already
// turned to the nearest of kRoadTurns directions over half a circle ("Map/Road/BandNN", NN times
// 180 / kRoadTurns degrees), drawn upright: a plain copy, where a turned one costs many times more.
constexpr float kRoadStep = 0.35f;
constexpr int kRoadTurns = 24;
constexpr float kRoadStoneStep = 0.62f;

}  // namespace

GameObject* ChapterTemplates::LayRoad(Transform* parent, const std::vector<Vector3>& samples, Color bed, Color stoneColor) {
    GameObject* road = GameObject::Create("Road", parent);
    // Points every kRoadStep along the path.
    std::vector<Vector3> at;
    if (!samples.empty()) at.push_back(samples[0]);
    float carried = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        const Vector3 a = samples[i - 1], b = samples[i];
        const float len = Vector3::Distance(a, b);
        float along = kRoadStep - carried;
        for (; along <= len; along += kRoadStep) at.push_back(a + (b - a) * (along / len));
        carried = len - (along - kRoadStep);
    }
    if (samples.size() > 1 && carried > 0.05f) at.push_back(samples.back());
    for (size_t i = 1; i < at.size(); ++i) {
        const Vector3 a = at[i - 1], b = at[i];
        GameObject* piece = GameObject::Create("Bed", road->transform());
        piece->transform()->localPosition = {(a.x + b.x) / 2, (a.y + b.y) / 2, 0.2f};
        float angle = std::atan2(b.y - a.y, b.x - a.x) * Mathf::Rad2Deg;
        angle = std::fmod(angle + 360.0f, 180.0f);
        const int turn = static_cast<int>(std::lround(angle / (180.0f / kRoadTurns))) % kRoadTurns;
        char sprite[24];
        std::snprintf(sprite, sizeof sprite, "Map/Road/Band%02d", turn);
        auto* r = piece->AddComponent<SpriteRenderer>(sprite);
        r->color = bed;
        r->sortingOrder = -80;
    }
    // Pebbles at steady steps, from side to side of the middle by a fixed pattern.
    static const float kAcross[] = {0.28f, -0.3f, 0.05f, -0.12f, 0.33f, -0.26f, 0.16f};
    const int every = std::max(1, static_cast<int>(std::lround(kRoadStoneStep / kRoadStep)));
    for (size_t i = 1, n = 0; i + 1 < at.size(); i += every, ++n) {
        const Vector3 d = at[i + 1] - at[i - 1];
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        if (len <= 0) continue;
        const float across = kAcross[n % std::size(kAcross)];
        GameObject* stone = GameObject::Create("Stone", road->transform());
        stone->transform()->localPosition = {at[i].x - d.y / len * across, at[i].y + d.x / len * across, 0.1f};
        const float size = 0.8f + 0.1f * static_cast<float>(n % 3);
        stone->transform()->localScale = {size, size, 1};
        auto* r = stone->AddComponent<SpriteRenderer>("Map/RoadStone");
        r->color = stoneColor;
        r->sortingOrder = -79;
    }
    return road;
}

GameObject* ChapterTemplates::Build(int chapter) {
    const ChapterLayout& layout = ChapterLayouts::Get(chapter);
    char name[32];
    std::snprintf(name, sizeof name, "Chapter%02d", chapter);
    GameObject* root = GameObject::Create(name);

    LayRoad(root->transform(), ChapterLayouts::PathSamples(chapter), MapScenery::RoadColor(chapter),
            MapScenery::RoadDashColor(chapter));
    MapDecorations::AddTo(root, layout);

    GameObject* points = GameObject::Create("ControlPoints", root->transform());
    for (size_t i = 0; i < layout.controlPoints.size(); ++i) {
        GameObject* p = GameObject::Create("ControlPoint" + std::to_string(i), points->transform());
        p->transform()->localPosition = layout.controlPoints[i];
        p->AddComponent<SpriteRenderer>("Saga/ControlPoint");
    }

    SagaTemplates::BuildChapterLevels(root, points->transform(), layout.levelCount, layout.firstLevel);

    // Camera nodes from the top of the chapter down to its first level ("Node0").
    SagaTemplates::BuildCameraPath(root, layout.controlPoints);
    return root;
}

void ChapterTemplates::Register() {
    for (int c = 0; c < ChapterLayouts::kChapterCount; ++c)
        Templates::Register(ChapterLayouts::TemplatePath(c), [c] { return Build(c); });
}

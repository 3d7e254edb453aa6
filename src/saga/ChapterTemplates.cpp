#include "saga/ChapterTemplates.h"
#include <cmath>
#include <cstdio>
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
constexpr float kRoadStep = 0.45f;
constexpr float kDashStep = 1.1f;

// The road: overlapping round stones make the bed, light dashes run along its middle.
void BuildRoad(GameObject* chapterRoot, int chapter) {
    GameObject* road = GameObject::Create("Road", chapterRoot->transform());
    const auto& samples = ChapterLayouts::PathSamples(chapter);
    const Color bed = MapScenery::RoadColor(chapter);
    const Color dash = MapScenery::RoadDashColor(chapter);
    float sinceBed = kRoadStep, sinceDash = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        Vector3 a = samples[i - 1], b = samples[i];
        float len = Vector3::Distance(a, b);
        if (len <= 0) continue;
        float angle = std::atan2(b.y - a.y, b.x - a.x) * Mathf::Rad2Deg;
        for (float along = 0; along < len;) {
            float toBed = kRoadStep - sinceBed, toDash = kDashStep - sinceDash;
            float step = std::min({toBed, toDash, len - along});
            along += step;
            sinceBed += step;
            sinceDash += step;
            Vector3 p = a + (b - a) * (along / len);
            if (sinceBed >= kRoadStep - 1e-4f) {
                sinceBed = 0;
                GameObject* stone = GameObject::Create("Bed", road->transform());
                stone->transform()->localPosition = {p.x, p.y, 0.2f};
                stone->transform()->localScale = {1.3f, 1.3f, 1};
                auto* r = stone->AddComponent<SpriteRenderer>("Map/Blob");
                r->color = bed;
                r->sortingOrder = -80;
            }
            if (sinceDash >= kDashStep - 1e-4f) {
                sinceDash = 0;
                GameObject* d = GameObject::Create("Dash", road->transform());
                d->transform()->localPosition = {p.x, p.y, 0.1f};
                d->transform()->localScale = {0.5f, 0.18f, 1};
                d->transform()->localEulerAngles = {0, 0, angle};
                auto* r = d->AddComponent<SpriteRenderer>("Map/Pill");
                r->color = dash;
                r->sortingOrder = -79;
            }
        }
    }
}
}  // namespace

GameObject* ChapterTemplates::Build(int chapter) {
    const ChapterLayout& layout = ChapterLayouts::Get(chapter);
    char name[32];
    std::snprintf(name, sizeof name, "Chapter%02d", chapter);
    GameObject* root = GameObject::Create(name);

    BuildRoad(root, chapter);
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

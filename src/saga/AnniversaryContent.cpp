/*
 * Builds the anniversary map in code. Register stores BuildChapter under kChapterTemplate, and
 * BuildMap puts that same name into its Levels list, so map and chapter are joined by the key and
 * not by a pointer. BuildChapter lays out decorations, control points, road, levels and camera
 * path from the constant tables below, while BuildMap creates the logic object with the map, the
 * levels and the screen that uses them.
 */
#include "saga/AnniversaryContent.h"
#include <iterator>
#include <vector>
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "saga/AnniversarySagaScreen.h"
#include "saga/ChapterTemplates.h"
#include "saga/ItemsOnSpline.h"
#include "saga/LevelIconFill.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/MapBackdrop.h"
#include "saga/MapWipe.h"
#include "saga/SagaMap.h"
#include "saga/SagaTemplates.h"
#include "ui/dialogs/AnniversaryMenu.h"

namespace {
// Keeps a second call to Register from registering the templates again.
bool g_anniversaryContentRegistered = false;

// The road from the bottom of the map to its top, through the five levels.
const Vector3 kControlPoints[] = {{-3.5f, -10, 0}, {3, -5.5f, 0}, {-3, -0.5f, 0}, {3, 4.5f, 0}, {-2.5f, 9.5f, 0}};

struct Decoration {
    const char* sprite;
    Vector3 position;
    float scale;
};
// Each entry has a z of 0.3, while the control points lie at 0; positions are local to the
// Decorations object.
const Decoration kDecorations[] = {
    {"Anniversary/Balloon", {-7, -7, 0.3f}, 1.2f},  {"Anniversary/Balloon", {7, -2, 0.3f}, 1.0f},
    {"Anniversary/Balloon", {-7.5f, 3, 0.3f}, 1.1f}, {"Anniversary/Balloon", {6.5f, 8.5f, 0.3f}, 1.3f},
    {"Anniversary/Cake", {6, -9, 0.3f}, 1.4f},      {"Anniversary/Cake", {-6.5f, 11, 0.3f}, 1.2f},
    {"Anniversary/Confetti", {0, -13, 0.3f}, 1.5f}, {"Anniversary/Confetti", {5, 13, 0.3f}, 1.5f},
    {"Anniversary/Confetti", {-5, 6.5f, 0.3f}, 1.0f}, {"Anniversary/Confetti", {7.5f, 0.5f, 0.3f}, 1.0f},
};

}  // namespace

GameObject* AnniversaryContent::BuildChapter() {
    GameObject* root = GameObject::Create("Anniversary");
    GameObject* deco = GameObject::Create("Decorations", root->transform());
    // Each decoration is scaled evenly in x and y with z left at 1, and all share the sorting
    // order -70, so nothing here ranks one above another.
    for (const Decoration& d : kDecorations) {
        GameObject* g = GameObject::Create("Decoration", deco->transform());
        g->transform()->localPosition = d.position;
        g->transform()->localScale = {d.scale, d.scale, 1};
        g->AddComponent<SpriteRenderer>(d.sprite)->sortingOrder = -70;
    }

    GameObject* points = GameObject::Create("ControlPoints", root->transform());
    // Numbers the objects in table order, from ControlPoint0 at the bottom of the map to
    // ControlPoint4 at the top.
    int n = 0;
    for (const Vector3& p : kControlPoints) {
        GameObject* c = GameObject::Create("ControlPoint" + std::to_string(n++), points->transform());
        c->transform()->localPosition = p;
        c->AddComponent<SpriteRenderer>("Saga/ControlPoint");
    }
    // The road runs straight from one control point to the next.
    ChapterTemplates::LayRoad(root->transform(), std::vector<Vector3>(std::begin(kControlPoints), std::end(kControlPoints)),
                              Color(0.984f, 0.902f, 0.659f, 1), Color(1, 0.973f, 0.886f, 1));

    // Has to come after the loop above, since it is given the parent of the control points and
    // they must already hang there.
    SagaTemplates::BuildChapterLevels(root, points->transform(), kLevels, 1);
    // Uses the same table as the road and the markers, so moving one entry of kControlPoints
    // shifts all three together.
    SagaTemplates::BuildCameraPath(root, std::vector<Vector3>(std::begin(kControlPoints), std::end(kControlPoints)));
    return root;
}

GameObject* AnniversaryContent::BuildMap() {
    GameObject* logic = GameObject::Create(AnniversarySagaScreen::kLogicObject);
    SagaMap* map = SagaTemplates::BuildChapterMap(logic, "AnniversarySagaMap");
    GameObject* levelsObject = GameObject::Create("Levels", map->transform());
    auto* levels = levelsObject->AddComponent<Levels>();
    levels->ChapterList.push_back(kChapterTemplate);
    // The order matters to code that reads this list by index: the top background is entry 0 and
    // the bottom one entry 1, beside a single chapter.
    levels->ChapterBackground.push_back(kTopBackground);
    levels->ChapterBackground.push_back(kBottomBackground);

    auto* screen = logic->AddComponent<AnniversarySagaScreen>();
    // The screen gets plain references to objects built just above under the same logic object, so
    // the map and its levels have to exist first.
    screen->levels = levels;
    screen->sagaMap = map;
    return logic;
}

void AnniversaryContent::Register() {
    if (g_anniversaryContentRegistered) return;
    g_anniversaryContentRegistered = true;
    // Hands over a function instead of a finished object, so each run of it builds a fresh
    // chapter.
    Templates::Register(kChapterTemplate, [] { return BuildChapter(); });
    RegisterAnniversaryTemplates();
}

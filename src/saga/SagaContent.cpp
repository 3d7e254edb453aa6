#include "saga/SagaContent.h"
#include "app/startup/GlobalVars.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "saga/AnniversaryContent.h"
#include "engine/render/TextMesh.h"
#include "board/tutorial/TutorialMask.h"
#include "board/tutorial/TutorialTemplates.h"
#include "saga/ChapterLayouts.h"
#include "saga/ChapterTemplates.h"
#include "saga/EndlessContent.h"
#include "saga/Levels.h"
#include "saga/MapBackdrop.h"
#include "saga/MapDecorations.h"
#include "saga/MapScenery.h"
#include "saga/MapWipe.h"
#include "saga/SagaMap.h"
#include "saga/SagaScreen.h"
#include "saga/SagaTemplates.h"
#include "saga/TilingDemo.h"
#include "ui/windows/UIWindowBase.h"

namespace {
bool g_sagaContentRegistered = false;
constexpr int kTutorialDimOrder = -1;
// Over the windows: the tutorial's texts explain the store while it is open.
constexpr int kTutorialTextOrder = 50;
// The companion arrow's picture, to the right of its level: half an icon and half the arrow.
constexpr float kTsyArrowSide = 0.95f + 0.55f;

}  // namespace

GameObject* SagaContent::BuildMap() {
    GameObject* logic = GameObject::Create("SagaScreenLogic");
    SagaMap* map = SagaTemplates::BuildChapterMap(logic, "SagaMap");
    GameObject* mapObject = map->gameObject();
    GameObject* levelsObject = GameObject::Create("Levels", mapObject->transform());
    auto* levels = levelsObject->AddComponent<Levels>();
    for (int c = 0; c < ChapterLayouts::kChapterCount; ++c) {
        levels->ChapterList.push_back(ChapterLayouts::TemplatePath(c));
        levels->ChapterBackground.push_back(ChapterLayouts::BackgroundSprite(c, true));
        levels->ChapterBackground.push_back(ChapterLayouts::BackgroundSprite(c, false));
    }

    // The arrow stands where its level is; its picture points at the icon from beside it, so the
    // level's number stays in sight (the avatar stands above the icon).
    GameObject* arrow = GameObject::Create("TSYArrow", mapObject->transform());
    GameObject* pointer = GameObject::Create("Pointer", arrow->transform());
    pointer->transform()->localPosition = {kTsyArrowSide, 0, 0};
    pointer->transform()->localEulerAngles = {0, 0, 90};
    pointer->AddComponent<SpriteRenderer>("Saga/TSYArrow")->sortingOrder = -7;
    arrow->SetActive(false);
    map->TSYArrow = arrow;

    // The dim of the fairy-dust tutorial, over the map and under the button bar.
    if (GameObject* maskObject = Templates::Exists(TutorialTemplates::kMask)
                                     ? Instantiate(TutorialTemplates::kMask, logic->transform())
                                     : nullptr) {
        maskObject->transform()->localPosition = {0, 0, -2};
        auto* mask = maskObject->GetComponent<TutorialMask>();
        // Just above the map's own pictures, below every window.
        if (GameObject* dim = mask ? mask->dimMask.get() : nullptr)
            if (auto* r = dim->GetComponent<SpriteRenderer>()) r->sortingOrder = kTutorialDimOrder;
        map->tutorialMask = mask;
        maskObject->SetActive(false);
    }

    auto* screen = logic->AddComponent<SagaScreen>();
    screen->levels = levels;
    screen->sagaMap = map;

    GameObject* textObject = GameObject::Create("TutorialText", logic->transform());
    // Above the store window, in front of it and of the map: the texts explain the store
    // while it is open.
    textObject->transform()->localPosition = {0, kCameraSize * 0.72f, -80};
    UIWindowBase::DrawAsWindow(textObject);
    auto* text = textObject->AddComponent<TextMesh>();
    text->font = "DejaVuSans-Bold";
    text->fontSize = 40;
    text->characterSize = 0.4f / (text->fontSize * 0.1f);
    text->color = Color(1, 0.98f, 0.92f, 1);
    text->anchor = TextAnchor::MiddleCenter;
    text->alignment = TextAlignment::Center;
    text->sortingOrder = kTutorialTextOrder;
    textObject->SetActive(false);
    screen->tutorial_text = text;
    return logic;
}

void SagaContent::BuildScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, -10};
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = MapScenery::GroundColor(0);
    BuildMap();
    AnniversaryContent::BuildMap();
}

void SagaContent::Register() {
    if (g_sagaContentRegistered) return;
    g_sagaContentRegistered = true;
    SagaTemplates::RegisterTemplates();
    ChapterTemplates::Register();
    SceneManager::Register(GlobalVars::SAGA_SCENE, [] { BuildScene(); });
    EndlessContent::Register();
    AnniversaryContent::Register();
    RegisterTilingDemo();
}

void RegisterSagaContent() { SagaContent::Register(); }

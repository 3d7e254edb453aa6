#include "saga/EndlessContent.h"
#include "app/startup/GlobalVars.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "saga/AnniversaryContent.h"
#include "saga/EndlessLevel.h"
#include "saga/EndlessSagaMap.h"
#include "saga/EndlessSagaScreen.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/SagaContent.h"
#include "saga/SagaTemplates.h"

namespace {
constexpr Color B(int r, int g, int b, int a = 255) { return Color::FromBytes(r, g, b, a); }

void Piece(const char* name, SpriteShape shape, Color fill, Color outline, Vector2 size, bool sheen = true) {
    SpriteDesc d;
    d.shape = shape;
    d.fill = fill;
    d.outline = outline;
    d.size = size;
    d.sheen = sheen;
    d.cornerRadius = 0.5f;
    SpriteLibrary::Register(std::string("EndlessSaga/") + name, d);
}

void RegisterEndlessSprites() {
    // Ground bands the road climbs through: meadow, autumn, snow, dusk.
    const Color grounds[] = {B(132, 204, 86), B(214, 184, 98), B(226, 238, 248), B(122, 128, 198)};
    for (int i = 0; i < 4; ++i)
        Piece(("Ground" + std::to_string(i)).c_str(), SpriteShape::Rect, grounds[i], Color::clear(), {1, 1}, false);
    Piece("Road", SpriteShape::RoundedRect, B(246, 230, 176), B(200, 170, 120), {1, 1}, false);
    Piece("Tree", SpriteShape::Circle, B(62, 150, 62), B(40, 100, 40), {1.4f, 1.4f});
    Piece("Bush", SpriteShape::Circle, B(96, 182, 70), B(60, 130, 50), {0.9f, 0.8f});
    Piece("Flower", SpriteShape::Star, B(255, 120, 170), B(200, 70, 120), {0.6f, 0.6f});
    Piece("Rock", SpriteShape::Hexagon, B(175, 175, 165), B(120, 120, 112), {0.8f, 0.7f});
    Piece("Pond", SpriteShape::Circle, B(80, 170, 235), B(50, 120, 190), {2.2f, 1.4f});
}
}  // namespace

GameObject* EndlessContent::BuildScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, -10};
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = SagaContent::kCameraSize;
    camera->backgroundColor = Color::FromBytes(132, 204, 86);

    GameObject* logic = GameObject::Create("EndlessSagaScreenLogic");
    GameObject* mapObject = GameObject::Create("EndlessSagaMap", logic->transform());
    auto* map = mapObject->AddComponent<EndlessSagaMap>();
    GameObject* background = GameObject::Create("Background", mapObject->transform());
    GameObject* holder = GameObject::Create("Levels", mapObject->transform());
    auto* levels = holder->AddComponent<Levels>();
    GameObject* chapterLevels = GameObject::Create("ChapterLevels", holder->transform());
    auto* list = chapterLevels->AddComponent<LevelList>();
    list->progressAvatarPrefab = SagaTemplates::kProgressAvatar;
    list->unlockParticlePrefab = SagaTemplates::kUnlockBurst;
    list->levelIcon = SagaTemplates::kIconOpen;
    list->lockedLevelIcon = SagaTemplates::kIconLocked;
    list->currentlevelIcon = SagaTemplates::kIconCurrent;
    list->starIcons = {"", SagaTemplates::StarSprite(1), SagaTemplates::StarSprite(2), SagaTemplates::StarSprite(3)};

    auto* screen = logic->AddComponent<EndlessSagaScreen>();
    screen->levels = levels;
    screen->endlessSagaMap = map;
    screen->_levelsRoot = chapterLevels->transform();
    screen->_backgroundRoot = background->transform();
    AnniversaryContent::BuildMap();
    return logic;
}

void EndlessContent::Register() {
    RegisterEndlessSprites();
    EndlessLevel::RegisterTemplate();
    SceneManager::Register(GlobalVars::ENDLESS_SCENE, [] { BuildScene(); });
}

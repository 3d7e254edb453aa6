/*
 * Builds the endless map's scene in code and registers it by name with the scene manager.
 * BuildScene creates the camera, then the map with its background and level roots, and last the
 * screen, which is handed references to those objects. The roots start empty;
 * EndlessSagaScreen::Start has the map fill them.
 */
#include "saga/EndlessContent.h"
#include "app/startup/GlobalVars.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "saga/AnniversaryContent.h"
#include "saga/EndlessLevel.h"
#include "saga/EndlessSagaMap.h"
#include "saga/EndlessSagaScreen.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/SagaContent.h"
#include "saga/SagaTemplates.h"

GameObject* EndlessContent::BuildScene() {
    // The camera is made before the map, whose Awake measures the view through Camera::main and
    // takes 5 as the size when there is none.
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
    // Slot n holds StarSprite(n), so the filler in slot 0 keeps the others aligned.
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
    // EndlessSagaMap::Build makes its markers from this template, so it has to be registered
    // before the scene runs.
    EndlessLevel::RegisterTemplate();
    SceneManager::Register(GlobalVars::ENDLESS_SCENE, [] { BuildScene(); });
}

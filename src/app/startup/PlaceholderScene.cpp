/*
 * Builds minimal scenes from a camera, a controller and a label showing the scene's name. The
 * controller uncovers the screen when it starts and updates input late in each frame.
 */
#include "app/startup/PlaceholderScene.h"
#include "app/input/UIInputManager.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/IntroScene.h"
#include "app/startup/MainController.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/TextMesh.h"

void PlaceholderScene::Start() { MainController::RemoveLoadingOverlay(nullptr, 0); }

void PlaceholderScene::LateUpdate() { UIInputManager::UpdateInput(); }

void RegisterPlaceholderScenes() {
    for (const std::string& name : {GlobalVars::SAGA_SCENE, GlobalVars::GAME_SCENE}) {
        // Captured by value, since the builder runs after the loop's list is gone.
        SceneManager::Register(name, [name] {
            CreateMainCamera();
            GameObject::Create("SceneController")->AddComponent<PlaceholderScene>();
            auto* label = GameObject::Create("SceneName")->AddComponent<TextMesh>();
            label->text = name;
            label->characterSize = 0.4f;
            label->color = Color(1, 1, 1, 0.6f);
        });
    }
}

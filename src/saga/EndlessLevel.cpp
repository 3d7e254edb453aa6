/*
 * Sets the number and caption of one map marker, and registers the template from which
 * EndlessSagaMap::Build makes the markers.
 */
#include "saga/EndlessLevel.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/TextMesh.h"
#include "saga/LevelIcon.h"
#include "saga/SagaTemplates.h"

void EndlessLevel::SetLevelIconText(int text) {
    if (LevelIcon* icon = _levelIcon.get()) icon->levelNum = text;
}

void EndlessLevel::SetText(const std::string& text) {
    if (TextMesh* t = _text.get()) t->text = text;
}

void EndlessLevel::RegisterTemplate() {
    Templates::Register(TEMPLATE, [] {
        GameObject* root = SagaTemplates::BuildLevelIcon(nullptr);
        root->name = TEMPLATE;
        auto* marker = root->AddComponent<EndlessLevel>();
        marker->_levelIcon = root->GetComponent<LevelIcon>();
        // Without a "levelText" child _text stays empty and SetText has no effect.
        if (GameObject* caption = root->FindChild("levelText")) marker->_text = caption->GetComponent<TextMesh>();
        return root;
    });
}

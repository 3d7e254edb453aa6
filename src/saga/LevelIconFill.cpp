/*
 * Gives each placed element its number: the caption shows the normalized level number, while the
 * icon keeps the index as it was passed.
 */
#include "saga/LevelIconFill.h"
#include <string>
#include "app/player/UserData.h"
#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"
#include "saga/LevelIcon.h"

void LevelIconFill::OnFillElement(GameObject* obj, int index) {
    if (TextMesh* text = obj->GetComponentInChildren<TextMesh>(true))
        text->text = std::to_string(UserData::NormalizeLevelNumber(index));
    if (LevelIcon* icon = obj->GetComponentInChildren<LevelIcon>(true)) icon->levelNum = index;
}

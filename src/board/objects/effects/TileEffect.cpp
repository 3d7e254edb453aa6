/*
 * Shows or hides an effect through its renderers, leaving the object's active state alone.
 */
#include "board/objects/effects/TileEffect.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"

void TileEffect::SetVisible(bool vis) {
    if (GameObject* go = gameObject())
        for (Renderer* r : go->GetComponentsInChildren<Renderer>(true)) r->SetEnabled(vis);
}

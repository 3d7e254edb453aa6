/*
 * Deactivates every listed object on request, skipping empty references.
 */
#include "ui/widgets/GameObjDisabler.h"
#include "engine/GameObject.h"

void GameObjDisabler::Exec() {
    for (auto& o : objectsToDisable)
        if (o) o->SetActive(false);
}

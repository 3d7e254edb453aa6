/*
 * Activates every listed object on request, skipping empty references.
 */
#include "ui/widgets/GameObjEnabler.h"
#include "engine/GameObject.h"

void GameObjEnabler::Exec() {
    for (auto& o : objectsToEnable)
        if (o) o->SetActive(true);
}

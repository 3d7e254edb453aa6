#pragma once
#include <vector>
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;

// Deactivates a list of objects when an animation event or a control calls Exec.
class GameObjDisabler : public Behaviour {
public:
    std::vector<Ref<GameObject>> objectsToDisable;

    void Exec();
};

#pragma once
#include <vector>
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;

// Activates a list of objects when an animation event or a control calls Exec.
class GameObjEnabler : public Behaviour {
public:
    std::vector<Ref<GameObject>> objectsToEnable;

    void Exec();
};

#pragma once
#include <vector>
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;

// Shows its objects only while the screen is wider than high.
class PortraitDeactivator : public Behaviour {
public:
    std::vector<Ref<GameObject>> hideObj;

    PortraitDeactivator() = default;
    PortraitDeactivator(const PortraitDeactivator& o) : Behaviour(o), hideObj(o.hideObj) {}
    COMPONENT_CLONE(PortraitDeactivator)

    void Awake() override;
    void OnDestroy() override;
    void Apply(int width, int height);

private:
    int subscription_ = 0;
};

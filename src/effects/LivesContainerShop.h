#pragma once
#include <string>
#include "engine/Component.h"
#include "engine/Object.h"

class TextMesh;

// A heart badge with the lives count and, below the maximum, the time to the next life.
class LivesContainerShop : public Behaviour {
public:
    Ref<TextMesh> livesText;
    Ref<TextMesh> timerText;

    LivesContainerShop() = default;
    LivesContainerShop(const LivesContainerShop&) = default;
    COMPONENT_CLONE(LivesContainerShop)

    void Start() override;
    void Update() override;

    // Seconds as minutes ":" seconds, each below ten with a leading zero (1445 -> "24:05").
    static std::string FormatTime(int seconds);
};

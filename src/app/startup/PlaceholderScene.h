#pragma once
#include <string>
#include "engine/Component.h"

// Controller of a scene whose content is still to come: once the scene has started it takes
// the loading overlay down, so a scene change can be followed end to end.
class PlaceholderScene : public Behaviour {
public:
    void Start() override;
    void LateUpdate() override;
};

// Registers "saga" and "mixedScene" as placeholder scenes (until their content replaces them).
void RegisterPlaceholderScenes();

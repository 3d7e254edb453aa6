#pragma once
#include <string>
#include "engine/Component.h"
#include "engine/Object.h"

class LevelIcon;
class TextMesh;

// One marker of the endless map: its level icon and its caption, set from the map data.
class EndlessLevel : public Behaviour {
public:
    static inline const std::string TEMPLATE = "EndlessLevel";

    Ref<LevelIcon> _levelIcon;
    Ref<TextMesh> _text;

    EndlessLevel() = default;
    EndlessLevel(const EndlessLevel& other) = default;
    COMPONENT_CLONE(EndlessLevel)

    void SetLevelIconText(int text);
    void SetText(const std::string& text);

    // The marker template: a level icon with this behaviour on its root.
    static void RegisterTemplate();
};

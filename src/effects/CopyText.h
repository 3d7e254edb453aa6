#pragma once
#include <optional>
#include <string>
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;

// Keeps its text a dimmed copy of another object's text (a shadow or an echo).
class CopyText : public Behaviour {
public:
    Ref<GameObject> copyFrom;
    bool disableRichText = false;
    std::optional<std::string> myText;   // the last copied text; none before the first copy

    CopyText() = default;
    CopyText(const CopyText&) = default;
    COMPONENT_CLONE(CopyText)

    void Start() override;
    void Update() override;

    // Drops the first colour tag and the first closing colour tag.
    static std::string removeRichText(const std::string& text);
};

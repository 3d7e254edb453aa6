#pragma once
#include <string>
#include "ui/windows/UIWindow.h"

class GameObject;
class TextMesh;

// The level-end banner: shown when a level is lost, and when one is won with moves left
// before the bonus phase.
class UIGlimriseMessage : public UIWindow {
public:
    Ref<TextMesh> messageText;
    float duration = 2;
    Ref<GameObject> evolution;

    void Start() override;
    void SetText(const std::string& text);
};

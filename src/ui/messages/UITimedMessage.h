#pragma once
#include <string>
#include "ui/windows/UIWindow.h"

class GameObject;
class TextMesh;

// A self-closing notice: purchase results, missing fairy dust, hints, power-up descriptions.
// It is a window without buttons, so while it shows, the window beneath it does not react.
class UITimedMessage : public UIWindow {
public:
    Ref<TextMesh> messageText;
    float duration = 2;              // seconds shown after the fade-in
    Ref<GameObject> evolution;       // ornament shown when no holiday is active

    void Start() override;
    void SetText(const std::string& text);
};

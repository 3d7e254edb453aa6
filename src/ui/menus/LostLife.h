#pragma once
#include <functional>
#include "ui/windows/UIWindow.h"

class TextMesh;

// A self-closing "life lost" notice.
class LostLife : public UIWindow {
public:
    Ref<TextMesh> messageText;
    float duration = 0;

    // Opens the notice; a duration above 0 replaces the template's.
    static LostLife* ShowLostLife(std::function<void()> action, float duration);

    void Start() override;
};

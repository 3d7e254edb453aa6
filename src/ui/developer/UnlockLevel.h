#pragma once
#include <array>
#include <cstdint>
#include "ui/windows/UIInteractiveWindow.h"

class TextMesh;
class UITextButton;

// A testers' number pad: unlocks every level of the active stage up to the typed number,
// marking those passed over as won with three stars.
class UnlockLevel : public UIInteractiveWindow {
public:
    std::array<Ref<UITextButton>, 10> digitButtons;
    Ref<TextMesh> levelText;
    int32_t level = 0;

    void Start() override;
    void EnterNumber(int number);
    void UnlockLevels();
};

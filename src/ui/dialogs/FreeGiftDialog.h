#pragma once
#include <string>
#include "ui/ActionList.h"
#include "ui/windows/UIInteractiveWindow.h"

class TextMesh;
class UITextButton;

// The one-time gift panels of the map. They grant nothing themselves: the opener grants in
// the close action, which also runs when the panel is dismissed with the back key.
class FreeGiftDialog : public UIInteractiveWindow {
public:
    Ref<UITextButton> confirmButton;
    Ref<TextMesh> levelText;
    Ref<TextMesh> sureText;

    void Start() override;

    // The openers; true when the panel opened (its action then runs when it closes).
    static bool ShowFreePowerupMessage(ActionList::Fn action);
    static bool ShowFreeDustMessage(ActionList::Fn action);
    static bool ShowFreeThirdPanel(ActionList::Fn action);
};

class FreePowerupsDialog : public FreeGiftDialog {};
class FreeDustDialog : public FreeGiftDialog {};
class FreeThirdDialog : public FreeGiftDialog {};

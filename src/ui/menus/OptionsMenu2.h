#pragma once
#include "ui/menus/OptionsMenu.h"

// The map screens' options: adds Home, back to the title scene.
class OptionsMenu2 : public OptionsMenu {
public:
    Ref<UITextButton> buttonHome;

    void Start() override;
    void onButtonHome();
};

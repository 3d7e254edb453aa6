#pragma once
#include "ui/buttons/UIButton.h"

// The endless map's button: it never tints and is never cancelled by scrolling.
class EndlessButton : public UIButton {
public:
    void SetSpriteColor(const std::string& sprite, const Color& color) override;
    void Update() override {}
};

#pragma once
#include "ui/buttons/UIButton.h"

// A sale offer's button: it never tints and is never cancelled by scrolling.
class SaleButton : public UIButton {
public:
    void SetSpriteColor(const std::string& sprite, const Color& color) override;
    void Update() override {}
};

#pragma once
#include <string>
#include "engine/render/UIGraphic.h"

// A flat interface picture: a sprite stretched over the element's rectangle (or a plain
// quad of its colour when no sprite is set).
class UIImage : public UIGraphic {
public:
    std::string sprite;
    bool preserveAspect = false;

    UIImage() = default;
    explicit UIImage(std::string spriteName) : sprite(std::move(spriteName)) {}
    COMPONENT_CLONE(UIImage)

    Vector2 LocalSize() const override;
    void CollectLocal(std::vector<DrawItem>& out) const override;
};

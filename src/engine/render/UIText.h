#pragma once
#include <string>
#include "engine/render/TextLayout.h"
#include "engine/render/UIGraphic.h"

// Flat interface text; fontSize is the em size in canvas units.
class UIText : public UIGraphic {
public:
    std::string text;
    std::string font = TextLayout::kDefaultFont;
    float fontSize = 24;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::MiddleCenter;   // where the text sits in the rectangle

    UIText() = default;
    COMPONENT_CLONE(UIText)

    // The measured text in canvas units.
    Vector2 PreferredSize() const;
    Vector2 LocalSize() const override;
    void CollectLocal(std::vector<DrawItem>& out) const override;
};

#pragma once
#include <string>
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

// Text drawn in world space. Its em height in world units is
// characterSize x (fontSize, or 16 when 0) x 0.1, times the object's scale.
class TextMesh : public Renderer {
public:
    std::string text;
    std::string font = TextLayout::kDefaultFont;   // a DejaVu face name ("DejaVuSans-Bold")
    int fontSize = 0;
    float characterSize = 1;
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    Color color = Color::white();
    // The widest the text may be, in the object's own units (0: no limit). A longer text is
    // drawn at a smaller size so that it keeps within, rather than running out of its box.
    float maxWidth = 0;

    TextMesh() = default;
    COMPONENT_CLONE(TextMesh)

    // Em height in world units at scale 1, shrunk to keep within maxWidth.
    float EmWorldSize() const;
    // The em without that shrinking.
    float NaturalEmWorldSize() const;
    // Size of the measured text in world units, scale applied.
    Vector2 WorldSize() const;
    Bounds bounds() const override;
    void CollectDraw(const DrawContext& ctx, std::vector<DrawItem>& out) const override;
};

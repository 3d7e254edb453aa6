/*
 * Places a measured text inside its element's rectangle and emits it as one draw item. Without a
 * UIRect the text's own size serves as the box, centred on the object.
 */
#include "engine/render/UIText.h"
#include <cmath>
#include "engine/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/UIRect.h"

Vector2 UIText::PreferredSize() const { return TextLayout::Measure(font, fontSize, text, lineSpacing); }

Vector2 UIText::LocalSize() const {
    if (auto* r = GetComponent<UIRect>()) return r->size;
    return PreferredSize();
}

void UIText::CollectLocal(std::vector<DrawItem>& out) const {
    if (text.empty()) return;
    Vector3 pos = transform()->position();
    Vector3 s = transform()->lossyScale();
    Vector2 box = LocalSize();
    Vector2 rectMin = -box / 2;
    if (auto* r = GetComponent<UIRect>()) { Rect rc = r->rect(); rectMin = {rc.x, rc.y}; }
    // The text's own box placed inside the rectangle by the alignment.
    Vector2 textSize = PreferredSize();
    int i = static_cast<int>(alignment), col = i % 3, row = i / 3;
    // In a box 100 wide starting at -50, a text 40 wide starts at -50, -20 or 10 for left, centre
    // and right. A text wider than the box runs over its edges.
    float x = col == 0 ? rectMin.x : col == 1 ? rectMin.x + (box.x - textSize.x) / 2 : rectMin.x + box.x - textSize.x;
    // y grows upwards, so the lower row starts at the rectangle's minimum.
    float y = row == 2 ? rectMin.y : row == 1 ? rectMin.y + (box.y - textSize.y) / 2 : rectMin.y + box.y - textSize.y;
    DrawItem d;
    d.kind = DrawKind::UIText;
    d.source = Ref<Component>(const_cast<UIText*>(this));
    d.objectName = gameObject()->name;
    d.text = text;
    d.font = font;
    d.fontPixels = fontSize * std::fabs(s.y);
    d.alignment = col == 0 ? TextAlignment::Left : col == 1 ? TextAlignment::Center : TextAlignment::Right;
    d.anchor = alignment;
    d.color = FinalColor();
    if (material && material->HasProperty("_OutlineColor")) d.outlineColor = material->GetColor("_OutlineColor");
    // x and y are the text's lower-left corner in local units; half its size leads to the middle,
    // and the scale applies after that.
    d.center = {pos.x + (x + textSize.x / 2) * s.x, pos.y + (y + textSize.y / 2) * s.y};
    d.size = {textSize.x * std::fabs(s.x), textSize.y * std::fabs(s.y)};
    d.rotation = transform()->worldRotationZ();
    d.z = pos.z;
    out.push_back(std::move(d));
}

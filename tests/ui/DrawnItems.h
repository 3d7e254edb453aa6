#pragma once
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextLayout.h"

// What the last frame drew below one object, read from the draw list: texts with their
// measured boxes and pictures with theirs, in screen pixels. Only what shows (alpha above a
// trace) counts.
namespace drawn {

struct Box {
    std::string text;     // the text, or the sprite's name
    std::string object;
    float left = 0, bottom = 0, right = 0, top = 0;
    int order = 0;        // sorting order: the higher one is drawn over the other
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    bool Inside(const Box& o) const { return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top; }
};

inline bool Under(const DrawItem& d, const GameObject* root) {
    Component* c = d.source.get();
    return c && root && c->transform()->IsChildOf(root->transform());
}

inline Box BoxOf(const DrawItem& d) {
    Vector2 size = d.size;
    if (d.kind == DrawKind::Text) size = TextLayout::Measure(d.font, d.fontPixels, d.text);
    Box b;
    b.text = d.kind == DrawKind::Text ? d.text : d.sprite;
    b.object = d.objectName;
    b.left = d.center.x - size.x / 2;
    b.right = d.center.x + size.x / 2;
    b.bottom = d.center.y - size.y / 2;
    b.top = d.center.y + size.y / 2;
    b.order = d.sortingOrder;
    return b;
}

// The texts drawn below root (and not below `except`, when given); a label's drop shadow
// ("TextShadow...") is part of its label and not listed.
inline std::vector<Box> Texts(const GameObject* root, const GameObject* except = nullptr) {
    std::vector<Box> out;
    for (const DrawItem& d : Graphics::LastDrawList())
        if (d.kind == DrawKind::Text && d.color.a > 0.02f && Under(d, root) && !(except && Under(d, except)) &&
            d.objectName.rfind("TextShadow", 0) != 0)
            out.push_back(BoxOf(d));
    return out;
}

// The pictures drawn for the object named `name` below root.
inline std::vector<Box> Sprites(const GameObject* root, const std::string& name) {
    std::vector<Box> out;
    for (const DrawItem& d : Graphics::LastDrawList())
        if (d.kind == DrawKind::Sprite && d.color.a > 0.02f && d.objectName == name && Under(d, root)) out.push_back(BoxOf(d));
    return out;
}

// The box round all of them (boxes must not be empty).
inline Box Union(const std::vector<Box>& boxes) {
    Box u = boxes.front();
    for (const Box& b : boxes) {
        u.left = std::min(u.left, b.left);
        u.right = std::max(u.right, b.right);
        u.bottom = std::min(u.bottom, b.bottom);
        u.top = std::max(u.top, b.top);
    }
    return u;
}

inline bool Has(const std::vector<Box>& boxes, const std::string& text) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.text == text; });
}

inline std::string Describe(const std::vector<Box>& boxes) {
    std::string s;
    for (const Box& b : boxes)
        s += "[" + b.object + " '" + b.text + "' " + std::to_string(b.left) + "," + std::to_string(b.bottom) + " .. " +
             std::to_string(b.right) + "," + std::to_string(b.top) + "] ";
    return s;
}

inline std::string Describe(std::initializer_list<Box> boxes) { return Describe(std::vector<Box>(boxes)); }

}  // namespace drawn

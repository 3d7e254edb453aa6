/*
 * Sorts a component into a kind by its run-time type, and lets Get, Set and Collect act on that
 * kind. A new tinted class that is not an IColorable therefore needs an entry in the enum, in
 * KindOf and in both switches. Nothing is kept between calls.
 */
#include "engine/tween/Tint.h"
#include "engine/GameObject.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIGraphic.h"
#include "engine/tween/IColorable.h"

namespace {
enum class Kind { None, Sprite, Text, Graphic, Group, Other };

// The order decides: a component of one of the four engine classes is handled through its own
// field even if it also implements IColorable. A null pointer fails each cast and ends as None, so
// Get and Set answer false for it.
Kind KindOf(const Component* c) {
    if (dynamic_cast<const SpriteRenderer*>(c)) return Kind::Sprite;
    if (dynamic_cast<const TextMesh*>(c)) return Kind::Text;
    if (dynamic_cast<const UIGraphic*>(c)) return Kind::Graphic;
    if (dynamic_cast<const CanvasGroup*>(c)) return Kind::Group;
    if (dynamic_cast<const IColorable*>(c)) return Kind::Other;
    return Kind::None;
}
}  // namespace

std::vector<Tint::Part> Tint::Collect(GameObject* root, bool includeInactive) {
    std::vector<Part> out;
    if (!root) return out;
    for (Component* c : root->GetComponentsInChildren<Component>(includeInactive)) {
        Kind k = KindOf(c);
        if (k != Kind::None) out.push_back({c, k == Kind::Group});
    }
    return out;
}

bool Tint::Get(const Component* c, Color& out) {
    switch (KindOf(c)) {
        case Kind::Sprite: out = static_cast<const SpriteRenderer*>(c)->color; return true;
        case Kind::Text: out = static_cast<const TextMesh*>(c)->color; return true;
        case Kind::Graphic: out = static_cast<const UIGraphic*>(c)->color; return true;
        case Kind::Group: out = Color::white().WithAlpha(static_cast<const CanvasGroup*>(c)->alpha); return true;
        // IColorable is not derived from Component, so it takes a dynamic_cast to cross from one
        // to the other.
        case Kind::Other: out = dynamic_cast<const IColorable*>(c)->GetColor(); return true;
        case Kind::None: break;
    }
    return false;
}

bool Tint::Set(Component* c, const Color& value) {
    switch (KindOf(c)) {
        case Kind::Sprite: static_cast<SpriteRenderer*>(c)->color = value; return true;
        case Kind::Text: static_cast<TextMesh*>(c)->color = value; return true;
        case Kind::Graphic: static_cast<UIGraphic*>(c)->color = value; return true;
        case Kind::Group: static_cast<CanvasGroup*>(c)->alpha = value.a; return true;
        case Kind::Other: dynamic_cast<IColorable*>(c)->SetColor(value); return true;
        case Kind::None: break;
    }
    return false;
}

bool Tint::SetAlpha(Component* c, float alpha) {
    // For a canvas group the colour read is white, and Set then writes back only its alpha.
    Color now;
    if (!Get(c, now)) return false;
    return Set(c, now.WithAlpha(alpha));
}

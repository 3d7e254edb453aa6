#pragma once
#include <vector>
#include "engine/Math.h"

class Component;
class GameObject;

// Reads and writes the tint of the components that carry one: sprites, 3D texts and
// interface graphics (their colour), canvas groups (opacity only) and anything that
// implements IColorable.
namespace Tint {
struct Part {
    Component* component = nullptr;
    bool alphaOnly = false;   // canvas groups: only the alpha of a colour is used
};

// Every tinted component of the object's tree, in tree order (inactive parts included
// when asked).
std::vector<Part> Collect(GameObject* root, bool includeInactive = true);
bool Get(const Component* c, Color& out);
bool Set(Component* c, const Color& value);
// Sets only the alpha, keeping red, green and blue.
bool SetAlpha(Component* c, float alpha);
}  // namespace Tint

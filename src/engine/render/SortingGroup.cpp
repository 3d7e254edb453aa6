/*
 * Finds the group that governs an object, walking from the object itself up through its parents to
 * the nearest enabled one.
 */
#include "engine/render/SortingGroup.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

const SortingGroup* SortingGroup::Of(const GameObject* go) {
    if (live_ == 0) return nullptr;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->Components())
            if (auto* g = dynamic_cast<const SortingGroup*>(c.get()); g && g->enabled()) return g;
    return nullptr;
}

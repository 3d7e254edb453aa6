#pragma once
#include <algorithm>
#include <string>
#include <vector>
#include "engine/Component.h"

// Sorts everything drawn below its object as one piece: against the rest of the picture the
// renderers and camera canvases of the tree rank by the group's sorting layer, order and z
// (its object's world z); inside the tree by their own. A window that carries one is drawn
// whole above or below what lies outside it, whatever orders its parts use. The nearest
// enabled group above a renderer is the one that counts.
class SortingGroup : public Behaviour {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    SortingGroup() { Live().push_back(this); }
    SortingGroup(const SortingGroup& o) : Behaviour(o), sortingLayerName(o.sortingLayerName), sortingOrder(o.sortingOrder) {
        Live().push_back(this);
    }
    ~SortingGroup() override {
        auto& live = Live();
        auto it = std::find(live.begin(), live.end(), this);
        if (it != live.end()) live.erase(it);
    }
    COMPONENT_CLONE(SortingGroup)

    // How many exist: the frame looks for them only while there are some.
    static int LiveCount() { return static_cast<int>(Live().size()); }
    // Every one that exists (the frame asks only the objects that carry one).
    static const std::vector<const SortingGroup*>& All() { return Live(); }

private:
    // Never destroyed: groups of objects torn down at exit (after statics) still find it.
    static std::vector<const SortingGroup*>& Live() {
        static auto* live = new std::vector<const SortingGroup*>();
        return *live;
    }
};

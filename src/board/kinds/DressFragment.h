#pragma once
#include <cstdint>
#include <vector>
#include "board/objects/BoardObject.h"
#include "board/objects/HidingSlot.h"

// A piece of the heroine's outfit under a block of hiding slots; its reveal comes with its
// own rules.
class DressFragment : public BoardObject {
public:
    BOARD_OBJECT_KIND(DressFragment)
    COMPONENT_CLONE(DressFragment)

    uint32_t type = 0;
    int size = 0;
    bool rotate = false;
    std::vector<Ref<HidingSlot>> slots;

    void AddSlot(HidingSlot* s) {
        slots.push_back(Ref<HidingSlot>(s));
        s->fragment = Ref<DressFragment>(this);
    }
    // The spool, cloth or ribbon look: children of those names, the type's one shown.
    void SetGraphics();
    void OnSlotBroken() {}
};

#pragma once
#include <cstdint>
#include <vector>
#include "board/objects/BoardObject.h"
#include "board/objects/HidingSlot.h"
#include "engine/Routine.h"

class BaseBoard;
class GameObject;

// A piece of the heroine's outfit (a spool, a cloth or a ribbon) buried under a block of
// hiding slots. Once every slot of the block is broken it is revealed: it jumps to the board's
// middle, glows and flies into its goal icon, and counts as collected.
class DressFragment : public BoardObject {
public:
    BOARD_OBJECT_KIND(DressFragment)
    COMPONENT_CLONE(DressFragment)

    static constexpr float kJumpDuration = 0.3f;
    static constexpr float kFlightDuration = 0.9f;

    uint32_t type = 0;       // LevelData::DRESS_SPOOL, DRESS_CLOTH or DRESS_RIBBON
    int size = 0;
    bool rotate = false;     // the block is wider than tall: the fragment was laid turned
    std::vector<Ref<HidingSlot>> slots;
    // Children "spool", "cloth" and "ribbon"; each has a child of the same name carrying the
    // glow and the animator of the reveal.
    Ref<GameObject> spool, cloth, ribbon;

    DressFragment() = default;
    DressFragment(const DressFragment&) = default;

    void Awake() override;
    // A slot already held is not added again.
    void AddSlot(HidingSlot* s);
    // Shows the picture of the type and hides the two others.
    void SetGraphics();
    // A slot of the block ran out of hits; the last one starts the reveal.
    void OnSlotBroken(HidingSlot* slot);
    bool Revealed() const { return revealed_; }
    // The picture of the type; none for an unknown type.
    GameObject* Picture() const;

private:
    static Routine Reveal(Ref<DressFragment> self, Ref<BaseBoard> bb);
    static Routine Jump(Ref<DressFragment> self, Ref<BaseBoard> bb);
    bool revealed_ = false;
};

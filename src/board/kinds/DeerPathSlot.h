#pragma once
#include <cstdint>
#include <string>
#include "board/objects/NormalSlot.h"

// A slot of the stag's path: a waypoint (index 0 to 9) or a cell between two of them. It only
// chooses its path picture: a straight piece, a corner or the end piece with its tree, each
// mirrored or turned by the flags of the level file's DeerPath layer.
class DeerPathSlot : public NormalSlot {
public:
    BOARD_OBJECT_KIND(DeerPathSlot)
    COMPONENT_CLONE(DeerPathSlot)

    static constexpr uint32_t kFlipX = 0x80;
    static constexpr uint32_t kFlipY = 0x40;
    static constexpr uint32_t kTurn = 0x20;

    int index = 0;
    // Child "path": the path piece; child "tree": shown with the end piece only.
    Ref<SpriteRenderer> pathSpriteRenderer;
    Ref<SpriteRenderer> treeSpriteRenderer;
    std::string lineSprite, cornerSprite, endSprite;

    DeerPathSlot() = default;
    DeerPathSlot(const DeerPathSlot&) = default;

    void Awake() override;
    // The piece (47 corner, 48 straight, anything else the end) and the flip flags (the top
    // byte of the DeerPath value).
    void SetSprite(uint32_t type, uint32_t flags);
};

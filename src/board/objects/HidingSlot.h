#pragma once
#include <string>
#include <vector>
#include "board/objects/NormalSlot.h"

class DressFragment;

// A slot covering a dress fragment; each break of the tile on it takes one hit off, and it
// stays on the board, marked broken, once its count reaches 0.
class HidingSlot : public NormalSlot {
public:
    BOARD_OBJECT_KIND(HidingSlot)
    COMPONENT_CLONE(HidingSlot)

    // Child "front"; may be none.
    Ref<SpriteRenderer> frontSprite;
    bool broken = false;
    Ref<DressFragment> fragment;
    int count = 3;
    // One sprite per remaining hit count (index count - 1).
    std::vector<std::string> frontSprites;

    void Awake() override;
    void Brake();
    void UpdateSprite();
    void Fade() override;
    void UnFade() override;
};

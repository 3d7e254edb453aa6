#pragma once
#include "board/objects/NormalSlot.h"

// A slot of the stag's path; chooses its path picture (with its own rules).
class DeerPathSlot : public NormalSlot {
public:
    BOARD_OBJECT_KIND(DeerPathSlot)
    COMPONENT_CLONE(DeerPathSlot)

    int index = 0;
    int pieceCode = 0;
    int flipBits = 0;

    void SetSprite(int code, int flips) {
        pieceCode = code;
        flipBits = flips;
    }
};

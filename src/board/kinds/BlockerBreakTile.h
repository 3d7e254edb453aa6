#pragma once
#include <string>
#include <vector>
#include "board/kinds/CountedSprites.h"
#include "board/objects/NormalTile.h"

// A layered blocker: each hit takes one layer off; the hit on the last layer destroys it like
// a plain tile (explosion, score, report).
class BlockerBreakTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(BlockerBreakTile)
    COMPONENT_CLONE(BlockerBreakTile)

    int hitPoints = 3;
    std::vector<std::string> sprites;   // one per layer count, index layers - 1
    // Shown for 1 s where a layer comes off; empty: none.
    std::string BreakEffect;

    BlockerBreakTile() = default;
    BlockerBreakTile(const BlockerBreakTile&) = default;

    void Awake() override;
    void UpdateSprite() override { ShowCountedSprite(OwnSprite(), sprites, hitPoints); }
    // One layer off; canBeDestroyed is not asked and no slot is hit.
    void TriggerDestroy(bool silent) override;
};

#pragma once
#include "board/objects/BaseTile.h"

class SpriteRenderer;

// The plain coloured tile, and the base of every other tile kind.
class NormalTile : public BaseTile {
public:
    BOARD_OBJECT_KIND(NormalTile)
    COMPONENT_CLONE(NormalTile)

    // Child "glow": shown while the tile is selected; may be none.
    Ref<SpriteRenderer> glowSprite;
    // Child "white": the flash the pumpkin's absorption uses; may be none.
    Ref<GameObject> whiteSprite;

    NormalTile() = default;
    NormalTile(const NormalTile&) = default;

    void Awake() override;
    void UpdateSprite() override;
    void UpdateTileVisuals() override {}
    void TriggerDestroy(bool silent) override;
    void FinalDestruction() override;

protected:
    Routine NormalDestruction();
};

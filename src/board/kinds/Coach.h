#pragma once
#include <array>
#include <string>
#include "board/objects/NormalTile.h"

// The coach: a coloured goal tile counting down connections; a break never removes it. Its
// countdown and reveal come with its own rules.
class Coach : public NormalTile {
public:
    BOARD_OBJECT_KIND(Coach)
    COMPONENT_CLONE(Coach)

    int connection_numbers = 0;
    int start_connection_numbers = 0;
    int temp_connection_numbers = 0;
    std::array<std::string, 6> colorSprites;   // by TileColors

    void SetColor(int colorValue);
    void UpdateSprite() override;
    void TriggerDestroy(bool silent) override {}
    void TempSubstractConnections(int n) override;
    void EndTempSubstractConnections() override;

    // ==== turn hooks: called by the level controller's turn; the kind's own rules fill them in ====
    virtual void SubstractConnections(int n) {}
    // The line-destroyer preview's count on the coach while a chain is drawn.
    virtual void TempLDEBonus(int n) {}
    // ==== end of turn hooks ====
};

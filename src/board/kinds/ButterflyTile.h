#pragma once
#include <vector>
#include "board/level/GridCoord.h"
#include "engine/Debug.h"
#include "board/objects/NormalTile.h"

// A tile kind no board places: its selection operations report that they do not exist.
class ButterflyTile : public NormalTile {
public:
    BOARD_OBJECT_KIND(ButterflyTile)
    COMPONENT_CLONE(ButterflyTile)

    std::vector<GridCoord> transformedTiles;
    std::vector<TileColors> transformedColors;
    TileColors selectionColor = TileColors::None;

    void OnSelection(TileColors color) override { Debug::LogError("ButterflyTile::OnSelection is not implemented"); }
    void OnDeselection() { Debug::LogError("ButterflyTile::OnDeselection is not implemented"); }
    void UpdateSprite() override {}
};

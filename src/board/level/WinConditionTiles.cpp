/*
 * Keeps the two numbers of a tile goal: a matching destroyed object raises the count and a
 * matching spawned one raises the target. Each direction has its own matching rule, and a null
 * object changes neither.
 */
#include "board/level/WinConditionTiles.h"
#include "board/objects/BoardObject.h"

bool WinConditionTiles::CountsDestroyed(BoardObjectKind kind, TileColors color) const {
    // A prince or a dress fragment counts whatever its colour.
    if (tileType == BoardObjectKind::PrinceTile && kind == BoardObjectKind::PrinceTile) return true;
    if (tileType == BoardObjectKind::DressFragment && kind == BoardObjectKind::DressFragment) return true;
    // A NormalTile goal also takes blinking and mystery tiles.
    bool kindPasses = kind == tileType ||
        (tileType == BoardObjectKind::NormalTile &&
         (kind == BoardObjectKind::BlinkingTile || kind == BoardObjectKind::MysteryTile));
    if (!kindPasses) return false;
    // With a colour set, a non-tile object never counts here, even if it reports the same colour.
    if (tileColor != TileColors::None) return IsTileKind(kind) && color == tileColor;
    return true;
}

bool WinConditionTiles::CountsSpawned(BoardObjectKind kind, TileColors color) const {
    // A NormalTile goal lets any kind past this test; a coloured goal still checks kind and colour
    // below.
    bool kindPasses = tileType == BoardObjectKind::NormalTile || kind == tileType;
    if (!kindPasses) return false;
    return tileColor == TileColors::None || (IsTileKind(kind) && color == tileColor);
}

void WinConditionTiles::OnTileDestroyed(const BoardObject* t) {
    if (t && CountsDestroyed(t->Kind(), t->TileColor())) ++currentAmount;
}

void WinConditionTiles::OnTileSpawned(const BoardObject* t) {
    if (t && CountsSpawned(t->Kind(), t->TileColor())) ++amountRequired;
}

#pragma once
#include <vector>
#include "board/level/GridCoord.h"
#include "board/objects/effects/TileEffect.h"

// Stands in for a line destroyer on a tile of the chain being drawn: the plain tiles along its
// lines take the chain's colour (its TileColor), and get their own colours back when the tile
// leaves the chain. A pooled object; it never goes off itself.
class TemporarySubstitutionEffect : public TileEffect {
public:
    BOARD_OBJECT_KIND(TemporarySubstitutionEffect)
    COMPONENT_CLONE(TemporarySubstitutionEffect)

    struct Substitution {
        GridCoord pos;
        TileColors color = TileColors::None;   // the tile's colour before the change
    };

    bool horizontal = false;
    bool vertical = false;
    // The recoloured tiles, in order.
    std::vector<Substitution> substitutions;

    TemporarySubstitutionEffect() = default;
    TemporarySubstitutionEffect(const TemporarySubstitutionEffect&) = default;

    void SetDirections(bool v, bool h) {
        vertical = v;
        horizontal = h;
    }
    void Trigger() override {}
    void Prepare() override {}
    void SubstituteTiles();
    // Every recorded cell back to its colour, last first; the records are then emptied.
    void RevertTiles();
    void Preview() override;
    // Clears the directions and the records (nothing is reverted) and goes back to the pool.
    void ReturnToObjectPool() override;

private:
    void SubstituteWalk(int dr, int dc);
    void PreviewWalk(int dr, int dc);
    // A plain tile of the colour in the cell, snapped, carrying the effect the old one carried.
    void ReplaceTile(GridCoord cell, TileColors color);
};

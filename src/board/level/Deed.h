#pragma once
#include <memory>
#include <string>
#include <pugixml.hpp>
#include "board/level/WinCondition.h"
#include "board/level/WinConditionTiles.h"

class Board;
class BoardObject;

// One sub-goal of a level made of deeds, met one after the other.
class Deed {
public:
    std::unique_ptr<WinConditionTiles> winConditionsTile;
    std::unique_ptr<WinConditionScore> winConditionScore;
    std::unique_ptr<WinConditionWishMagic> winConditionWishMagic;
    std::unique_ptr<WinConditionSpreadableSlot> winConditionSpreadableSlot;
    bool completed = false;
    int scroll = 8;   // rows the board scrolls when the deed is met

    // Reads the deed layer's properties; false (with the reason in error) when a value is not
    // a decimal int or the layer has no properties.
    bool LoadProperties(const pugi::xml_node& layerNode, std::string& error);

    void OnTileDestroyed(const BoardObject* t);
    void OnTileSpawned(const BoardObject* t, bool trapped_only);
    // True only on the call at which the deed becomes met.
    bool CheckCompleted();
    // Whether the drop arrows of the window's bottom row show for this deed.
    bool ShowsDropArrows() const;
    // Shows or hides the drop arrows of the board window's bottom row for this deed.
    void CheckDropItem(Board* board) const;
};

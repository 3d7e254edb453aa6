#pragma once
#include <string>
#include "board/level/TileColors.h"
#include "engine/Math.h"

// Names and descriptions of the board's sprites.
namespace BoardSprites {
std::string ColorName(TileColors c);   // "White" for None
std::string Tile(TileColors c);
std::string Mystery(TileColors c);
std::string Link(TileColors c);
std::string Coach(TileColors c);
std::string ColorSlot(TileColors c);
// base followed by the number ("Board/Stone3").
std::string Counted(const std::string& base, int n);
// The board looks that are still made in code (the others are in content/Looks).
void Register();

}  // namespace BoardSprites

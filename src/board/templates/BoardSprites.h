#pragma once
#include <string>
#include "board/level/TileColors.h"
#include "engine/Math.h"
#include "engine/render/SpriteLibrary.h"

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

}  // namespace BoardSprites

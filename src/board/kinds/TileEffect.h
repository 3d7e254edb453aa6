#pragma once
// The tile effects live with the board objects; this name is kept for older includes.
#include "board/objects/effects/TileEffect.h"

#pragma once

// The two debug overlays (memory and frame rate), drawn as debug windows over the game.
// Made once at start; F3 or the --overlays option shows them.
namespace DebugOverlays {
void Create(bool shown);
}

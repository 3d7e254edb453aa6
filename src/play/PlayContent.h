#pragma once

// The level scene "mixedScene" (plays the level LevelManager holds), the level controller's
// own templates (the chain's end marker, the tile-break burst, a plain chain segment) and
// sprites, and the debug scenes "play-demo" (level 1) and "play-demo-chain" (level 1 with a
// chain drawn by a script). Registered last, so the real level scene replaces any stand-in.
namespace PlayContent {
constexpr const char* kSelectionHint = "Prefabs/SelectionHint";
constexpr const char* kTileExplosion = "Prefabs/NormalTileExplosion";
constexpr const char* kChainSegment = "Prefabs/ChainSegment";

void RegisterTemplates();
// Builds the level scene's objects (the scene's builder).
void BuildLevelScene();
}  // namespace PlayContent

void RegisterPlayContent();

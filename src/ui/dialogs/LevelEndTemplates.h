#pragma once

class GameObject;

// The level-flow dialogs' templates ("UIPrefabs/Dialogs/LevelPlay", "LevelComplete",
// "LevelFailed", "LevelFailedAnniversary", "UsePowerup", "UsePowerUpTutorial") and their
// sprites (idempotent).
void RegisterLevelEndTemplates();

namespace LevelEndTemplates {
void RegisterSprites();
GameObject* BuildLevelPlay();
}  // namespace LevelEndTemplates

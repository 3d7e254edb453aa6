#pragma once

class GameObject;

// The level-flow dialogs' templates ("UIPrefabs/Dialogs/LevelPlay", "LevelComplete",
// "LevelFailed", "LevelFailedAnniversary", "UsePowerup", "UsePowerUpTutorial"), the prince
// ending's effects and their sprites (idempotent).
void RegisterLevelEndTemplates();

namespace LevelEndTemplates {
// The hearts and the burst of the prince's ending, for the level scene's prince_hearth_prefab
// and prince_exp_prefab.
constexpr const char* kPrinceHearts = "Prefabs/PrinceHearts";
constexpr const char* kPrinceExplosion = "Prefabs/PrinceExplosion";

GameObject* BuildLevelPlay();
}  // namespace LevelEndTemplates

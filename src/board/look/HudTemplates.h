#pragma once

// The board look's templates: the looks ("BoardVisuals/BoardVisuals" plus a look name) with
// both heads-up layouts, and the pooled effects the board scene uses. The paths below are
// what a board scene gives its BaseBoard as pool templates.
namespace HudTemplates {
constexpr const char* kFloatingText = "Effects/FloatingText";
constexpr const char* kBigFloatingText = "Effects/BigFloatingText";
constexpr const char* kBigFloatingTextBanner = "Effects/BigFloatingTextBanner";
constexpr const char* kSelectionSegment = "Effects/SelectionSegment";
constexpr const char* kButterflyTrail = "Effects/ButterflyTrail";
constexpr const char* kStarBurst = "Effects/StarBurst";
constexpr const char* kMovesPuff = "Effects/MovesPuff";
constexpr const char* kPowerupMenuLandscape = "BoardVisuals/PowerupMenuLandscape";
constexpr const char* kPowerupMenuPortrait = "BoardVisuals/PowerupMenuPortrait";

// The look names the board chooses from: the levels' four and the holiday themes' three.
constexpr const char* kLooks[] = {"Gold", "Wood", "Stone", "Winter", "Snowfall", "Harvest", "Blossom"};

void RegisterLooks();
void RegisterEffects();
}  // namespace HudTemplates

// Everything of the heads-up display: sprites, looks, effect templates, the power-up bars and
// buttons, and the "hud-demo" debug scene.
void RegisterHudContent();

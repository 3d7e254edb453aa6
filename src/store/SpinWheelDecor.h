#pragma once

class GameObject;
class SpinWheelStage2;

// The daily wheel's celebration and mode looks, kept beside its window template: the reward
// burst that carries a fairy-dust prize to the map's dust button, the big fireworks, the flash
// at the button, the looks `SetupLooks` switches by mode and the unlock wand's template.
namespace SpinWheelDecor {
constexpr const char* kUnlockWand = "SpinWheel/UnlockWheelWand";
// The mode looks (paths under the window).
constexpr const char* kGoldBranch1 = "Wheel/Canvas/Wheel/Background/GoldenBranches/GoldBranch1";
constexpr const char* kGoldBranch2 = "Wheel/Canvas/Wheel/Background/GoldenBranches/GoldBranch2";
constexpr const char* kGoldBranch4 = "Wheel/Canvas/Wheel/Background/GoldenBranch4";
constexpr const char* kBlurRed = "Wheel/Canvas/Wheel/Blur/ImageRed";
constexpr const char* kBlurBlue = "Wheel/Canvas/Wheel/Blur/ImageBlue";

// Adds the burst, the fireworks, the flash and the wand's place to the window, and the mode
// looks to its wheel.
void AddTo(GameObject* window, GameObject* wheel, SpinWheelStage2* w);
void RegisterUnlockWand();
}  // namespace SpinWheelDecor

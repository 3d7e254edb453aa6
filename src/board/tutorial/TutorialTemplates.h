#pragma once

// The tutorial overlay's looks and templates: the dim mask, its holes, the hand pointer and
// the text bubble.
namespace TutorialTemplates {
inline constexpr const char* kMask = "BoardObjects/TutorialMask";
inline constexpr const char* kHole = "BoardObjects/TutorialMaskHole";
inline constexpr const char* kPointer = "BoardObjects/TutorialPointer";
inline constexpr const char* kText = "BoardObjects/TutorialText";

// Draw order over the board and its display.
inline constexpr int kDimOrder = 100;
inline constexpr int kBubbleOrder = 110;
inline constexpr int kPointerOrder = 120;

void Register();
}  // namespace TutorialTemplates

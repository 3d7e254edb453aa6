#pragma once
#include "engine/Math.h"

// World-unit sizes the fitting behaviours share: what the main camera shows, and the
// scale that fits a reference area into it.
namespace ScreenFit {
// Visible height (twice the main camera's orthographic size) and width (height x aspect).
Vector2 VisibleSize();
// min(visible width / reference width, visible height / reference height).
float FitScale(Vector2 reference);
// (20.48, 15.36) on a screen wider than high, else (15.36, 20.48) unless landscapeOnly.
Vector2 ReferenceSize(bool landscapeOnly);
}  // namespace ScreenFit

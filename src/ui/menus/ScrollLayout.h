#pragma once
#include <vector>
#include "engine/Object.h"

class GameObject;
class UIScrollableText;

// The stacking and measuring shared by the about and how-to-play windows.
namespace ScrollLayout {
// Stacks the elements top to bottom under the first, which moves down by firstShift; with
// tightTexts an element whose text has negative line spacing takes no gap after it. Runs at
// the window's fitted scale, so the gaps come out the same while the window grows in.
void Stack(UIScrollableText* window, const std::vector<Ref<GameObject>>& elements, float firstShift, bool tightTexts);
// Height of what the text container holds (its texts, then its sprites, active parts only).
float ContentHeight(GameObject* container);
}  // namespace ScrollLayout

#pragma once
#include <vector>
#include "engine/Object.h"

class GameObject;
class UIScrollableText;

// The stacking, measuring and wheel scrolling shared by the about and how-to-play windows.
namespace ScrollLayout {
// Stacks the elements top to bottom under the first, which moves down by firstShift; with
// tightTexts an element whose text has negative line spacing takes no gap after it. Runs at
// the window's fitted scale, so the gaps come out the same while the window grows in.
void Stack(UIScrollableText* window, const std::vector<Ref<GameObject>>& elements, float firstShift, bool tightTexts);
// Scrolls the window's text by this frame's wheel turn while it is the top window and the
// pointer is over its text area; the window's own step then holds the text to its extent.
void Wheel(UIScrollableText* window);
// Height of what the text container holds (its texts, then its sprites, active parts only).
float ContentHeight(GameObject* container);
}  // namespace ScrollLayout

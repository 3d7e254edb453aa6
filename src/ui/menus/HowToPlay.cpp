/*
 * Fills up to ten paragraphs of a scrolling window, stacks them, and feeds the mouse wheel into
 * the scrolling each frame.
 */
#include "ui/menus/HowToPlay.h"
#include <string>
#include "app/text/Locale.h"
#include "engine/render/TextMesh.h"
#include "ui/menus/ScrollLayout.h"

void HowToPlay::Start() {
    UIScrollableText::Start();
    // Slots count from 0 but text keys from 1, so texts[0] shows HOW_TO_PLAY_1.
    for (size_t i = 0; i < texts.size() && i < 10; ++i)
        if (TextMesh* t = texts[i].get()) t->text = Locale::GetWrappedString("HOW_TO_PLAY_" + std::to_string(i + 1), 26);
    ScrollLayout::Stack(this, elements, 1.5f, false);
}

void HowToPlay::Update() {
    ScrollLayout::Wheel(this);
    UIScrollableText::Update();
}

float HowToPlay::GetTextHeight() { return ScrollLayout::ContentHeight(textContainer.get()); }

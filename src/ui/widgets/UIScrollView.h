#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class UIRect;

// A scrolling list: a content rectangle that moves inside the view's own area. Buttons
// inside one are cancelled when the list moves them under the finger; a box collider on the
// view's object marks the visible area for hit tests. Disabled, it does not scroll.
class UIScrollView : public Behaviour {
public:
    Ref<UIRect> content;
    bool horizontal = true;
    bool vertical = true;

    UIScrollView() = default;
    UIScrollView(const UIScrollView&) = delete;

    // Moves the content by a local offset (only along the enabled axes); nothing while
    // disabled.
    void Scroll(Vector2 delta);
};

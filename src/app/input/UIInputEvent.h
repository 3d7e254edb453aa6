#pragma once
#include "engine/Math.h"

// One pointer event of a frame: where (screen pixels, z 0) and, for drags and zooms, by
// how much.
class UIInputEvent {
public:
    static constexpr int POINTER_DOWN_EVENT = 0;
    static constexpr int POINTER_UP_EVENT = 1;
    static constexpr int POINTER_CLICK_EVENT = 2;
    static constexpr int POINTER_DRAG_EVENT = 3;
    static constexpr int ZOOM_EVENT = 4;

    int type = POINTER_DOWN_EVENT;
    Vector3 position;
    Vector2 touchDelta;   // drag: movement in pixels; zoom: the amount in both; else (0, 0)

    UIInputEvent(int type, float x, float y, Vector2 delta) : type(type), position(x, y, 0), touchDelta(delta) {}
};

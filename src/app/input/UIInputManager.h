#pragma once
#include <memory>
#include <vector>
#include "app/input/UIInputEvent.h"
#include "app/startup/Singleton.h"
#include "engine/Math.h"

// Turns the platform's mouse button, touches and wheel into this frame's pointer events,
// and holds the screen's auto-rotation lock. The live scene's controller rebuilds the list
// in its late step; readers of the next frame take the first event of a kind and consume
// what they handle, so later readers of that frame do not act on it (or on its twin from
// the other source) again.
class UIInputManager : public Singleton<UIInputManager> {
public:
    static inline float CLICK_TOLERANCE = 64;
    static inline float DRAG_TOLERANCE = 0;

    // Class-wide state: the list and the press tracking exist once for the program.
    static inline bool upEvent = false, downEvent = false, clickEvent = false, dragEvent = false, zoomEvent = false;
    static inline bool useMouse = true, useTouch = true;
    static inline Vector2 first_touch_position{-1, -1};
    static inline Vector2 last_touch_position{-1, -1};
    static inline bool down = false, up = false;   // touch latches
    static inline bool mustIgnoreDrag = false;

    // Per manager object.
    bool PrirotyRotationLock = false;

    // Empties the list and rebuilds it from this frame's platform state.
    static void UpdateInput();

    // The first event of the kind while the kind may be read; none otherwise. Valid until
    // the next rebuild.
    static UIInputEvent* GetDownEvent();
    static UIInputEvent* GetUpEvent();
    static UIInputEvent* GetClickEvent();
    static UIInputEvent* GetDragEvent();
    static UIInputEvent* GetZoomEvent();
    // Takes the event out of this frame's list (it stays valid until the next rebuild).
    static void ConsumeEvent(UIInputEvent* e);
    // This frame's wheel turn in notches (positive away from the user), read straight from
    // the platform so a list can scroll in the frame the wheel turns; 0 once a list took it.
    static float GetWheelScroll();
    // A list under the pointer takes this frame's wheel turn: the rebuild then makes no zoom
    // of it, so the map behind the window does not zoom as well.
    static void TakeWheelScroll();
    // A copy of the list, oldest first.
    static std::vector<UIInputEvent*> GetAllEvents();

    // Whether a press at the event's position began on the interface (its drags are then
    // suppressed). A part of a window covered by the top window does not count: that window
    // takes no press, and its buttons must not stop the top window's list from scrolling.
    static bool MustIgnoreEvent(UIInputEvent* e);

    // The auto-rotation switches. Without force nothing happens while the priority lock is
    // held; with force the switch always happens and disabling takes the lock, enabling
    // releases it.
    static void DisableScreenRotation(bool forcePriorityLock);
    static void EnableScreenRotation(bool forcePriorityLock);

    void Awake() override;
    // Back to the start values of the program (every boot runs it).
    static void ResetState();

private:
    static UIInputEvent* Append(int type, Vector2 at, Vector2 delta);
    static UIInputEvent* FirstOf(int type, bool flag);
    static void SetRotation(bool enabled);

    static inline std::vector<std::unique_ptr<UIInputEvent>> events_;
    static inline int wheelTakenFrame_ = -1;
    // Consumed events live on until the next rebuild, so a reader's pointer stays good.
    static inline std::vector<std::unique_ptr<UIInputEvent>> consumed_;
};

#pragma once
#include <string>
#include <vector>
#include "engine/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger as the platform reports it this frame. Positions are screen pixels with the
// origin at the bottom left, y up.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;      // movement since the previous frame
    float deltaTime = 0;        // seconds since the finger last moved
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// The keys the game reads. Escape is the platform's back key.
enum class KeyCode {
    None,
    Escape,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Backspace, Tab,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// Per-frame platform input, filled by the backend in frame step 1 and read by the game.
// A press and a release that arrive in the same frame are spread over two frames, so a
// quick click always shows its down and then its up.
class Input {
public:
    // --- reading ---
    static bool GetMouseButtonDown(int button);   // went down this frame
    static bool GetMouseButtonUp(int button);     // went up this frame
    static bool GetMouseButton(int button);       // held (including the frame it went down)
    static Vector3 mousePosition();               // z is 0
    // Wheel movement this frame (y: positive away from the user).
    static Vector2 mouseScrollDelta();
    // Named axes: "Mouse ScrollWheel" (wheel y this frame, one notch = 0.1); others 0.
    static float GetAxis(const std::string& name);

    static int touchCount();
    static Touch GetTouch(int index);             // index in the platform's order; none: a default Touch
    static const std::vector<Touch>& touches();
    static inline bool touchSupported = false;
    // The first finger is also reported as mouse button 0, as on a touch device.
    static inline bool simulateMouseWithTouches = true;

    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool anyKeyDown();

    // Device tilt; zero on desktop.
    static Vector3 acceleration();

    // --- feeding (backends and the scripted pointer only) ---
    // Starts a frame: ends last frame's edges, ages touches (Ended/Canceled drop out,
    // Began/Moved become Stationary), then applies what was held back from last frame.
    static void BeginFrame(float deltaTime);
    static void FeedMouseMove(Vector2 position);
    static void FeedMouseButton(int button, bool down, Vector2 position);
    static void FeedScroll(Vector2 delta);        // wheel notches
    // A finger landed, moved, lifted or was cancelled; the phases follow from these.
    static void FeedTouchDown(int fingerId, Vector2 position);
    static void FeedTouchMove(int fingerId, Vector2 position);
    static void FeedTouchUp(int fingerId, Vector2 position, bool canceled = false);
    static void FeedKey(KeyCode key, bool down);
    static void SetAcceleration(Vector3 a);
    // Forgets everything (new boot, focus lost).
    static void Reset();
};

/*
 * Turns a stream of raw mouse, touch and key events into state that stays steady for a frame. The
 * Feed methods update the records and BeginFrame clears the one-frame edges, ages the fingers and
 * replays events held over from the frame before. An event that would put both edges of one
 * button, key or finger into a single frame is queued, along with those fed after it. The first
 * finger down can also drive mouse button 0, so touches pass through the mouse path as well.
 */
#include "engine/Input.h"
#include <algorithm>
#include <array>
#include <functional>

namespace {
constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);

// held lasts until the opposite edge arrives; down, up and scroll last until the next BeginFrame.
struct MouseState {
    Vector2 position{0, 0};
    Vector2 scroll{0, 0};
    std::array<bool, kButtons> held{}, down{}, up{};
};

struct KeyState {
    std::array<bool, kKeys> held{}, down{}, up{};
};

struct FingerRecord {
    Touch touch;
    Vector2 frameStart;   // position when the frame began, for the per-frame delta
    // Game time gathered by BeginFrame since the last reported move; it becomes the touch's
    // deltaTime.
    float sinceMove = 0;
};

MouseState g_mouse;
KeyState g_keys;
std::vector<FingerRecord> g_fingers;
// Copy of the touches in g_fingers that callers index, so it must be rebuilt after a change to the
// records.
std::vector<Touch> g_touchView;
Vector3 g_acceleration;
int g_mouseFinger = -1;          // finger driving the simulated mouse button 0
float g_frameDt = 0;
// Events that must wait a frame so both edges of a quick press are seen; once one waits,
// everything after it waits too, keeping the order.
std::vector<std::function<void()>> g_deferred;
bool g_deferring = false;

void RebuildTouchView() {
    g_touchView.clear();
    for (auto& f : g_fingers) g_touchView.push_back(f.touch);
}

// Skips ended records, which stay listed until the next BeginFrame and may share an id with a
// coming touch.
FingerRecord* FindFinger(int id) {
    for (auto& f : g_fingers)
        if (f.touch.fingerId == id && f.touch.phase != TouchPhase::Ended && f.touch.phase != TouchPhase::Canceled)
            return &f;
    return nullptr;
}

bool HasEndedThisFrame(int id) {
    for (auto& f : g_fingers)
        if (f.touch.fingerId == id && (f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled))
            return true;
    return false;
}

// True means the event was queued and the caller must return without applying it.
bool Defer(std::function<void()> fn) {
    if (!g_deferring) return false;
    g_deferred.push_back(std::move(fn));
    return true;
}

// Value 0 and values from Count upward give -1, which the key queries report as not pressed.
int KeyIndex(KeyCode k) {
    int i = static_cast<int>(k);
    return i > 0 && i < kKeys ? i : -1;
}
}  // namespace

bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && g_mouse.down[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && g_mouse.up[b]; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && g_mouse.held[b]; }
Vector3 Input::mousePosition() { return {g_mouse.position.x, g_mouse.position.y, 0}; }
Vector2 Input::mouseScrollDelta() { return g_mouse.scroll; }

float Input::GetAxis(const std::string& name) {
    if (name == "Mouse ScrollWheel") return g_mouse.scroll.y * 0.1f;
    return 0;
}

int Input::touchCount() { return static_cast<int>(g_touchView.size()); }
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) return Touch{};
    return g_touchView[index];
}
const std::vector<Touch>& Input::touches() { return g_touchView; }

bool Input::GetKeyDown(KeyCode k) { int i = KeyIndex(k); return i >= 0 && g_keys.down[i]; }
bool Input::GetKeyUp(KeyCode k) { int i = KeyIndex(k); return i >= 0 && g_keys.up[i]; }
bool Input::GetKey(KeyCode k) { int i = KeyIndex(k); return i >= 0 && g_keys.held[i]; }
bool Input::anyKeyDown() {
    return std::any_of(g_keys.down.begin(), g_keys.down.end(), [](bool b) { return b; }) ||
           std::any_of(g_mouse.down.begin(), g_mouse.down.end(), [](bool b) { return b; });
}
Vector3 Input::acceleration() { return g_acceleration; }
void Input::SetAcceleration(Vector3 a) { g_acceleration = a; }

// Edges applied before this call are wiped by it, so a frame's events have to be fed afterwards.
void Input::BeginFrame(float deltaTime) {
    g_frameDt = deltaTime;
    g_mouse.down = {};
    g_mouse.up = {};
    g_mouse.scroll = {0, 0};
    g_keys.down = {};
    g_keys.up = {};
    // Ended fingers stayed visible for the frame in which they ended and are dropped only now.
    g_fingers.erase(std::remove_if(g_fingers.begin(), g_fingers.end(), [](const FingerRecord& f) {
                        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
                    }),
                    g_fingers.end());
    for (auto& f : g_fingers) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = {0, 0};
        f.frameStart = f.touch.position;
        f.sinceMove += deltaTime;
    }
    // The flag must be off before the replay, or Defer would queue everything again. The queue is
    // moved aside because a replayed event may have to wait once more. Down, up, down, up of one
    // key fed in a single frame thus spreads over four frames, one edge in each.
    g_deferring = false;
    auto replay = std::move(g_deferred);
    g_deferred.clear();
    for (auto& fn : replay) fn();
    RebuildTouchView();
}

void Input::FeedMouseMove(Vector2 p) {
    if (Defer([p] { FeedMouseMove(p); })) return;
    g_mouse.position = p;
}

void Input::FeedMouseButton(int b, bool isDown, Vector2 p) {
    if (b < 0 || b >= kButtons) return;
    if (Defer([=] { FeedMouseButton(b, isDown, p); })) return;
    // The second edge of this frame waits for the next one.
    if ((isDown && g_mouse.up[b]) || (!isDown && g_mouse.down[b])) {
        g_deferring = true;
        Defer([=] { FeedMouseButton(b, isDown, p); });
        return;
    }
    g_mouse.position = p;
    // A repeated state makes no new edge, though the position above is still taken.
    if (isDown == g_mouse.held[b]) return;
    g_mouse.held[b] = isDown;
    (isDown ? g_mouse.down : g_mouse.up)[b] = true;
}

void Input::FeedScroll(Vector2 d) {
    if (Defer([d] { FeedScroll(d); })) return;
    // Adds up, so several scroll events in one frame all count.
    g_mouse.scroll += d;
}

void Input::FeedTouchDown(int id, Vector2 p) {
    if (Defer([=] { FeedTouchDown(id, p); })) return;
    // The same id ended in this frame, so the new touch waits until BeginFrame has removed the old
    // record.
    if (HasEndedThisFrame(id)) {
        g_deferring = true;
        Defer([=] { FeedTouchDown(id, p); });
        return;
    }
    // A second down for a finger that is still down counts as a move.
    if (FindFinger(id)) { FeedTouchMove(id, p); return; }
    // Worked out before the new record is added, which would otherwise count as a live finger
    // itself.
    bool first = std::none_of(g_fingers.begin(), g_fingers.end(), [](const FingerRecord& f) {
        return f.touch.phase != TouchPhase::Ended && f.touch.phase != TouchPhase::Canceled;
    });
    FingerRecord f;
    f.touch.fingerId = id;
    f.touch.position = p;
    f.touch.phase = TouchPhase::Began;
    f.frameStart = p;
    g_fingers.push_back(f);
    if (simulateMouseWithTouches && first && g_mouseFinger < 0) {
        g_mouseFinger = id;
        FeedMouseButton(0, true, p);
    }
    RebuildTouchView();
}

void Input::FeedTouchMove(int id, Vector2 p) {
    if (Defer([=] { FeedTouchMove(id, p); })) return;
    FingerRecord* f = FindFinger(id);
    if (!f) return;
    f->touch.position = p;
    // Measured from the frame's start, not the last event: from x 10, moves to 14 and then 17 give
    // 7.
    f->touch.deltaPosition = p - f->frameStart;
    // A finger that began this frame keeps Began even when it moves, so the start is not hidden.
    if (f->touch.phase != TouchPhase::Began && f->touch.deltaPosition.sqrMagnitude() > 0) {
        f->touch.phase = TouchPhase::Moved;
        f->touch.deltaTime = f->sinceMove;
        f->sinceMove = 0;
    }
    if (id == g_mouseFinger) FeedMouseMove(p);
    RebuildTouchView();
}

void Input::FeedTouchUp(int id, Vector2 p, bool canceled) {
    if (Defer([=] { FeedTouchUp(id, p, canceled); })) return;
    FingerRecord* f = FindFinger(id);
    if (!f) return;
    // A tap that begins and ends within one frame shows Began now and Ended in the next.
    if (f->touch.phase == TouchPhase::Began) {
        g_deferring = true;
        Defer([=] { FeedTouchUp(id, p, canceled); });
        return;
    }
    f->touch.position = p;
    f->touch.deltaPosition = p - f->frameStart;
    f->touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    if (id == g_mouseFinger) {
        // Frees the role so a later first finger can take it; a canceled touch releases the button
        // too.
        g_mouseFinger = -1;
        FeedMouseButton(0, false, p);
    }
    RebuildTouchView();
}

void Input::FeedKey(KeyCode k, bool isDown) {
    // Checked before deferring, so an unknown key never enters the queue.
    int i = KeyIndex(k);
    if (i < 0) return;
    if (Defer([=] { FeedKey(k, isDown); })) return;
    if ((isDown && g_keys.up[i]) || (!isDown && g_keys.down[i])) {
        g_deferring = true;
        Defer([=] { FeedKey(k, isDown); });
        return;
    }
    if (isDown == g_keys.held[i]) return;   // key repeat
    g_keys.held[i] = isDown;
    (isDown ? g_keys.down : g_keys.up)[i] = true;
}

// Drops held buttons, fingers and queued events without producing up edges, and turns mouse
// simulation back on.
void Input::Reset() {
    g_mouse = MouseState{};
    g_keys = KeyState{};
    g_fingers.clear();
    g_touchView.clear();
    g_acceleration = {};
    g_mouseFinger = -1;
    g_deferred.clear();
    g_deferring = false;
    simulateMouseWithTouches = true;
}

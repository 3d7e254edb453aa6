#pragma once
#include <cstdint>
#include <functional>
#include <vector>
#include "engine/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPath.h"

class GameObject;

// A started tween, for setting its options right after creation and for cancelling it.
// Calls on a handle whose tween has ended do nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    // Counts real time instead of game time (runs through a time scale of 0).
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    TweenHandle& OnComplete(std::function<void()> fn);
    // Called after every step with the progress (0..1, not eased).
    TweenHandle& OnUpdate(std::function<void(float)> fn);

    bool IsActive() const;
    void Cancel();
    explicit operator bool() const { return IsActive(); }
    uint64_t id() const { return (static_cast<uint64_t>(generation_) << 32) | slot_; }

private:
    friend class TweenService;
    uint32_t slot_ = UINT32_MAX;
    uint32_t generation_ = 0;
};

// Timed changes of a transform, a tint or a value, advanced once a frame after the routines.
// A tween takes its start values when its delay has passed, so it starts from wherever its
// target is by then. It counts time from its creation like a routine's wait: its first step
// comes in the frame it was made (from the routines step on; before that, the next frame),
// and it completes in the first frame where delay + time has passed, writing the end value
// exactly, then calling its completion. A tween whose target object is destroyed ends
// silently (no update or completion calls).
class TweenService {
public:
    // Preallocates room for this many tweens at once (more are still accepted).
    static void Init(int capacity);

    static TweenHandle Move(GameObject* go, const Vector3& to, float time);        // world position
    static TweenHandle MoveLocal(GameObject* go, const Vector3& to, float time);
    static TweenHandle MoveBy(GameObject* go, const Vector3& by, float time);      // world offset
    static TweenHandle MoveLocalBy(GameObject* go, const Vector3& by, float time);
    // Along a curve through the points (a three-point path bends through its middle point).
    static TweenHandle MovePath(GameObject* go, std::vector<Vector3> points, float time, bool local = false);
    static TweenHandle MoveBezier(GameObject* go, std::vector<Vector3> points, float time, bool local = false);

    static TweenHandle Scale(GameObject* go, const Vector3& to, float time);       // local scale
    // Local rotation about z to the given angle in degrees (no wrapping: 0 to 360 turns once).
    static TweenHandle RotateZ(GameObject* go, float toDegrees, float time);
    // Turns the local Euler angles by degrees about an axis (x, y or z or a mix of them).
    static TweenHandle RotateAround(GameObject* go, const Vector3& axis, float degrees, float time);

    // Tint of every sprite, 3D text and interface graphic of the object's tree (inactive
    // parts included); opacity tweens also take its canvas groups. Without a start value
    // each part goes from its own tint at the start.
    static TweenHandle ColorTo(GameObject* go, const Color& to, float time);
    static TweenHandle ColorTo(GameObject* go, const Color& from, const Color& to, float time);
    static TweenHandle Alpha(GameObject* go, float to, float time);
    static TweenHandle Alpha(GameObject* go, float from, float to, float time);

    // A float from..to handed to the setter each step; owner (may be none) bounds its life.
    static TweenHandle Value(GameObject* owner, float from, float to, float time, std::function<void(float)> setter);

    // Ends every tween on the object (no completion calls).
    static void Cancel(GameObject* go);
    static void CancelAll();
    static bool IsTweening(GameObject* go);
    static int ActiveCount();

    // Frame step; the engine calls it after the routines.
    static void Advance();
};

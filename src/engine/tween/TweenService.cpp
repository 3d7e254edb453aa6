/*
 * Keeps tweens in reusable slots and steps them once a frame in creation order. The starting calls
 * fill a slot through Create and return a handle of slot and generation, which Find checks on each
 * later use. Advance runs StepTween on the live slots, which waits out the delay, takes start
 * values in Begin, writes through Apply and then runs the callbacks. Kill only marks a slot dead;
 * dead slots leave g_order and become free at the end of Advance, so tweens can be cancelled in
 * the middle of a pass.
 */
#include "engine/tween/TweenService.h"
#include <memory>
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tint.h"

namespace {
enum class TweenKind { Move, MoveLocal, MoveBy, MoveLocalBy, Path, Scale, RotateZ, RotateAround, Color, Alpha, Value };

struct ColorPart {
    Ref<Component> component;
    bool alphaOnly = false;
    Color start;
};

struct Tween {
    uint32_t generation = 0;
    bool alive = false;
    TweenKind kind = TweenKind::Value;
    // Tells a tween made without an owner from one whose owner has gone: both have an empty
    // target, but only the second must end.
    bool hasTarget = false;
    Ref<GameObject> target;
    // Delay and progress are both measured from this time rather than summed frame by frame.
    double createdAt = 0;
    bool unscaled = false;
    float delay = 0, time = 0;
    Ease ease = Ease::Linear;
    bool started = false;
    bool local = false;
    // For the By kinds, to holds an offset until Begin makes it absolute; for RotateAround it is
    // the axis scaled by the degrees.
    Vector3 from, to;
    float fromF = 0, toF = 0;
    bool hasFrom = false;
    Color fromC, toC;
    std::shared_ptr<TweenPath> path;
    std::vector<ColorPart> parts;
    std::function<void(float)> setter, onUpdate;
    std::function<void()> onComplete;
};

std::vector<Tween> g_slots;
std::vector<uint32_t> g_free;
std::vector<uint32_t> g_order;   // live slots in creation order
// Not cleared by Reset, so a handle kept from before a reset does not match a tween that later
// takes the same slot.
uint32_t g_generation = 0;
int g_alive = 0;

double Now(bool unscaled) { return unscaled ? Time::realtimeSinceStartup : Time::time; }

void Reset() {
    g_slots.clear();
    g_free.clear();
    g_order.clear();
    g_alive = 0;
}

// Registers the frame step and the reset once per process. Create calls it as well as Init, so
// tweens advance even if Init was not called.
void EnsureTweensHooked() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Engine::AddFrameHook(FramePhase::AfterRoutines, [] { TweenService::Advance(); });
    Engine::AddResetHook(Reset);
}

// The returned pointer holds only until g_slots grows, which a callback may cause. A default
// handle fails the range test with its slot of UINT32_MAX.
Tween* Find(uint32_t slot, uint32_t generation) {
    if (slot >= g_slots.size()) return nullptr;
    Tween& t = g_slots[slot];
    return t.alive && t.generation == generation ? &t : nullptr;
}

// The slot stays in g_order and is not put on g_free here. If it were, Create could hand it out
// while its old entry is still listed, and one pass would step the same tween twice.
void Kill(Tween& t) {
    if (!t.alive) return;
    t.alive = false;
    --g_alive;
    // Let go of captured state at once (callbacks may hold handles to scene objects).
    t.setter = nullptr;
    t.onUpdate = nullptr;
    t.onComplete = nullptr;
    t.parts.clear();
    t.path.reset();
}

// Returns an empty handle when a needed target is null; Find then yields null in the callers, and
// later option calls have no effect.
TweenHandle Create(TweenKind kind, GameObject* target, bool needsTarget, float time) {
    EnsureTweensHooked();
    if (needsTarget && !target) return {};
    uint32_t slot;
    if (!g_free.empty()) {
        slot = g_free.back();
        g_free.pop_back();
    } else {
        slot = static_cast<uint32_t>(g_slots.size());
        g_slots.emplace_back();
    }
    Tween& t = g_slots[slot];
    t = Tween{};
    t.generation = ++g_generation;
    t.alive = true;
    t.kind = kind;
    t.hasTarget = target != nullptr;
    t.target = target;
    t.createdAt = Now(false);
    t.time = time;
    g_order.push_back(slot);
    ++g_alive;
    return {slot, t.generation};
}

// Colour tweens tint renderers and interface graphics; opacity tweens also take the
// canvas groups.
void GatherColorParts(Tween& t) {
    t.parts.clear();
    for (const Tint::Part& p : Tint::Collect(t.target.get(), true)) {
        if (t.kind == TweenKind::Color && p.alphaOnly) continue;
        Color start;
        Tint::Get(p.component, start);
        t.parts.push_back({Ref<Component>(p.component), p.alphaOnly, start});
    }
}

// Called once per tween, in the first step after its delay. The transform is missing only for a
// Value tween without an owner, which does not use it.
void Begin(Tween& t) {
    GameObject* go = t.target.get();
    Transform* tr = go ? go->transform() : nullptr;
    switch (t.kind) {
        case TweenKind::Move: t.from = tr->position(); break;
        case TweenKind::MoveLocal: t.from = tr->localPosition; break;
        // From (1, 2, 0) with an offset of (3, 0, 0), to becomes (4, 2, 0), so Apply can treat
        // both world moves alike.
        case TweenKind::MoveBy: t.from = tr->position(); t.to = t.from + t.to; break;
        case TweenKind::MoveLocalBy: t.from = tr->localPosition; t.to = t.from + t.to; break;
        case TweenKind::Scale: t.from = tr->localScale; break;
        case TweenKind::RotateZ: t.from = tr->localEulerAngles; break;
        case TweenKind::RotateAround: t.fromF = 0; break;   // eased progress applied so far
        case TweenKind::Color:
        case TweenKind::Alpha:
            GatherColorParts(t);
            // A given start colour replaces each part's own; a given start alpha leaves each part
            // its red, green and blue.
            if (t.hasFrom)
                for (auto& p : t.parts) p.start = t.kind == TweenKind::Color ? t.fromC : p.start.WithAlpha(t.fromF);
            break;
        case TweenKind::Path:
        case TweenKind::Value: break;
    }
}

void Apply(Tween& t, float e) {
    GameObject* go = t.target.get();
    Transform* tr = go ? go->transform() : nullptr;
    switch (t.kind) {
        case TweenKind::Move:
        case TweenKind::MoveBy: tr->SetPosition(Vector3::Lerp(t.from, t.to, e)); break;
        case TweenKind::MoveLocal:
        case TweenKind::MoveLocalBy: tr->localPosition = Vector3::Lerp(t.from, t.to, e); break;
        case TweenKind::Path: {
            Vector3 p = t.path->Evaluate(e);
            if (t.local) tr->localPosition = p;
            else tr->SetPosition(p);
            break;
        }
        case TweenKind::Scale: tr->localScale = Vector3::Lerp(t.from, t.to, e); break;
        case TweenKind::RotateZ: tr->localEulerAngles.z = Mathf::LerpUnclamped(t.from.z, t.to.z, e); break;
        // For 90 degrees about z, eased values of 0.25 and then 0.6 add 22.5 and 31.5 degrees.
        // fromF must follow each step, or the earlier share would be added again.
        case TweenKind::RotateAround:
            // Turned by increments, so it adds to whatever else turns the object.
            tr->localEulerAngles += t.to * (e - t.fromF);
            t.fromF = e;
            break;
        case TweenKind::Color:
            for (auto& p : t.parts)
                if (Component* c = p.component.get()) Tint::Set(c, Color::Lerp(p.start, t.toC, e));
            break;
        case TweenKind::Alpha:
            for (auto& p : t.parts)
                if (Component* c = p.component.get()) Tint::SetAlpha(c, Mathf::LerpUnclamped(p.start.a, t.toF, e));
            break;
        case TweenKind::Value: break;   // the setter is a callback: StepTween calls it
    }
}

// One frame of one tween. Callbacks may create or cancel tweens, which can move the slot
// storage, so the tween is looked up again after each of them.
void StepTween(uint32_t slot) {
    Tween* t = &g_slots[slot];
    const uint32_t gen = t->generation;
    // Checked before anything is written, because Apply uses the target's transform without
    // testing it.
    if (t->hasTarget && (!t->target || t->target->IsDestroyPending())) {
        Kill(*t);
        return;
    }
    double elapsed = Now(t->unscaled) - t->createdAt;
    // The small tolerance keeps rounding in the clock from delaying the start by a frame; the end
    // test below has the same one.
    if (elapsed + 1e-6 < t->delay) return;
    if (!t->started) {
        t->started = true;
        Begin(*t);
    }
    double run = elapsed - t->delay;
    // A time of zero or less finishes in the first step, which also keeps the division below from
    // being reached.
    bool done = t->time <= 0 || run >= t->time - 1e-6;
    float progress = done ? 1.0f : Mathf::Clamp01(static_cast<float>(run / t->time));
    float eased = Easing::Evaluate(t->ease, progress);
    Apply(*t, eased);
    if (t->kind == TweenKind::Value && t->setter) {
        // Called through a copy, since the callback may cancel its own tween and Kill would then
        // destroy the function while it runs.
        auto fn = t->setter;
        fn(Mathf::LerpUnclamped(t->fromF, t->toF, eased));
        t = Find(slot, gen);
        if (!t) return;
    }
    if (t->onUpdate) {
        auto fn = t->onUpdate;
        fn(progress);
        t = Find(slot, gen);
        if (!t) return;
    }
    if (!done) return;
    // Taken out before Kill clears it and called afterwards, so inside the callback this tween no
    // longer counts as active.
    auto complete = std::move(t->onComplete);
    Kill(*t);
    if (complete) complete();
}
}  // namespace

// --- TweenHandle ---------------------------------------------------------------

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (Tween* t = Find(slot_, generation_)) t->delay = seconds > 0 ? seconds : 0;
    return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tween* t = Find(slot_, generation_)) t->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (Tween* t = Find(slot_, generation_)) {
        // The two clocks read differently, so a tween that has not started is stamped anew on the
        // clock it will now use. Any delay already served begins again.
        if (t->unscaled != ignore && !t->started) t->createdAt = Now(ignore);
        t->unscaled = ignore;
    }
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (Tween* t = Find(slot_, generation_)) t->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> fn) {
    if (Tween* t = Find(slot_, generation_)) t->onUpdate = std::move(fn);
    return *this;
}
bool TweenHandle::IsActive() const { return Find(slot_, generation_) != nullptr; }
void TweenHandle::Cancel() {
    if (Tween* t = Find(slot_, generation_)) Kill(*t);
}

// --- TweenService ---------------------------------------------------------------

void TweenService::Init(int capacity) {
    EnsureTweensHooked();
    if (capacity > 0) {
        g_slots.reserve(capacity);
        g_order.reserve(capacity);
        g_free.reserve(capacity);
    }
}

TweenHandle TweenService::Move(GameObject* go, const Vector3& to, float time) {
    auto h = Create(TweenKind::Move, go, true, time);
    if (Tween* t = Find(h.slot_, h.generation_)) t->to = to;
    return h;
}
TweenHandle TweenService::MoveLocal(GameObject* go, const Vector3& to, float time) {
    auto h = Create(TweenKind::MoveLocal, go, true, time);
    if (Tween* t = Find(h.slot_, h.generation_)) t->to = to;
    return h;
}
TweenHandle TweenService::MoveBy(GameObject* go, const Vector3& by, float time) {
    auto h = Create(TweenKind::MoveBy, go, true, time);
    if (Tween* t = Find(h.slot_, h.generation_)) t->to = by;
    return h;
}
TweenHandle TweenService::MoveLocalBy(GameObject* go, const Vector3& by, float time) {
    auto h = Create(TweenKind::MoveLocalBy, go, true, time);
    if (Tween* t = Find(h.slot_, h.generation_)) t->to = by;
    return h;
}
TweenHandle TweenService::MovePath(GameObject* go, std::vector<Vector3> points, float time, bool local) {
    auto h = Create(TweenKind::Path, go, true, time);
    if (Tween* t = Find(h.slot_, h.generation_)) {
        t->path = std::make_shared<TweenPath>(TweenPath::Kind::Through, std::move(points));
        t->local = local;
    }
    return h;
}
TweenHandle TweenService::MoveBezier(GameObject* go, std::vector<Vector3> points, float time, bool local) {
    auto h = Create(TweenKind::Path, go, true, time);
    if (Tween* t = Find(h.slot_, h.generation_)) {
        t->path = std::make_shared<TweenPath>(TweenPath::Kind::Bezier, std::move(points));
        t->local = local;
    }
    return h;
}
TweenHandle TweenService::Scale(GameObject* go, const Vector3& to, float time) {
    auto h = Create(TweenKind::Scale, go, true, time);
    if (Tween* t = Find(h.slot_, h.generation_)) t->to = to;
    return h;
}
TweenHandle TweenService::RotateZ(GameObject* go, float toDegrees, float time) {
    auto h = Create(TweenKind::RotateZ, go, true, time);
    if (Tween* t = Find(h.slot_, h.generation_)) t->to = {0, 0, toDegrees};
    return h;
}
TweenHandle TweenService::RotateAround(GameObject* go, const Vector3& axis, float degrees, float time) {
    auto h = Create(TweenKind::RotateAround, go, true, time);
    // The length of the axis has no effect: (0, 0, 5) with 90 degrees gives (0, 0, 90).
    if (Tween* t = Find(h.slot_, h.generation_)) t->to = axis.normalized() * degrees;
    return h;
}
TweenHandle TweenService::ColorTo(GameObject* go, const Color& to, float time) {
    auto h = Create(TweenKind::Color, go, true, time);
    if (Tween* t = Find(h.slot_, h.generation_)) t->toC = to;
    return h;
}
TweenHandle TweenService::ColorTo(GameObject* go, const Color& from, const Color& to, float time) {
    auto h = Create(TweenKind::Color, go, true, time);
    if (Tween* t = Find(h.slot_, h.generation_)) {
        t->fromC = from;
        t->toC = to;
        t->hasFrom = true;
    }
    return h;
}
TweenHandle TweenService::Alpha(GameObject* go, float to, float time) {
    auto h = Create(TweenKind::Alpha, go, true, time);
    if (Tween* t = Find(h.slot_, h.generation_)) t->toF = to;
    return h;
}
TweenHandle TweenService::Alpha(GameObject* go, float from, float to, float time) {
    auto h = Create(TweenKind::Alpha, go, true, time);
    if (Tween* t = Find(h.slot_, h.generation_)) {
        t->fromF = from;
        t->toF = to;
        t->hasFrom = true;
    }
    return h;
}
TweenHandle TweenService::Value(GameObject* owner, float from, float to, float time, std::function<void(float)> setter) {
    // The one kind that accepts a null target; it is then not bound to the life of any object.
    auto h = Create(TweenKind::Value, owner, false, time);
    if (Tween* t = Find(h.slot_, h.generation_)) {
        t->fromF = from;
        t->toF = to;
        t->setter = std::move(setter);
    }
    return h;
}

void TweenService::Cancel(GameObject* go) {
    if (!go) return;
    // Marks tweens dead without changing g_order, so a callback may call this while Advance walks
    // the list.
    for (uint32_t s : g_order) {
        Tween& t = g_slots[s];
        if (t.alive && t.hasTarget && t.target.get() == go) Kill(t);
    }
}

void TweenService::CancelAll() {
    for (uint32_t s : g_order) Kill(g_slots[s]);
}

bool TweenService::IsTweening(GameObject* go) {
    if (!go) return false;
    for (uint32_t s : g_order) {
        const Tween& t = g_slots[s];
        if (t.alive && t.hasTarget && t.target.get() == go) return true;
    }
    return false;
}

int TweenService::ActiveCount() { return g_alive; }

void TweenService::Advance() {
    // Tweens made by callbacks during this pass get their first step in this pass too.
    for (size_t k = 0; k < g_order.size(); ++k) {
        // Copied out, because a callback may append to g_order and move its storage.
        uint32_t slot = g_order[k];
        if (g_slots[slot].alive) StepTween(slot);
    }
    // Compacts in place and keeps the order: with slots 4, 1, 7 and 1 dead, the list becomes 4, 7
    // and slot 1 goes to g_free for reuse.
    size_t w = 0;
    for (size_t k = 0; k < g_order.size(); ++k) {
        uint32_t slot = g_order[k];
        if (g_slots[slot].alive) g_order[w++] = slot;
        else g_free.push_back(slot);
    }
    g_order.resize(w);
}

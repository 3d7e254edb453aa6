/*
 * Plays a shared, read-only controller on one object, holding the parameter values and the
 * per-layer play state here. A single frame hook steps the registered animators that are active.
 * Each step moves the layer times and fires events, writes the tracked values to the object, then
 * looks for transitions and writes again if one was taken. Setters and Play start the runtime
 * state on first use through EnsureStarted, while getters only read what is there. Layers are
 * handled in index order and share one set of parameters, so that order decides who gets a trigger
 * and whose value stays on a property.
 */
#include "engine/anim/Animator.h"
#include <algorithm>
#include <cmath>
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tint.h"

namespace {
std::vector<Animator*>& AnimatorRegistry() {
    // Never freed: components may outlive static destruction at exit.
    static auto* all = new std::vector<Animator*>();
    return *all;
}

// Called from both constructors, but the hook is added once for the whole program; a second one
// would advance every animator twice a frame.
void EnsureHooked() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Engine::AddFrameHook(FramePhase::AfterRoutines, [] {
        // Events may add animators; those wait for the next frame.
        std::vector<Animator*> snapshot = AnimatorRegistry();
        for (Animator* a : snapshot)
            if (a->isActiveAndEnabled() && !a->IsDestroyPending()) a->Advance(Time::deltaTime);
    });
}

// Writes local values, so a track moves its target relative to the parent. ScaleXY leaves z as it
// is.
void ApplyValue(GameObject* go, AnimProperty property, float v) {
    Transform* t = go->transform();
    switch (property) {
        case AnimProperty::PositionX: t->localPosition.x = v; break;
        case AnimProperty::PositionY: t->localPosition.y = v; break;
        case AnimProperty::PositionZ: t->localPosition.z = v; break;
        case AnimProperty::ScaleX: t->localScale.x = v; break;
        case AnimProperty::ScaleY: t->localScale.y = v; break;
        case AnimProperty::ScaleZ: t->localScale.z = v; break;
        case AnimProperty::ScaleXY: t->localScale.x = t->localScale.y = v; break;
        case AnimProperty::RotationZ: t->localEulerAngles.z = v; break;
        case AnimProperty::Alpha:
            for (const Tint::Part& p : Tint::Collect(go, true)) Tint::SetAlpha(p.component, v);
            break;
    }
}
}  // namespace

Animator::Animator() {
    EnsureHooked();
    AnimatorRegistry().push_back(this);
}

// Copies the setup only: the new animator starts with no parameters or layers and enters its
// default states on first use. It has to register itself here, or the frame hook would not find
// it.
Animator::Animator(const Animator& other) : Behaviour(other), controller(other.controller), speed(other.speed) {
    EnsureHooked();
    AnimatorRegistry().push_back(this);
}

Animator::~Animator() {
    // Without this the frame hook would call into a destroyed animator.
    auto& all = AnimatorRegistry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// The reset happens on enabling, not on disabling, so parameters set while disabled are dropped
// too. On the first enabling wasDisabled_ is false, and values set before it survive.
void Animator::OnEnable() {
    // Coming back from disabled starts over, as the state machine's object was reset.
    if (started_ && wasDisabled_) ResetRuntime();
    wasDisabled_ = false;
}

void Animator::OnDisable() { wasDisabled_ = true; }

void Animator::ResetRuntime() {
    started_ = false;
    params_.clear();
    layers_.clear();
}

// Fills the parameters with their defaults and puts each layer in its default state, once until
// the next reset. The controller has to be assigned before this first runs: without one the
// animator still counts as started, with no layers.
void Animator::EnsureStarted() {
    if (started_) return;
    started_ = true;
    params_.clear();
    layers_.clear();
    if (!controller) return;
    for (auto& p : controller->parameters) params_[p.name] = p.defaultValue;
    layers_.resize(controller->layers.size());
    for (size_t l = 0; l < controller->layers.size(); ++l) {
        const auto& layer = controller->layers[l];
        int s = layer.defaultState.empty() ? 0 : controller->FindState(static_cast<int>(l), layer.defaultState);
        // A default name that isn't found, or a layer without states, leaves current at -1, and
        // such a layer is skipped in every step.
        if (s >= 0 && s < static_cast<int>(layer.states.size())) EnterState(static_cast<int>(l), s, 0);
    }
}

// Gives null for an index of -1, so callers can pass current or next without checking them first.
const AnimState* Animator::State(int layer, int index) const {
    if (!controller || layer < 0 || layer >= static_cast<int>(controller->layers.size())) return nullptr;
    const auto& states = controller->layers[layer].states;
    return index >= 0 && index < static_cast<int>(states.size()) ? &states[index] : nullptr;
}

float Animator::Normalized(const AnimState& state, float time) const {
    // A state without length counts as fully played, so an exit time of up to 1 is met at once.
    return state.length > 0 ? time / state.length : 1.0f;
}

void Animator::EnterState(int layer, int state, float normalizedTime) {
    LayerState& ls = layers_[layer];
    const AnimState* s = State(layer, state);
    ls.current = state;
    // Turns the normalised start into seconds: 0.25 of a 2 second state is 0.5. Clearing next
    // below also drops a running cross-fade.
    ls.time = s ? std::max(0.0f, normalizedTime) * s->length : 0;
    ls.next = -1;
    ls.transitionElapsed = ls.transitionDuration = 0;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    EnsureStarted();
    if (!controller) return;
    if (layer < 0) {
        // The loop ends as soon as layer is set, so the lowest layer that has the state is used.
        for (size_t l = 0; l < controller->layers.size() && layer < 0; ++l)
            if (controller->FindState(static_cast<int>(l), state) >= 0) layer = static_cast<int>(l);
    }
    int index = layer >= 0 ? controller->FindState(layer, state) : -1;
    if (index < 0 || layer >= static_cast<int>(layers_.size())) {
        Debug::LogWarning("Animator: no state named " + state + " on " + name());
        return;
    }
    LayerState& ls = layers_[layer];
    if (normalizedTime < 0) {
        // Plays on only when no transition is leading away; during one, the state is started again
        // and the transition dropped.
        if (ls.current == index && ls.next < 0) return;
        normalizedTime = 0;
    }
    EnterState(layer, index, normalizedTime);
    // Shows the new pose now instead of at the next step.
    ApplyTracks();
}

// All parameter kinds share one map of floats. A trigger is a 1 that stays until a transition uses
// it up or ResetTrigger clears it.
void Animator::SetTrigger(const std::string& n) { EnsureStarted(); params_[n] = 1; }
void Animator::ResetTrigger(const std::string& n) { EnsureStarted(); params_[n] = 0; }
void Animator::SetBool(const std::string& n, bool v) { EnsureStarted(); params_[n] = v ? 1.0f : 0.0f; }
// Whole numbers are exact in a float only up to 16777216 either way.
void Animator::SetInteger(const std::string& n, int v) { EnsureStarted(); params_[n] = static_cast<float>(v); }
void Animator::SetFloat(const std::string& n, float v) { EnsureStarted(); params_[n] = v; }

bool Animator::GetBool(const std::string& n) const { return GetFloat(n) != 0; }
int Animator::GetInteger(const std::string& n) const { return static_cast<int>(std::lround(GetFloat(n))); }
// Being const it cannot start the animator, so before the start it falls back on the declared
// default. An unknown name reads as 0.
float Animator::GetFloat(const std::string& n) const {
    auto it = params_.find(n);
    if (it != params_.end()) return it->second;
    if (controller)
        if (auto* p = controller->FindParameter(n)) return p->defaultValue;
    return 0;
}

std::string Animator::GetCurrentStateName(int layer) const {
    // Before the start there are no layers, so the name comes back empty.
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const AnimState* s = State(layer, layers_[layer].current);
    return s ? s->name : std::string();
}

std::string Animator::GetNextStateName(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const AnimState* s = State(layer, layers_[layer].next);
    return s ? s->name : std::string();
}

float Animator::GetCurrentNormalizedTime(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    const AnimState* s = State(layer, layers_[layer].current);
    return s ? Normalized(*s, layers_[layer].time) : 0;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[layer].next >= 0;
}

int Animator::layerCount() const { return controller ? static_cast<int>(controller->layers.size()) : 0; }

// All conditions must hold; an empty list holds too, which lets a transition depend on its exit
// time alone.
bool Animator::ConditionsHold(const AnimTransition& t) const {
    using Mode = AnimCondition::Mode;
    for (const auto& c : t.conditions) {
        float v = GetFloat(c.parameter);
        bool ok = false;
        switch (c.mode) {
            case Mode::If: ok = v != 0; break;
            case Mode::IfNot: ok = v == 0; break;
            case Mode::Greater: ok = v > c.threshold; break;
            case Mode::Less: ok = v < c.threshold; break;
            // Compared with a small tolerance because whole numbers and computed values are both
            // stored as floats.
            case Mode::Equals: ok = std::fabs(v - c.threshold) < 1e-4f; break;
            case Mode::NotEqual: ok = std::fabs(v - c.threshold) >= 1e-4f; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimTransition& t) {
    for (const auto& c : t.conditions) {
        const AnimParameter* p = controller->FindParameter(c.parameter);
        // Only parameters declared as triggers are cleared; a bool used as a condition keeps its
        // value.
        if (p && p->type == AnimParamType::Trigger) params_[c.parameter] = 0;
    }
}

// Takes at most one transition, the first in declaration order within each pass. prevNormalized is
// the time before this step, needed to tell whether an exit point was crossed.
void Animator::CheckTransitions(int layer, float prevNormalized) {
    LayerState& ls = layers_[layer];
    const AnimState* cur = State(layer, ls.current);
    if (!cur) return;
    float now = Normalized(*cur, ls.time);
    const auto& transitions = controller->layers[layer].transitions;
    // Transitions from any state are looked at first, then the current state's own.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : transitions) {
            bool fromAny = t.from.empty();
            if (fromAny != (pass == 0)) continue;
            if (!fromAny && t.from != cur->name) continue;
            if (fromAny && t.to == cur->name) continue;
            int dest = controller->FindState(layer, t.to);
            if (dest < 0) continue;
            if (t.hasExitTime) {
                bool reached;
                if (cur->loop) {
                    // Each run of a looping state passes its exit point once.
                    float k = std::max(0.0f, std::floor(prevNormalized - t.exitTime) + 1);
                    // k is the first run whose exit point lies after the previous time. With exit
                    // time 0.75, going from 2.7 to 2.8 gives k = 2 and 2.75 is reached; going from
                    // 1.8 to 2.1 also gives 2, but 2.75 is not. If the conditions fail at that
                    // moment, the next chance is one run later.
                    reached = k + t.exitTime <= now + 1e-6f;
                } else {
                    // Without looping the exit point stays reached, so the transition can still
                    // fire later, once its conditions hold.
                    reached = now + 1e-6f >= t.exitTime;
                }
                if (!reached) continue;
            } else if (t.conditions.empty()) {
                continue;   // a transition with neither conditions nor exit time never fires
            }
            if (!ConditionsHold(t)) continue;
            ConsumeTriggers(t);
            const AnimState* d = State(layer, dest);
            if (t.duration <= 0) {
                EnterState(layer, dest, t.offset);
            } else {
                // current stays the source until Advance finishes the fade. The offset is
                // normalised, so 0.5 into a 2 second state starts at 1 second.
                ls.next = dest;
                ls.nextTime = std::max(0.0f, t.offset) * d->length;
                ls.transitionElapsed = 0;
                ls.transitionDuration = t.duration;
            }
            return;
        }
    }
}

// Covers the time after `from` up to and including `to`, so an event on a step's edge is not fired
// again by the next step. Time that stands still or runs backwards fires nothing.
void Animator::FireEvents(const AnimState& state, float from, float to) {
    if (state.events.empty() || to <= from) return;
    for (const auto& e : state.events) {
        if (!e.action) continue;
        bool fire;
        if (state.loop && state.length > 0) {
            // k picks the first run whose event lies after `from`. For length 2 and an event at
            // 0.5, a step from 4.4 to 4.6 gives k = 2, and 4.5 is inside.
            float k = std::max(0.0f, std::floor((from - e.time) / state.length) + 1);
            fire = e.time + k * state.length <= to;
        } else {
            fire = from < e.time && e.time <= to;
            // A state starts at 0, which the open lower edge would leave out.
            if (from == 0 && e.time == 0) fire = true;
        }
        if (fire) e.action(gameObject());
    }
}

void Animator::ApplyTracks() {
    if (!controller || !gameObject()) return;
    // Looping time wraps, so 4.5 in a 2 second state samples at 0.5; otherwise it stops at the
    // length and holds the final pose.
    auto trackTime = [](const AnimState& s, float time) {
        if (s.loop && s.length > 0) return std::fmod(time, s.length);
        return std::min(time, std::max(0.0f, s.length));
    };
    for (size_t l = 0; l < layers_.size(); ++l) {
        const LayerState& ls = layers_[l];
        const AnimState* cur = State(static_cast<int>(l), ls.current);
        if (!cur) continue;
        const AnimState* nxt = State(static_cast<int>(l), ls.next);
        float w = nxt && ls.transitionDuration > 0 ? std::clamp(ls.transitionElapsed / ls.transitionDuration, 0.0f, 1.0f) : 0;
        struct Value { std::string path; AnimProperty property; float v; bool set; };
        std::vector<Value> values;
        auto put = [&](const AnimTrack& tr, float v, bool blend) {
            for (auto& x : values)
                if (x.path == tr.path && x.property == tr.property) {
                    // A property both states drive is blended: 10 towards 20 at w = 0.25 gives
                    // 12.5. One that only the destination drives takes its full value from the
                    // start of the fade.
                    x.v = blend ? x.v + (v - x.v) * w : v;
                    return;
                }
            values.push_back({tr.path, tr.property, v, true});
        };
        for (const auto& tr : cur->tracks) put(tr, tr.Sample(trackTime(*cur, ls.time)), false);
        if (nxt)
            for (const auto& tr : nxt->tracks) put(tr, tr.Sample(trackTime(*nxt, ls.nextTime)), true);
        // Written after blending, so the object gets one value per path and property from each
        // layer; a higher layer overwrites a lower one. Paths that lead to no child are skipped.
        for (const auto& v : values) {
            GameObject* target = gameObject();
            if (!v.path.empty()) {
                Transform* t = transform()->Find(v.path);
                target = t ? t->gameObject() : nullptr;
            }
            if (target) ApplyValue(target, v.property, v.v);
        }
    }
}

void Animator::Advance(float dt) {
    EnsureStarted();
    if (!controller) return;
    std::vector<std::pair<int, float>> pending;   // layers free to take a transition
    for (size_t l = 0; l < layers_.size(); ++l) {
        int layer = static_cast<int>(l);
        const AnimState* cur = State(layer, layers_[l].current);
        if (!cur) continue;
        float prevTime = layers_[l].time;
        // Taken before the time moves, for the exit check in CheckTransitions.
        float prevNormalized = Normalized(*cur, prevTime);
        layers_[l].time += dt * speed * cur->speed;
        FireEvents(*cur, prevTime, layers_[l].time);
        if (layers_[l].next >= 0) {
            const AnimState* nxt = State(layer, layers_[l].next);
            float prevNext = layers_[l].nextTime;
            layers_[l].nextTime += dt * speed * nxt->speed;
            FireEvents(*nxt, prevNext, layers_[l].nextTime);
            // The fade runs at the animator's speed, not at that of either state.
            layers_[l].transitionElapsed += dt * speed;
            if (layers_[l].transitionElapsed >= layers_[l].transitionDuration) {
                LayerState& ls = layers_[l];
                ls.current = ls.next;
                // The destination keeps the time it played during the fade. This layer is not in
                // pending, so it can take another transition in the next step at the earliest.
                ls.time = ls.nextTime;
                ls.next = -1;
                ls.transitionElapsed = ls.transitionDuration = 0;
            }
        } else {
            pending.push_back({layer, prevNormalized});
        }
    }
    // The looks of this step first, so a state left now still shows its last keys.
    ApplyTracks();
    bool changed = false;
    // A trigger used up by one layer is already 0 when the next layer is checked.
    for (const auto& [layer, prevNormalized] : pending) {
        int before = layers_[layer].current;
        CheckTransitions(layer, prevNormalized);
        changed |= layers_[layer].current != before || layers_[layer].next >= 0;
    }
    // Shows the state just entered, or the start of its fade, within the same step.
    if (changed) ApplyTracks();
}

#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/anim/AnimatorController.h"

// Runs a state machine over the object: the current state of each layer plays at `speed`,
// transitions fire from parameters and triggers, and the states' keyframe tracks drive the
// object's looks. Advanced once a frame after the routines while enabled and active.
// Normalised time counts on past 1 (a looping state at 2.25 is a quarter into its third run).
// Disabling the animator or its object returns it to its default states and parameter values.
class Animator : public Behaviour {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;

    Animator();
    Animator(const Animator& other);
    ~Animator() override;
    COMPONENT_CLONE(Animator)

    // Jumps to the state at once (no cross-fade). layer -1: the first layer with that state.
    // A negative normalisedTime starts the state from its beginning unless it is already
    // the current state, which then plays on.
    void Play(const std::string& state, int layer = -1, float normalizedTime = -1);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;

    // Current state of a layer: during a transition this is still the source state.
    std::string GetCurrentStateName(int layer = 0) const;
    bool IsCurrentState(const std::string& name, int layer = 0) const { return GetCurrentStateName(layer) == name; }
    float GetCurrentNormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // Destination of the running transition; empty when none runs.
    std::string GetNextStateName(int layer = 0) const;
    int layerCount() const;

    // One step of dt game seconds; the frame hook calls it, tests may too.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerState {
        int current = -1;
        float time = 0;           // seconds into the current state (at the state's speed)
        int next = -1;            // transition destination
        float nextTime = 0;
        float transitionElapsed = 0;
        float transitionDuration = 0;
    };

    void ResetRuntime();
    void EnsureStarted();
    void EnterState(int layer, int state, float normalizedTime);
    bool ConditionsHold(const AnimTransition& t) const;
    void ConsumeTriggers(const AnimTransition& t);
    void CheckTransitions(int layer, float prevNormalized);
    void FireEvents(const AnimState& state, float from, float to);
    void ApplyTracks();
    float Normalized(const AnimState& state, float time) const;
    const AnimState* State(int layer, int index) const;

    std::map<std::string, float> params_;
    std::vector<LayerState> layers_;
    bool started_ = false;
    bool wasDisabled_ = false;
};

#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/Object.h"
#include "engine/Routine.h"

class GameObject;
class Transform;

// Something attached to a game object.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Copy of this component for Instantiate of a live object; components that cannot be
    // copied answer none (the copy then lacks them, with a log line).
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
};

// Components whose fields are plain values can be copied by Instantiate.
#define COMPONENT_CLONE(Type) \
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Type>(*this); }

// A component with an enabled flag and life steps, able to host routines.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // Runs the routine at once up to its first wait, then returns.
    RoutineHandle StartRoutine(Routine routine, const std::string& name = "");
    void StopRoutine(const std::string& name);
    void StopAllRoutines();
    bool IsRoutineRunning(const std::string& name) const;
    // Calls fn after delay seconds of game time (a routine on this behaviour).
    void Invoke(std::function<void()> fn, float delay, const std::string& name = "");

private:
    friend class Engine;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledNotified_ = false;   // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
};

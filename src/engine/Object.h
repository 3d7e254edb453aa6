#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

class Object;

// Shared by an object and every handle to it; cleared when the object is gone.
struct ObjectAnchor {
    Object* target = nullptr;
};

// Base of everything that lives in the scene (game objects and components).
class Object {
public:
    Object() : anchor_(std::make_shared<ObjectAnchor>(ObjectAnchor{this})) {}
    // A copy is a new object with its own identity (used when cloning components).
    Object(const Object&) : anchor_(std::make_shared<ObjectAnchor>(ObjectAnchor{this})) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() { anchor_->target = nullptr; }

    // True from Destroy() until the object is removed at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }
    const std::shared_ptr<ObjectAnchor>& Anchor() const { return anchor_; }

private:
    friend class Engine;
    std::shared_ptr<ObjectAnchor> anchor_;
    bool destroyPending_ = false;
};

// Weak handle to a scene object: reads as none once its target has been destroyed
// (from the end of the frame in which Destroy was called).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) anchor_ = static_cast<const Object*>(p)->Anchor();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : anchor_(other.anchor()), ptr_(other.raw()) {}

    T* get() const { return (anchor_ && anchor_->target) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }
    void reset() { anchor_.reset(); ptr_ = nullptr; }

    // Internals for conversions between handle types.
    const std::shared_ptr<ObjectAnchor>& anchor() const { return anchor_; }
    T* raw() const { return ptr_; }

private:
    std::shared_ptr<ObjectAnchor> anchor_;
    T* ptr_ = nullptr;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) { return a.get() == b.get(); }
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) { return a.get() == nullptr; }

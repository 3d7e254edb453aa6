#pragma once
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"

// Position, rotation (Euler degrees) and scale relative to the parent, and the hierarchy.
// The world is flat: only the rotation about z takes part in composing positions.
class Transform : public Component {
public:
    Vector3 localPosition;
    Vector3 localEulerAngles;
    Vector3 localScale{1, 1, 1};

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world position, rotation and scale.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Child by path ("rama/BoardCenter"), inactive children included; none when absent.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;   // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(childCount() - 1); }

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Vector3 lossyScale() const;
    float worldRotationZ() const;
    Vector3 eulerAngles() const;   // x, y local; z world
    void SetEulerAngles(const Vector3& euler);
    void SetWorldRotationZ(float degrees);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    void Translate(const Vector3& by) { localPosition += by; }
    void Rotate(const Vector3& euler) { localEulerAngles += euler; }

private:
    friend class GameObject;
    friend class Engine;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

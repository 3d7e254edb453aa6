/*
 * Keeps a tree of transforms and converts between local values and world space by walking the
 * parent links. World position, scale and rotation are worked out from the ancestors on demand, so
 * a change to a parent shows at once in its descendants. SetParent and SetSiblingIndex keep the
 * two sides of a link in step: the child's parent_ and the parent's children_, whose order is the
 * sibling order.
 */
#include "engine/Transform.h"
#include <algorithm>
#include <cmath>
#include "engine/Engine.h"

namespace {
Vector3 RotateZ(const Vector3& v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::name() const {
    // Static because a reference is returned, which must outlive the call when there is no game
    // object.
    static const std::string none;
    return gameObject_ ? gameObject_->name : none;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World values are read while the old parent is still linked; after the relink they would come
    // out through the new one.
    Vector3 worldPos = position();
    Vector3 worldScale = lossyScale();
    float worldRot = worldRotationZ();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetWorldRotationZ(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // Dividing by the parent's world scale undoes it: world 6 under a parent of 2 gives local
        // 3. Where the parent's scale is 0 the world value is taken as it is.
        localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                      ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    Engine::RefreshActivation(gameObject());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        // Each round matches one path segment against the direct children; among equal names the
        // first in sibling order wins.
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part) { next = c; break; }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, against the shortened list: with three siblings, 5 becomes 2, the
    // last place.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // With scale 2, rotation 90 and position (5, 0, 0), local (1, 0, 0) becomes (2, 0, 0), then
    // (0, 2, 0), then (5, 2, 0), which the parent maps on.
    Vector3 p = Vector3::Scale(local, localScale);
    p = RotateZ(p, localEulerAngles.z) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes TransformPoint in reverse order, outermost ancestor first. An axis with scale 0 has
    // no inverse and gives 0.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = RotateZ(p - localPosition, -localEulerAngles.z);
    return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0,
            localScale.z != 0 ? p.z / localScale.z : 0};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(const Vector3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

// Angles add up without wrapping: 270 under a parent at 180 gives 450.
float Transform::worldRotationZ() const {
    return localEulerAngles.z + (parent_ ? parent_->worldRotationZ() : 0.0f);
}

Vector3 Transform::eulerAngles() const { return {localEulerAngles.x, localEulerAngles.y, worldRotationZ()}; }

void Transform::SetEulerAngles(const Vector3& euler) {
    localEulerAngles.x = euler.x;
    localEulerAngles.y = euler.y;
    SetWorldRotationZ(euler.z);
}

void Transform::SetWorldRotationZ(float degrees) {
    localEulerAngles.z = degrees - (parent_ ? parent_->worldRotationZ() : 0.0f);
}

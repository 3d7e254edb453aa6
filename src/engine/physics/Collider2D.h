#pragma once
#include <optional>
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"

// A flat collision shape on an object, used for pointer hit tests. It takes the layer of
// its object and follows the object's transform (position, rotation about z, scale).
// Only enabled colliders on active objects are found by queries.
class Collider2D : public Behaviour {
public:
    Vector2 offset;      // centre of the shape in the object's local space
    bool isTrigger = false;

    Collider2D();
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    // The object's layer.
    int layer() const;
    // Whether queries may report this collider now.
    bool IsQueryable() const;
    // World-space centre of the shape.
    Vector2 WorldCenter() const;
    // Axis-aligned world box around the shape.
    virtual Bounds bounds() const = 0;
    // Whether the world point lies in the shape (the edge counts as inside).
    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;
    // Distance along a ray to the shape's surface (0 when the origin is inside); none on a
    // miss. direction must be normalised.
    virtual std::optional<float> IntersectRay(Vector2 origin, Vector2 direction, float maxDistance) const = 0;

    // Creation order, used to keep query results stable when depths are equal.
    unsigned long long serial() const { return serial_; }
    // Every collider alive (enabled or not); the query service reads it.
    static const std::vector<Collider2D*>& All();

private:
    void Register();
    unsigned long long serial_ = 0;
};

#pragma once
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class LineRenderer;

// Makes the lower part of a shape lag behind when its object moves (a hanging ribbon, a
// tail). The shape is the object's line strip, its points in the object's local space;
// points with almost no influence stay fixed to the object.
class InertialMesh : public Behaviour {
public:
    float inertia = 0.6f;
    std::vector<Vector3> interpolatedVertices, worldVertices, originalVertices, newVertices;
    std::vector<float> influences;
    bool useVertexColors = false;
    float softness = 1;
    float oldSoftness = 1;
    std::vector<Color> newColors;
    Ref<LineRenderer> myMesh;
    bool meshIsSkinned = false;
    float EPSILON = 0.05f;
    Vector3 oldPosition;

    InertialMesh() = default;
    InertialMesh(const InertialMesh& other)
        : Behaviour(other), inertia(other.inertia), useVertexColors(other.useVertexColors), softness(other.softness),
          EPSILON(other.EPSILON) {}
    COMPONENT_CLONE(InertialMesh)

    void Start() override;
    void FixedUpdate() override;

    void ResetVertices();
    void ComputeInfluences();

private:
    Vector3 ToWorld(const Vector3& local) const;
    Vector3 ToLocal(const Vector3& world) const;
};

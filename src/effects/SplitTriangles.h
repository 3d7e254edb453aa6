#pragma once
#include "engine/Component.h"

class Mesh;

// Facets its object's mesh when it starts: every triangle gets three vertices of its own
// sharing the triangle's normal, tilted at random by `perturb` (0: plain flat shading).
// Only the first submesh is rebuilt.
class SplitTriangles : public Behaviour {
public:
    float perturb = 0;

    SplitTriangles() = default;
    SplitTriangles(const SplitTriangles&) = default;
    COMPONENT_CLONE(SplitTriangles)

    void Start() override;

    static void Split(Mesh& mesh, float perturb);
};

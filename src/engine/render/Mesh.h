#pragma once
#include <memory>
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"

// Vertex data and triangle lists (one list per submesh, three indices a triangle). Texture
// coordinates, normals and colours are empty or one per vertex.
class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;

    int subMeshCount() const { return static_cast<int>(triangles_.size()); }
    // The indices of a submesh; empty for one that does not exist.
    const std::vector<int>& GetTriangles(int submesh = 0) const {
        static const std::vector<int> none;
        return submesh >= 0 && submesh < subMeshCount() ? triangles_[submesh] : none;
    }
    void SetTriangles(std::vector<int> indices, int submesh = 0) {
        if (submesh < 0) return;
        if (submesh >= subMeshCount()) triangles_.resize(submesh + 1);
        triangles_[submesh] = std::move(indices);
    }

private:
    std::vector<std::vector<int>> triangles_;
};

// Holds the mesh of its object. Copies made with Instantiate share the mesh until one asks
// for its own with mesh().
class MeshFilter : public Behaviour {
public:
    std::shared_ptr<Mesh> sharedMesh;

    MeshFilter() = default;
    MeshFilter(const MeshFilter& other) : Behaviour(other), sharedMesh(other.sharedMesh) {}
    COMPONENT_CLONE(MeshFilter)

    // This object's own mesh (copied from the shared one on first use; none without one).
    Mesh* mesh() {
        if (!sharedMesh) return nullptr;
        if (!ownsMesh_) {
            sharedMesh = std::make_shared<Mesh>(*sharedMesh);
            ownsMesh_ = true;
        }
        return sharedMesh.get();
    }

private:
    bool ownsMesh_ = false;
};

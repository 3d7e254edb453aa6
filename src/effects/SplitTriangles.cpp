/*
 * Rebuilds a mesh so that no two triangles share a vertex, which lets each face carry a single
 * flat normal. Start finds the mesh and passes it to Split, which checks the indices, fills new
 * arrays and only then replaces the old ones.
 */
#include "effects/SplitTriangles.h"
#include <cmath>
#include <vector>
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/Mesh.h"

namespace {
Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Unit length; a vector of length 0.00001 or less becomes zero.
Vector3 Normalize(const Vector3& v) {
    const float m = v.magnitude();
    return m > 0.00001f ? v / m : Vector3{};
}
}  // namespace

void SplitTriangles::Start() {
    MeshFilter* filter = GetComponent<MeshFilter>();
    Mesh* mesh = filter ? filter->mesh() : nullptr;
    // Without a mesh filter or a mesh there is nothing to split.
    if (!mesh) return;
    Split(*mesh, perturb);
}

void SplitTriangles::Split(Mesh& mesh, float perturb) {
    const std::vector<int> indices = mesh.GetTriangles(0);
    // Rounds down to whole triangles: 8 indices give 6, and the last two are dropped.
    const int n = static_cast<int>(indices.size()) / 3 * 3;
    const int count = static_cast<int>(mesh.vertices.size());
    // Texture coordinates and colours are carried over only when there is exactly one for each
    // vertex, since they are read with the same indices.
    const bool hasUv = static_cast<int>(mesh.uv.size()) == count && count > 0;
    const bool hasColors = static_cast<int>(mesh.colors.size()) == count && count > 0;
    // The check of all used indices comes before any write, so a bad one leaves the mesh
    // untouched.
    for (int i = 0; i < n; ++i)
        if (indices[i] < 0 || indices[i] >= count) {
            Debug::LogError("SplitTriangles: index " + std::to_string(indices[i]) + " outside the mesh's " +
                            std::to_string(count) + " vertices; mesh left as it is");
            return;
        }
    std::vector<Vector3> vertices(n), normals(n);
    std::vector<Vector2> uv(hasUv ? n : 0);
    std::vector<Color> colors(hasColors ? n : 0);
    std::vector<int> triangles(n);
    for (int k = 0; k < n / 3; ++k) {
        const int a = indices[3 * k], b = indices[3 * k + 1], c = indices[3 * k + 2];
        const Vector3 e1 = Normalize(mesh.vertices[b] - mesh.vertices[a]);
        const Vector3 e2 = Normalize(mesh.vertices[c] - mesh.vertices[b]);
        const Vector3 tilt = perturb != 0 ? Random::insideUnitSphere() * perturb : Vector3{};
        // The tilt is added before normalizing, so the result is still of unit length. A triangle
        // without area has a zero cross product, which leaves only the tilt, or a zero normal when
        // there is none.
        const Vector3 normal = Normalize(Cross(e1, e2) + tilt);
        const int corners[3] = {a, b, c};
        for (int j = 0; j < 3; ++j) {
            const int v = 3 * k + j;
            vertices[v] = mesh.vertices[corners[j]];
            normals[v] = normal;
            if (hasUv) uv[v] = mesh.uv[corners[j]];
            if (hasColors) colors[v] = mesh.colors[corners[j]];
            // Each corner has its own vertex now, so the indices simply count up: triangle 2 uses
            // 6, 7 and 8.
            triangles[v] = v;
        }
    }
    mesh.vertices = std::move(vertices);
    mesh.normals = std::move(normals);
    if (hasUv) mesh.uv = std::move(uv);
    // Vertex colours follow their corners, so the mesh stays whole.
    if (hasColors) mesh.colors = std::move(colors);
    mesh.SetTriangles(std::move(triangles), 0);
}

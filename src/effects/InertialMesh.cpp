/*
 * Gives a line strip inertia by letting its points chase their rigid positions at different rates.
 * Start copies the line's points as the rest shape, sizes the working arrays to match and gives
 * each point an influence from 0 (rigid) up. FixedUpdate then eases the world-space points toward
 * where the rest shape now lies and writes them back to the line.
 */
#include "effects/InertialMesh.h"
#include <algorithm>
#include <cmath>
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/LineRenderer.h"

Vector3 InertialMesh::ToWorld(const Vector3& local) const {
    LineRenderer* line = myMesh.get();
    return line && line->useWorldSpace ? local : transform()->TransformPoint(local);
}

Vector3 InertialMesh::ToLocal(const Vector3& world) const {
    LineRenderer* line = myMesh.get();
    return line && line->useWorldSpace ? world : transform()->InverseTransformPoint(world);
}

void InertialMesh::Start() {
    oldSoftness = softness;
    myMesh = GetComponent<LineRenderer>();
    LineRenderer* line = myMesh.get();
    if (!line) return;
    originalVertices = line->positions();
    const size_t n = originalVertices.size();
    interpolatedVertices.assign(n, Vector3::zero());
    worldVertices.assign(n, Vector3::zero());
    newVertices.assign(n, Vector3::zero());
    influences.assign(n, 0);
    // Must come before ComputeInfluences, which reads the heights from worldVertices.
    ResetVertices();
    ComputeInfluences();
    oldPosition = transform()->position();
}

void InertialMesh::ResetVertices() {
    for (size_t i = 0; i < originalVertices.size(); ++i) interpolatedVertices[i] = worldVertices[i] = ToWorld(originalVertices[i]);
}

void InertialMesh::ComputeInfluences() {
    const size_t n = originalVertices.size();
    if (n == 0) return;
    if (useVertexColors) {
        // A strip has a colour at each end; a point's red is blended along it.
        LineRenderer* line = myMesh.get();
        for (size_t i = 0; i < n; ++i) {
            float f = n > 1 ? static_cast<float>(i) / (n - 1) : 0;
            float red = line ? line->startColor.r + (line->endColor.r - line->startColor.r) * f : 0;
            influences[i] = std::pow(std::max(0.0f, red), softness);
        }
        return;
    }
    float lo = worldVertices[0].y, hi = worldVertices[0].y;
    for (const Vector3& v : worldVertices) {
        lo = std::min(lo, v.y);
        hi = std::max(hi, v.y);
    }
    for (size_t i = 0; i < n; ++i) {
        // The highest point gets 0 and the lowest 1. A level strip gets 0 throughout, which avoids
        // dividing by zero.
        float f = hi > lo ? (hi - worldVertices[i].y) / (hi - lo) : 0;
        // The small exponent lifts the middle: at softness 1, a point halfway down gets 0.5^0.35,
        // about 0.78.
        influences[i] = std::pow(f, 0.35f * softness);
    }
}

void InertialMesh::FixedUpdate() {
    LineRenderer* line = myMesh.get();
    if (!line || originalVertices.empty()) return;
    Vector3 p = transform()->position();
    if (Vector3::Distance(p, oldPosition) > 2) ResetVertices();   // a jump, not a motion
    oldPosition = p;
    if (softness != oldSoftness) {
        // Clamped before it is remembered, so the stored pair stays equal and the influences are
        // not recomputed at every step.
        softness = std::max(softness, 0.05f);
        oldSoftness = softness;
        ComputeInfluences();
    }
    const float dt = Time::fixedDeltaTime;
    for (size_t i = 0; i < originalVertices.size(); ++i) {
        if (influences[i] < EPSILON) {
            newVertices[i] = originalVertices[i];
            continue;
        }
        worldVertices[i] = ToWorld(originalVertices[i]);
        // The share of the gap closed in this step. With dt 0.02 and inertia 0.6, influence 1
        // closes about 3% and influence 0.1 about 90%; zero inertia closes it fully.
        float t = inertia > 0 ? Mathf::Clamp01(1 + (dt / inertia - 1) * Mathf::Clamp01(influences[i])) : 1.0f;
        interpolatedVertices[i] += (worldVertices[i] - interpolatedVertices[i]) * t;
        newVertices[i] = ToLocal(interpolatedVertices[i]);
    }
    line->SetPositions(newVertices);
}

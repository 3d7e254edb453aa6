/*
 * Writes the object's world position and scale, and the camera's view matrix with its inverse,
 * into the particle material. The view belongs to one camera, so the values are written afresh on
 * each call.
 */
#include "effects/ParticleScaler2.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

void ParticleScaler2::OnWillRenderObject(const Camera& camera) {
    ParticleSystem* ps = GetComponent<ParticleSystem>();
    if (!ps) return;
    Material* m = ps->material();
    if (!m) return;
    const Vector3 p = transform()->position();
    const Vector3 s = transform()->lossyScale();
    m->SetVector("_Center", {p.x, p.y, p.z, 0});
    m->SetVector("_Scaling", {s.x, s.y, s.z, 0});
    const Matrix4x4 view = camera.worldToCameraMatrix();
    m->SetMatrix("_Camera", view);
    m->SetMatrix("_CameraInv", view.Inverse());
}

/*
 * Pushes a running time and scaled offsets into the object's material on each update.
 */
#include "app/screen/VertexAnimation.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Renderer.h"

void VertexAnimation::Update() {
    Renderer* r = GetComponent<Renderer>();
    if (!r || !r->HasMaterial()) return;
    Material* m = r->material();
    m->SetFloat("_TimePassed", static_cast<float>(Time::realtimeSinceStartup) * timeMultiplier + randomTimeOffset);
    // The default offsets (1, 0, 0) arrive as (0.001, 0, 0, 0).
    m->SetVector("_Offsets", Vector4(offsets.x * 0.001f, offsets.y * 0.0001f, offsets.z, 0));
}

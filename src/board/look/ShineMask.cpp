#include "board/look/ShineMask.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr const char* kSweep = "ShineSweep";
}

void ShineMask::Awake() {
    offset = Vector2(0, 0);
    started = false;
    ShowRenderer(false);
}

void ShineMask::OnEnable() {
    // A tile switched off and on again keeps shining where it was told to.
    if (started) {
        StopRoutine(kSweep);
        StartRoutine(Sweep(), kSweep);
    }
}

void ShineMask::ShowRenderer(bool shown) {
    if (Renderer* r = GetComponent<Renderer>()) r->SetEnabled(shown);
}

void ShineMask::ApplyOffset() {
    Renderer* r = GetComponent<Renderer>();
    Material* m = r ? r->material() : nullptr;
    if (!m) return;
    // Only the offset moves; a material without the value yet has the texture unscaled.
    const char* st = SpriteRenderer::kShineTexture;
    const Vector4 was = m->HasProperty(st) ? m->GetVector(st) : Vector4(1, 1, 0, 0);
    m->SetVector(st, Vector4(was.x, was.y, offset.x, offset.y));
}

void ShineMask::StartShine() {
    if (started) return;
    started = true;
    ShowRenderer(true);
    StopRoutine(kSweep);
    if (gameObject()->activeInHierarchy()) StartRoutine(Sweep(), kSweep);
}

void ShineMask::StopShine() {
    if (!started) return;
    started = false;
    ShowRenderer(false);
    StopRoutine(kSweep);
}

Routine ShineMask::Sweep() {
    int steps = timeSteps > 0 ? timeSteps : 1;
    float slice = totalTime / static_cast<float>(steps);
    Vector2 step = (Vector2(0, 1) - Vector2(1, 0)) / static_cast<float>(steps);
    while (true) {
        offset = Vector2(0.6f, -0.6f);
        for (int i = 0; i < steps; ++i) {
            offset += step;
            ApplyOffset();
            co_await Seconds(slice);
        }
        // Negative with the defaults: lasts until the next frame.
        co_await Seconds(loopTime - totalTime);
    }
}

/*
 * Derives the texture offset from the time since the level loaded instead of adding to it each
 * frame, so the speed does not depend on the frame rate.
 */
#include "ui/widgets/ScrollableTexture.h"
#include <cmath>
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

// Rounds down, so negative speeds wrap too: -0.25 gives 0.75.
float ScrollableTexture::fract(float v) { return v - std::floor(v); }

void ScrollableTexture::Start() {
    Renderer* r = gameObject()->GetComponent<Renderer>();
    Material* m = r ? r->material() : nullptr;
    if (!m) return;
    Vector4 o = m->GetVector(kOffsetProperty);
    initialOffset = {o.x, o.y};
}

void ScrollableTexture::Update() {
    Renderer* r = gameObject()->GetComponent<Renderer>();
    Material* m = r ? r->material() : nullptr;
    if (!m) return;
    const float t = static_cast<float>(Time::timeSinceLevelLoad);
    m->SetVector(kOffsetProperty, {fract(t * speedU + initialOffset.x), fract(t * speedV + initialOffset.y), 0, 0});
}

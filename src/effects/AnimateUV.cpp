/*
 * Accumulates a texture offset each frame and writes it to the material on top of the starting
 * offset, keeping the tiling; past a limit it holds still for the pause, then starts again from
 * zero.
 */
#include "effects/AnimateUV.h"
#include <algorithm>
#include <cmath>
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr const char* kUvShine = "_ShineTex_ST";
}

void AnimateUV::Start() {
    if (auto* sr = GetComponent<SpriteRenderer>()) mat = sr->material();
    if (!mat) return;
    const Vector4 st = mat->HasProperty(kUvShine) ? mat->GetVector(kUvShine) : Vector4{1, 1, 0, 0};
    initial_u = st.z;
    initial_v = st.w;
    current_u = 2 * initial_u;
    current_v = 2 * initial_v;
    initialTiling = {st.x, st.y};
}

void AnimateUV::Update() {
    // Only u decides when a sweep ends, in either direction: tiling 2 ends it past 3, tiling 0.5
    // past 1. The shine rests where it stopped, as nothing is written meanwhile.
    if (std::fabs(current_u) > std::max(1.5f * initialTiling.x, 1.0f)) {
        u_pause_timer += Time::deltaTime;
        if (u_pause_timer > u_pause) {
            current_u = current_v = 0;
            u_pause_timer = 0;
        }
        return;
    }
    current_u += u_speed * Time::deltaTime;
    current_v += v_speed * Time::deltaTime;
    if (!mat) return;
    mat->SetVector(kUvShine, {initialTiling.x, initialTiling.y, initial_u + current_u, initial_v + current_v});
    if (mat->HasProperty("_ScreenAspect"))
        mat->SetFloat("_ScreenAspect", static_cast<float>(Screen::width()) / std::max(1, Screen::height()));
    if (mat->HasProperty("_ColorMask")) mat->SetColor("_ColorMask", Color(0.8666667f, 0.76862746f, 0.2509804f, 1));
}

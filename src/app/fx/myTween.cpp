/*
 * Fades a tree's colours, alphas and material values with routines that take a fixed number of
 * small steps. Most public fades wrap a step function in Stepped, which hands it the live object
 * and a ratio rising from 1/n to 1; FadeEmissive has its own routine, which works from recorded
 * start values. ActivateFade builds on these, pairing a show or hide routine with a particle
 * switch. Objects are held by Ref and looked up again after a wait, so one destroyed meanwhile is
 * left alone.
 */
#include "app/fx/myTween.h"
#include <cmath>
#include <functional>
#include <vector>
#include "effects/ParticleScaler.h"
#include "engine/GameObject.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIGraphic.h"
#include "engine/render/UIImage.h"

namespace {
using StepFn = std::function<void(GameObject*, float ratio)>;

float Squared(float r) { return std::min(r * r, 1.0f); }
float Linear(float r) { return std::clamp(r, 0.0f, 1.0f); }
float Cubed(float r) { return std::clamp(r * r * r, 0.0f, 1.0f); }

// v + f x (target - v); the last step (f = 1) lands on the target exactly.
float Toward(float v, float target, float f) { return f >= 1 ? target : v + f * (target - v); }
Color Toward(const Color& v, const Color& target, float f) {
    return {Toward(v.r, target.r, f), Toward(v.g, target.g, f), Toward(v.b, target.b, f), Toward(v.a, target.a, f)};
}

// The parts of the tree on active objects, gathered afresh at every step.
template <class T>
std::vector<T*> Active(GameObject* go) { return go->GetComponentsInChildren<T>(false); }

// Waits the delay (when above 0), then runs n steps, each followed by a wait of the interval
// (when above 0, or always with waitEvenWhenZero). Ends quietly once the object is gone.
Routine Stepped(Ref<GameObject> obj, float time, float delay, StepFn step, bool waitEvenWhenZero) {
    if (delay > 0) co_await Seconds(delay);
    const int n = myTween::StepCount(time);
    // StepCount is at least 1, so the division holds. A time of 0.7 s gives 22 steps of about
    // 0.032 s.
    const float interval = time / n;
    for (int i = 1; i <= n; ++i) {
        GameObject* go = obj.get();
        if (!go) co_return;
        // The ratio counts steps, not clock time, so slow frames stretch the fade instead of
        // skipping part of it.
        step(go, static_cast<float>(i) / n);
        if (interval > 0 || waitEvenWhenZero) co_await Seconds(interval);
    }
}

Routine Emissive(Ref<GameObject> obj, Vector4 target, float time, float delay) {
    if (delay > 0) co_await Seconds(delay);
    GameObject* go = obj.get();
    if (!go) co_return;
    // Each part has its own Ref, since a child can be destroyed while the rest of the tree lives
    // on.
    struct Part { Ref<Renderer> renderer; Vector4 start; };
    std::vector<Part> parts;
    for (Renderer* r : Active<Renderer>(go)) {
        bool has = r->HasMaterial() && r->sharedMaterial->HasProperty("_EmissiveColor");
        // A first component of -1 marks a part without the property; write skips parts whose start
        // is below 0. The entry is recorded after the delay, so the fade starts from the values of
        // that moment.
        parts.push_back({Ref<Renderer>(r), has ? r->sharedMaterial->GetVector("_EmissiveColor") : Vector4(-1, -1, -1, 0)});
    }
    auto write = [&](float f) {
        for (auto& p : parts) {
            Renderer* r = p.renderer.get();
            if (!r || p.start.x < 0 || !r->HasMaterial()) continue;
            r->material()->SetVector("_EmissiveColor", {Toward(p.start.x, target.x, f), Toward(p.start.y, target.y, f),
                                                        Toward(p.start.z, target.z, f), 0});
        }
    };
    // A time this short sets the target outright, without a wait.
    if (time < 0.0001f) {
        write(1);
        co_return;
    }
    const int n = myTween::StepCount(time);
    const float interval = time / n;
    for (int i = 1; i <= n; ++i) {
        if (!obj) co_return;
        write(Squared(static_cast<float>(i) / n));   // from the recorded start: a true ease-in
        co_await Seconds(interval);
    }
}

Routine DelayedSwitch(Ref<GameObject> obj, bool activate, float delay) {
    if (delay > 0) co_await Seconds(delay);
    if (GameObject* go = obj.get()) go->SetActive(activate);
}

void StopParticles(ParticleSystem* ps, float duration) {
    // Live particles keep at most duration seconds: with 0.5, one that had 2 s left gets 0.5 and
    // one with 0.2 keeps 0.2.
    for (auto& p : ps->GetParticles()) p.remainingLifetime = std::min(p.remainingLifetime, duration);
    ps->emissionEnabled = false;
    ps->Stop();
}

Routine ParticleSwitch(Ref<GameObject> obj, bool activate, float delay, float duration) {
    co_await Seconds(delay);   // a delay of 0 lasts until the next frame
    GameObject* go = obj.get();
    if (!go) co_return;
    // Parts on inactive objects are included here, unlike in the fades.
    for (ParticleSystem* ps : go->GetComponentsInChildren<ParticleSystem>(true)) {
        if (activate) {
            // StopParticles turned emission off, so it has to come back on along with Play.
            ps->emissionEnabled = true;
            ps->Play();
        } else {
            StopParticles(ps, duration);
        }
    }
}
}  // namespace

int myTween::StepCount(float time) {
    // The small slack keeps 0.033 s at one step despite float rounding.
    int n = static_cast<int>(std::ceil(time / kStepTime - 1e-4f));
    // A time of 0 still gives one step, whose ratio of 1 lands on the target.
    return std::max(1, n);
}

void myTween::SpriteColorFade(GameObject* obj, const Color& color, float time, float delay) {
    if (!obj) return;
    StartRoutine(Stepped(obj, time, delay, [color](GameObject* go, float r) {
        float f = Squared(r);
        // Each step starts from the colour the sprite has now, not from the first one, so the
        // eased factors compound. With 3 steps they are 1/9, 4/9 and 1: a channel going from 1 to
        // 0 passes 0.889 and 0.494, where a fixed start would give 0.889 and 0.556. Two fades
        // running on one object therefore pull against each other.
        for (auto* s : Active<SpriteRenderer>(go)) s->color = Toward(s->color, color, f);
        for (auto* g : Active<UIGraphic>(go)) g->color = Toward(g->color, color, f);
        for (auto* cg : Active<CanvasGroup>(go)) cg->alpha = Toward(cg->alpha, color.a, f);
    }, false));
}

void myTween::SpriteAlphaFade(GameObject* obj, float alpha, float time, float delay) {
    if (!obj) return;
    StartRoutine(Stepped(obj, time, delay, [alpha](GameObject* go, float r) {
        float f = Squared(r);
        for (auto* s : Active<SpriteRenderer>(go)) s->color.a = Toward(s->color.a, alpha, f);
        for (auto* t : Active<TextMesh>(go)) t->color.a = Toward(t->color.a, alpha, f);
        for (auto* g : Active<UIGraphic>(go)) g->color.a = Toward(g->color.a, alpha, f);
        // Groups follow the plain ratio, so they run ahead of the renderers.
        for (auto* cg : Active<CanvasGroup>(go)) cg->alpha = Toward(cg->alpha, alpha, Linear(r));
    }, false));
}

void myTween::ImageColorFade(GameObject* obj, const Color& color, float time) {
    if (!obj) return;
    StartRoutine(Stepped(obj, time, 0, [color](GameObject* go, float r) {
        float f = Squared(r);
        for (auto* img : Active<UIImage>(go)) {
            // An image with a material fades that material's "_Color", and its own colour stays as
            // it was.
            if (img->material) img->material->SetColor("_Color", Toward(img->material->GetColor("_Color"), color, f));
            else img->color = Toward(img->color, color, f);
        }
    }, true));
}

void myTween::CanvasGroupAlphaFade(GameObject* obj, float alpha, float time, float delay) {
    if (!obj) return;
    StartRoutine(Stepped(obj, time, delay, [alpha](GameObject* go, float r) {
        for (auto* cg : Active<CanvasGroup>(go)) cg->alpha = Toward(cg->alpha, alpha, Squared(r));
    }, false));
}

void myTween::FadeSaturation(GameObject* obj, float value, float time, float delay) {
    if (!obj) return;
    StartRoutine(Stepped(obj, time, delay, [value](GameObject* go, float r) {
        // The cube starts more slowly than the square: halfway through, the factor is 0.125
        // instead of 0.25.
        float f = Cubed(r);
        for (auto* img : Active<UIImage>(go))
            if (img->material && img->material->HasProperty("_Saturation"))
                img->material->SetFloat("_Saturation", Toward(img->material->GetFloat("_Saturation"), value, f));
        for (auto* s : Active<SpriteRenderer>(go))
            if (s->HasMaterial() && s->sharedMaterial->HasProperty("_Saturation")) {
                Material* m = s->material();
                m->SetFloat("_Saturation", Toward(m->GetFloat("_Saturation"), value, f));
            }
    }, false));
}

void myTween::FadeEmissive(GameObject* obj, float x, float y, float z, float time, float delay) {
    if (!obj) return;
    StartRoutine(Emissive(obj, Vector4(x, y, z, 0), time, delay));
}

void myTween::Activate(GameObject* obj, bool activate, float delay) {
    if (!obj) return;
    // Without a delay the switch is done when the call returns; otherwise it comes later, from the
    // routine.
    if (delay == 0) {
        obj->SetActive(activate);
        return;
    }
    StartRoutine(DelayedSwitch(Ref<GameObject>(obj), activate, delay));
}

namespace {
Routine ShowWithFade(myTween* fx, Ref<GameObject> obj, float delay, bool isAdditive) {
    if (delay > 0) co_await Seconds(delay);
    GameObject* go = obj.get();
    if (!go) co_return;
    go->SetActive(true);
    if (isAdditive) {
        // The additive kind moves colour instead of alpha, as black adds nothing to the picture.
        // It rises from whatever colour the object holds, which is black after an additive hide.
        fx->SpriteColorFade(go, Color::white(), myTween::kFadeTime, 0);
    } else {
        // A fade of 0.0001 s is one step with factor 1, so it puts alpha at 0 outright. It is
        // started before the second fade, which climbs from the alpha it finds.
        fx->SpriteAlphaFade(go, 0, 0.0001f, 0);
        fx->SpriteAlphaFade(go, 1, myTween::kFadeTime, 0);
    }
}

Routine HideWithFade(myTween* fx, Ref<GameObject> obj, float delay, bool isAdditive) {
    // The fade fills the last 0.7 s of the delay: with a delay of 2 it starts at 1.3 s and the
    // object goes off at 2 s. A delay of 0.3 gives a negative wait, so the object goes off after
    // about 0.7 s.
    if (delay > 0) co_await Seconds(delay - myTween::kFadeTime);   // 0 or less: the next frame
    if (GameObject* go = obj.get()) {
        if (isAdditive) fx->SpriteColorFade(go, Color::black(), myTween::kFadeTime, 0);
        else fx->SpriteAlphaFade(go, 0, myTween::kFadeTime, 0);
    }
    // With a delay of 0 this wait is skipped too, and the object goes off right after the fade is
    // started.
    if (delay > 0) co_await Seconds(myTween::kFadeTime);
    if (GameObject* go = obj.get()) go->SetActive(false);
}
}  // namespace

void myTween::ActivateFade(GameObject* obj, bool activate, float delay, bool isAdditive) {
    // A show asked for while a delayed hide is under way finds the object still on and does
    // nothing: the hide goes ahead. Callers that show again wait for the hide to end.
    if (!obj || obj->activeSelf() == activate) return;
    if (activate) {
        StartRoutine(ShowWithFade(this, obj, delay, isAdditive));
        // The factor of 1.1 starts the particles a little after the object is on: at 1.1 s for a
        // delay of 1. The 0.5 has no effect when switching on.
        ActivateParticleSystem(obj, true, delay * 1.1f, 0.5f);
    } else {
        // Particles stop on the next frame whatever the delay, with at most 0.5 s of life left,
        // while the object itself stays on for the delay.
        ActivateParticleSystem(obj, false, 0, 0.5f);
        StartRoutine(HideWithFade(this, obj, delay, isAdditive));
    }
}

void myTween::ActivateParticleSystem(GameObject* obj, bool activate, float delay, float duration) {
    if (!obj) return;
    StartRoutine(ParticleSwitch(obj, activate, delay, duration));
}

void myTween::ActivateParticleSystemDirect(GameObject* obj, bool activate) {
    if (!obj) return;
    // This acts at once and leaves emissionEnabled and particle lifetimes alone; a system switched
    // off by ActivateParticleSystem gets its emission flag back through that same method.
    for (ParticleSystem* ps : obj->GetComponentsInChildren<ParticleSystem>(true)) {
        if (activate) {
            if (auto* scaler = ps->GetComponent<ParticleScaler>()) scaler->ForceValues();
            ps->Stop();
            ps->Play();
        } else {
            ps->Stop();
        }
    }
}

/*
 * Plays the whole run of one pooled text. StartAnim clears what an earlier run left going, sets
 * the text and colours, then starts a rise, a scale-up and the FadeSteps routine together, with
 * timer as their common length. The end of the rise hands the object back to its pool.
 */
#include "app/fx/FloatingText.h"
#include "app/fx/ObjectPoolManager.h"
#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"

namespace {
// The platform's colour equality: the four channels within a squared distance of 1e-10.
bool SameColor(const Color& a, const Color& b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

Material* TextMaterial(GameObject* go) {
    TextMesh* mesh = go->GetComponent<TextMesh>();
    if (!mesh) mesh = go->GetComponentInChildren<TextMesh>(true);
    return mesh ? mesh->material() : nullptr;
}
}  // namespace

void FloatingText::StartAnim(const std::string& text, const Color& c) {
    GameObject* go = gameObject();
    float t = timer;
    // A text handed out again before its last rise ended must not be sent back by that rise.
    TweenService::Cancel(go);
    StopRoutine("FadeSteps");

    TextMesh* mesh = go->GetComponent<TextMesh>();
    if (!mesh) mesh = go->GetComponentInChildren<TextMesh>(true);
    if (mesh) mesh->text = text;
    color = c;
    if (Material* m = TextMaterial(go)) {
        m->SetColor("_Color", c);
        // White text gets a black outline, any other colour a white one.
        m->SetColor("_OutlineColor", SameColor(c, Color::white()) ? Color::black() : Color::white());
    }
    go->transform()->localScale = Vector3::zero();

    // The callback holds a Ref, so a text destroyed during the rise is not handed back.
    Ref<GameObject> self(go);
    TweenService::MoveBy(go, {0, 0.5f, 0}, t).OnComplete([self] {
        if (GameObject* g = self.get()) ObjectPoolManager::Instance()->Destroy(PoolId::FloatingText, g);
    });
    TweenService::Scale(go, Vector3::one(), t / 2).SetEase(Ease::OutBack);
    StartRoutine(FadeSteps(c, t), "FadeSteps");
}

Routine FloatingText::FadeSteps(Color c, float t) {
    co_await Seconds(t / 2);
    // Alpha takes 1, 0.8, 0.6, 0.4 and 0.2. With t = 1 these fall at 0.5, 0.6, 0.7, 0.8 and 0.9 s,
    // just before the rise ends.
    for (int k = 0; k < 5; ++k) {
        if (k > 0) co_await Seconds(t / 10);
        if (Material* m = TextMaterial(gameObject())) m->SetColor("_Color", c.WithAlpha(1 - k / 5.0f));
    }
}

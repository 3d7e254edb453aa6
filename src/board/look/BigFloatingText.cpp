/*
 * Shows a feedback word in one of two forms, chosen by whether variant2Text is set. SetString
 * fills the banner text or the 3D text with its shadows, and Activate then places the object and,
 * for the 3D form only, starts the timed pop that ends by giving it back to the pool.
 */
#include "board/look/BigFloatingText.h"
#include <cmath>
#include "app/fx/ObjectPoolManager.h"
#include "app/screen/ForcePosition.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIText.h"
#include "engine/tween/TweenService.h"
#include "ui/buttons/StylizedButton.h"

void BigFloatingText::Awake() {
    textMesh = Ref<TextMesh>(GetComponent<TextMesh>());
    if (TextMesh* t = textMesh.get()) oldString = t->text;
}

void BigFloatingText::SetString(const std::string& s) {
    if (UIText* ui = variant2Text.get()) {
        ui->text = s;
        // Works on the text component, so the new string must already be in it.
        StylizedButton::ConvertToLowerUppercases(ui);
    } else {
        if (TextMesh* t = textMesh.get()) t->text = s;
        for (auto& sh : shadows)
            if (TextMesh* t = sh.get()) t->text = s;
    }
    // Update compares against this copy; without it the shadows would be rewritten each frame.
    oldString = s;
}

void BigFloatingText::Update() {
    if (variant2Text) return;
    // Something else wrote the text: the shadows follow.
    if (TextMesh* t = textMesh.get(); t && t->text != oldString) SetString(t->text);
}

void BigFloatingText::Activate() {
    Transform* tr = transform();
    tr->localScale = Vector3(1, 1, 1);
    if (variant2Text) {
        tr->localScale = Vector3(2, 2, 2);
        tr->localPosition = Vector3(0, 1, -15);
        if (ForcePosition* pin = GetComponentInChildren<ForcePosition>(true)) {
            pin->position = tr->position();
            pin->keepOriginalPosition = false;
        }
        return;
    }
    // A pop still running from an earlier call would move this one and return it to the pool too
    // early.
    StopRoutine("Pop");
    TweenService::Cancel(gameObject());
    // With animTime 1.5, h is 0.75: growth ends at 0.75 s, the fade starts at 1.125 s and the
    // object goes back at 1.5 s.
    StartRoutine(Pop(animTime / 2), "Pop");
}

Routine BigFloatingText::Pop(float h) {
    GameObject* go = gameObject();
    Transform* tr = transform();
    tr->localPosition = Vector3(0, -5, -8);
    tr->localScale = Vector3(0, 0, 0);
    TweenService::Alpha(go, 1, 0.05f);
    TweenService::Value(go, tr->localPosition.y, 0, h, [tr](float y) { tr->localPosition.y = y; });
    TweenService::Scale(go, Vector3(1.5f, 1.5f, 1.5f), h).SetEase(Ease::OutCirc);
    // Timed from the start, so frame rounding does not add up over the three waits.
    double start = Time::time;
    auto after = [start](double t) { return Until([start, t] { return Time::time - start >= t - 1e-6; }); };
    co_await after(h);
    TweenService::Value(go, tr->localPosition.y, 5, h, [tr](float y) { tr->localPosition.y = y; });
    TweenService::Scale(go, Vector3(0.2f, 0.2f, 0.2f), h).SetEase(Ease::InCirc);
    co_await after(1.5 * h);
    TweenService::Alpha(go, 0, h);
    co_await after(2 * h);
    // The fade begun at 1.5 * h is still running at 2 * h and must not go on acting on a pooled
    // object.
    TweenService::Cancel(go);
    tr->localScale = Vector3(1, 1, 1);
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->Destroy(PoolId::BigFloatingText, go);
}

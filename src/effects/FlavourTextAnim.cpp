/*
 * Animates a banner's width and position around a text. Enabling collapses the banner and clears
 * started; the next Update measures the text and starts two routines side by side, one that opens
 * the banner and one that waits and then closes it. A tween moves the x of dummy, and the routines
 * sample that x as the current width. The closing routine ends the cycle by handing the holder to
 * the pool.
 */
#include "effects/FlavourTextAnim.h"
#include "app/fx/ObjectPoolManager.h"
#include "app/fx/myTween.h"
#include "board/look/BigFloatingText.h"
#include "engine/GameObject.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"
#include "engine/tween/TweenService.h"

UIRect* FlavourTextAnim::Banner() const {
    UIRect* r = GetComponent<UIRect>();
    return r ? r : gameObject()->AddComponent<UIRect>();
}

Vector2 FlavourTextAnim::TextSize() const {
    UIText* t = text.get();
    return t ? t->LocalSize() : Vector2(0, 0);
}

void FlavourTextAnim::SetBannerWidth(float w, float anchoredX) {
    UIRect* r = Banner();
    r->size.x = w;
    Vector2 p = r->anchoredPosition();
    r->SetAnchoredPosition(Vector2(anchoredX, p.y));
}

void FlavourTextAnim::Start() { Banner()->SetSize(Vector2(0, 0)); }

void FlavourTextAnim::OnEnable() {
    Banner()->SetSize(Vector2(0, 0));
    started = false;
}

void FlavourTextAnim::Update() {
    if (started) return;
    started = true;
    // Measured on the first Update after enabling, so a text set between the two still counts.
    Vector2 ts = TextSize();
    originalW = 1.2f * ts.x;
    Banner()->SetSize(Vector2(0, ts.y));
    if (Transform* t = leftFx.get()) t->gameObject()->SetActive(false);
    if (Transform* t = rightFx.get()) t->gameObject()->SetActive(false);
    if (Transform* t = smokeFx.get()) t->gameObject()->SetActive(false);
    DoAnim();
}

void FlavourTextAnim::DoAnim() {
    StartRoutine(IncreaseWidth(0.7f, originalW), "IncreaseWidth");
    // Both routines start now, so this delay includes the 0.7 s of opening: with the default
    // pause, closing begins after 2.7 s.
    StartRoutine(DecreaseWidth(0.7f, originalW, inBetweenDelay + 0.7f), "DecreaseWidth");
}

Routine FlavourTextAnim::IncreaseWidth(float duration, float newWidth) {
    myTween* fades = myTween::Instance();
    if (Transform* fx = rightFx.get()) {
        if (fades) {
            fades->Activate(fx->gameObject(), true, 0);
            fades->ActivateParticleSystem(fx->gameObject(), true, 0, 0.5f);
            fades->ActivateParticleSystem(fx->gameObject(), false, duration, 0.5f);
        } else {
            fx->gameObject()->SetActive(true);
        }
    }
    if (Transform* fx = smokeFx.get()) fx->gameObject()->SetActive(true);
    // The callback holds its own copy of the Ref and tests it at each call, since the tween runs
    // on after this block is left.
    Ref<Transform> driver = dummy;
    if (Transform* d = driver.get()) {
        d->localPosition.x = 0;
        TweenService::Value(gameObject(), 0, newWidth, duration, [driver](float v) {
            if (Transform* t = driver.get()) t->localPosition.x = v;
        }).SetEase(Ease::InOutQuad);
    }
    constexpr int kSteps = 15;
    for (int i = 0; i < kSteps; ++i) {
        if (i > 0) co_await Seconds(duration / kSteps);
        // Without dummy the width grows linearly: the first step gives 1/15 of newWidth, the
        // fifteenth all of it.
        float w = dummy ? dummy->localPosition.x : newWidth * (i + 1) / kSteps;
        // With a centred pivot this pins the left edge. For originalW 120, width 40 is placed at
        // -40 and spans -60 to -20; width 120 is placed at 0 and spans -60 to 60.
        SetBannerWidth(w, w / 2 - originalW / 2);
    }
}

Routine FlavourTextAnim::DecreaseWidth(float duration, float newWidth, float delay) {
    co_await Seconds(delay);
    myTween* fades = myTween::Instance();
    if (Transform* fx = leftFx.get()) {
        if (fades) {
            fades->Activate(fx->gameObject(), true, 0);
            fades->ActivateParticleSystem(fx->gameObject(), true, 0, 0.5f);
            fades->ActivateParticleSystem(fx->gameObject(), false, duration + 0.2f, 0.5f);
        } else {
            fx->gameObject()->SetActive(true);
        }
    }
    Ref<Transform> driver = dummy;
    if (Transform* d = driver.get()) {
        d->localPosition.x = newWidth;
        TweenService::Value(gameObject(), newWidth, 0, duration, [driver](float v) {
            if (Transform* t = driver.get()) t->localPosition.x = v;
        }).SetEase(Ease::InQuad);
    }
    constexpr int kSteps = 30;
    for (int i = 0; i < kSteps; ++i) {
        if (i > 0) co_await Seconds(duration / kSteps);
        // The linear fallback starts at 29/30 of the width and reaches exactly 0 at the last step.
        float w = dummy ? dummy->localPosition.x : newWidth * (kSteps - 1 - i) / kSteps;
        // The mirror of the opening offset, pinning the right edge: for originalW 120, width 40 is
        // placed at 40 and spans 20 to 60.
        SetBannerWidth(w, originalW / 2 - w / 2);
    }
    co_await Seconds(0.25);
    // Lets Update start a new cycle. It is cleared before the holder goes back to the pool.
    started = false;
    BigFloatingText* holder = gameObject()->GetComponentInParent<BigFloatingText>();
    if (holder && ObjectPoolManager::Instance())
        ObjectPoolManager::Instance()->Destroy(PoolId::BigFloatingText, holder->gameObject());
}

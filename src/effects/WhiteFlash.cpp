#include "effects/WhiteFlash.h"
#include "app/fx/myTween.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenService.h"

void WhiteFlash::OnEnable() {
    StopRoutine("DoFlash");
    StartRoutine(DoFlash(), "DoFlash");
}

Routine WhiteFlash::DoFlash() {
    GameObject* glows = gameObject()->FindChild("FrontGlows");
    GameObject* snow = gameObject()->FindChild("Snow");
    if (glows) {
        // A flash started again begins from its own first frame, not from the last one's tweens.
        TweenService::Cancel(glows);
        glows->transform()->SetPosition({-0.38f, 1.08f, -60});
        TweenService::ColorTo(glows, Color::black(), 0.001f);
        glows->transform()->localScale = {0.01f, 0.01f, 0.01f};
        TweenService::Scale(glows, {90, 90, 1}, kGrowTime).SetEase(Ease::Linear);
        TweenService::ColorTo(glows, Color::black(), 0.001f);
        TweenService::ColorTo(glows, Color::black(), Color::white(), kBrightenTime).SetEase(Ease::Linear);
        TweenService::ColorTo(glows, Color::black(), kDarkenTime).SetDelay(kDarkenDelay).SetEase(Ease::Linear);
    } else {
        Debug::LogWarning("WhiteFlash: no child FrontGlows under " + gameObject()->name);
    }
    if (snow) {
        if (myTween* fx = myTween::Instance()) {
            // Snow of an earlier flash stops first, so this one's begins on its own time.
            fx->ActivateParticleSystemDirect(snow, false);
            fx->ActivateParticleSystem(snow, true, kSnowDelay, 0.5f);
        }
    }
    co_return;
}

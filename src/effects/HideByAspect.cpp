/*
 * Ties the object's active state to screen size changes, through a listener added in Awake and
 * removed in OnDestroy.
 */
#include "effects/HideByAspect.h"
#include "app/screen/ScreenSizeListener.h"
#include "engine/GameObject.h"

void HideByAspect::Awake() {
    ScreenSizeListener* l = ScreenSizeListener::Instance();
    if (!l) return;
    Ref<HideByAspect> self(this);
    listenerId_ = l->OnScreenSizeChanged.Add([self](int w, int h) { if (self) self->OnScreenSizeChanged(w, h); });
}

void HideByAspect::OnDestroy() {
    if (listenerId_ && ScreenSizeListener::HasInstance())
        if (ScreenSizeListener* l = ScreenSizeListener::Instance()) l->OnScreenSizeChanged.Remove(listenerId_);
    listenerId_ = 0;
}

void HideByAspect::OnScreenSizeChanged(int w, int h) {
    if (h <= 0) return;
    // The comparison is strict: at the default minimum of 1, a square screen hides the object.
    gameObject()->SetActive(static_cast<float>(w) / static_cast<float>(h) > minimumAspect);
}

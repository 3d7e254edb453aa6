/*
 * Refits the object's scale when the size event of the chosen level fires. Awake subscribes, and
 * OnDestroy must unsubscribe because the handler captures this object.
 */
#include "app/screen/ScaleToScreenOnEvent.h"
#include "app/screen/ScreenFit.h"
#include "engine/Transform.h"

void ScaleToScreenOnEvent::Awake() {
    ScreenSizeListener* l = ScreenSizeListener::Instance();
    if (!l) return;
    auto& ev = rescaleLevel == ScreenSizeListener::RescaleLevel::PRIMARY ? l->OnScreenSizeChanged : l->OnScreenSizeChangedSecondary;
    // The level is remembered because rescaleLevel is public and may change later; the
    // subscription number has to go back to the event that issued it.
    subscribedLevel_ = rescaleLevel;
    subscription_ = ev.Add([this](int, int) { Fit(); });
}

void ScaleToScreenOnEvent::OnDestroy() {
    if (subscription_ && ScreenSizeListener::HasInstance()) {
        ScreenSizeListener* l = ScreenSizeListener::Instance();
        if (subscribedLevel_ == ScreenSizeListener::RescaleLevel::PRIMARY) l->OnScreenSizeChanged.Remove(subscription_);
        else l->OnScreenSizeChangedSecondary.Remove(subscription_);
    }
    subscription_ = 0;
}

void ScaleToScreenOnEvent::Fit() {
    float s = ScreenFit::FitScale(ScreenFit::ReferenceSize(false));
    transform()->localScale = {s, s, 1};
    oldScreenWidth = Screen::width();
    oldScreenHeight = Screen::height();
}

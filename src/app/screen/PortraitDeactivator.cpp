/*
 * Switches a set of objects on or off from the screen size, once on waking and again on the
 * listener's size event; a square screen counts as portrait and hides them.
 */
#include "app/screen/PortraitDeactivator.h"
#include "app/screen/ScreenSizeListener.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

void PortraitDeactivator::Awake() {
    if (ScreenSizeListener* l = ScreenSizeListener::Instance())
        subscription_ = l->OnScreenSizeChanged.Add([this](int w, int h) { Apply(w, h); });
    Apply(Screen::width(), Screen::height());
}

void PortraitDeactivator::OnDestroy() {
    // Asks HasInstance first, so teardown does not call Instance() once the listener is gone.
    if (subscription_ && ScreenSizeListener::HasInstance())
        ScreenSizeListener::Instance()->OnScreenSizeChanged.Remove(subscription_);
    subscription_ = 0;
}

void PortraitDeactivator::Apply(int width, int height) {
    for (auto& o : hideObj)
        if (GameObject* g = o.get()) g->SetActive(width > height);
}

/*
 * Passes backdrop requests on to the loading overlay, which is looked up again on each call, so no
 * pointer to it is kept. Both state queries answer false while there is no overlay.
 */
#include "ui/PauseBackdrop.h"
#include "app/overlay/CloudSpawn.h"
#include "app/startup/MainController.h"

CloudSpawn* PauseBackdrop::Overlay() { return MainController::LoadingOverlay(); }

bool PauseBackdrop::visible() {
    CloudSpawn* o = Overlay();
    return o && o->visible;
}

bool PauseBackdrop::pause() {
    CloudSpawn* o = Overlay();
    return o && o->pause;
}

// Without an overlay the action is dropped, unlike in StartPauseTransitionOut, so a caller must
// not depend on it to carry on.
void PauseBackdrop::StartPauseTransitionIn(std::function<void()> action, Transform* behind) {
    if (CloudSpawn* o = Overlay()) o->StartPauseTransitionIn(std::move(action), behind);
}

void PauseBackdrop::StartPauseTransitionOut(std::function<void()> action) {
    if (CloudSpawn* o = Overlay())
        o->StartPauseTransitionOut(std::move(action));
    else if (action)
        action();
}

void PauseBackdrop::KeepBehind(Transform* window) {
    if (CloudSpawn* o = Overlay()) o->KeepBehind(window);
}

/*
 * Compares the screen with the stored values on each update and raises two events on a difference,
 * the second through a routine that waits for the end of the frame. The lock messages work on the
 * same stored orientation.
 */
#include "app/screen/ScreenSizeListener.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

void ScreenSizeListener::Awake() {
    DontDestroyOnLoad(gameObject());
    // Taken here so that the first Update raises nothing unless the screen has changed since.
    screenWidth = Screen::width();
    screenHeight = Screen::height();
    lastScreenOrientation = Screen::orientation();
}

void ScreenSizeListener::Update() {
    ScreenOrientation o = Screen::orientation();
    int w = Screen::width(), h = Screen::height();
    if (o == lastScreenOrientation && w == screenWidth && h == screenHeight) return;
    // Stored before the events go out, so a subscriber reading the fields sees the new values.
    screenWidth = w;
    screenHeight = h;
    lastScreenOrientation = o;
    OnScreenSizeChanged.Invoke(screenWidth, screenHeight);
    StartRoutine(RaiseSecondaryAtEndOfFrame(), "RaiseSecondaryAtEndOfFrame");
}

Routine ScreenSizeListener::RaiseSecondaryAtEndOfFrame() {
    co_await EndOfFrame();
    // The values stored by then: a later change in the same frame wins.
    OnScreenSizeChangedSecondary.Invoke(screenWidth, screenHeight);
}

void ScreenSizeListener::HandleLockRotation(const std::string& isRotationEnabled) {
    Debug::Log("ScreenSizeListener HandleLockRotation " + isRotationEnabled);
    if (isRotationEnabled == "0") {
        Screen::SetOrientation(lastScreenOrientation);
    } else {
        lastScreenOrientation = Screen::orientation();
        Screen::SetOrientation(ScreenOrientation::AutoRotation);
    }
}

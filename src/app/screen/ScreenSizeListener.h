#pragma once
#include <string>
#include "app/startup/Singleton.h"
#include "engine/Event.h"
#include "engine/Screen.h"

// Watches the screen each frame and tells subscribers when its width, height or
// orientation changed: at once, and again after the end of that frame.
class ScreenSizeListener : public Singleton<ScreenSizeListener> {
public:
    enum class RescaleLevel { PRIMARY = 0, SECONDARY = 1 };
    using OnScreenSizeChangedDelegate = Event<int, int>;
    using OnScreenSizeChangedSecondaryDelegate = Event<int, int>;

    int screenWidth = 0;
    int screenHeight = 0;
    ScreenOrientation lastScreenOrientation = ScreenOrientation::Unknown;

    OnScreenSizeChangedDelegate OnScreenSizeChanged;
    OnScreenSizeChangedSecondaryDelegate OnScreenSizeChangedSecondary;

    ScreenSizeListener() = default;
    ScreenSizeListener(const ScreenSizeListener&) = delete;

    // A rotation message from the platform side: "0" restores the orientation last stored,
    // anything else stores the current one and turns automatic rotation on.
    void HandleLockRotation(const std::string& isRotationEnabled);

    void Awake() override;
    void Update() override;

private:
    Routine RaiseSecondaryAtEndOfFrame();
};

#pragma once
#include <string>
#include "engine/Clock.h"
#include "ui/windows/UIInteractiveWindow.h"

class UIText;

// Tells the player that more levels are coming and counts down to the moment they unlock.
// It neither opens nor closes the pause backdrop.
class ComingSoonLevels : public UIInteractiveWindow {
public:
    Ref<UIText> TitleUp;
    Ref<UIText> TitleDown;
    bool hasCountdown = false;

    void Start() override;
    void Update() override;

    void SetTextUp(const std::string& s);
    void SetTextDown(const std::string& s);
    void SetButtonText(const std::string& s);

    // The countdown line for a span of time left (days, or h:mm:ss, or 00:00:00 once passed)
    // and the whole two-line text for a device locale.
    static std::string CountdownText(TimeSpan span);
    static std::string TitleDownText(TimeSpan span, const std::string& deviceLocale);
    // Time until the hidden levels unlock: configuration "UnhideDateTime" (United States
    // form, local time) minus now; a year from now when it is empty or unreadable.
    static TimeSpan TimeTillLevelsUnlock();
};

/*
 * Shows how long it is until new levels open, recomputed each frame from a configured date. Update
 * takes the remaining span from TimeTillLevelsUnlock, and TitleDownText wraps the text from
 * CountdownText in colour and size tags for the lower label. The text functions work from the span
 * they are given and the locale strings.
 */
#include "ui/dialogs/ComingSoonLevels.h"
#include <cmath>
#include <cstdio>
#include "app/startup/MainController.h"
#include "app/text/Locale.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIText.h"
#include "ui/buttons/UIButton.h"

namespace {
std::string ReplaceFirst(std::string s, const std::string& what, const std::string& with) {
    size_t p = s.find(what);
    // Text without the placeholder comes back unchanged.
    if (p != std::string::npos) s.replace(p, what.size(), with);
    return s;
}
}  // namespace

void ComingSoonLevels::Start() {
    SetTextDown("");
    close_overlay = open_overlay = close_overlay_on_default = false;
    SetButtonText(Locale::GetString("OK"));
    SetTextUp(Locale::GetString("ENDING_MESSAGE"));
    UIInteractiveWindow::Start();
    // Until this is set, Update leaves the lower label empty.
    hasCountdown = true;
}

void ComingSoonLevels::Update() {
    UIInteractiveWindow::Update();
    if (hasCountdown) SetTextDown(TitleDownText(TimeTillLevelsUnlock(), Locale::DetectLocale()));
}

void ComingSoonLevels::SetTextUp(const std::string& s) {
    if (TitleUp) TitleUp->text = s;
}

void ComingSoonLevels::SetTextDown(const std::string& s) {
    if (TitleDown) TitleDown->text = s;
}

void ComingSoonLevels::SetButtonText(const std::string& s) {
    if (!defaultButton) return;
    if (TextMesh* t = defaultButton->gameObject()->GetComponentInChildren<TextMesh>(true)) t->text = s;
}

std::string ComingSoonLevels::CountdownText(TimeSpan span) {
    const float totalDays = static_cast<float>(span.TotalDays());
    float days = std::ceil(totalDays);
    // A span that is negative, zero or not a number counts as no days and falls through to the
    // clock format.
    if (!(days > 0) || std::isinf(days)) days = 0;
    // Part of a day counts as a whole one: 1.25 days rounds up to 2 and is shown in days, while a
    // span of a day or less goes on to the clock.
    if (days >= 2) return ReplaceFirst(Locale::GetString("LEVELS_DAYS"), "%1", std::to_string(static_cast<long long>(days)));
    // The date has passed, so the clock stays at zero instead of showing negative parts.
    if (span.ticks < 0) return "00:00:00";
    // Whole seconds, with fractions dropped. For example, 18187 seconds gives 5 hours, 303 % 60 =
    // 3 minutes and 7 seconds, shown as "05:03:07".
    const int64_t totalSeconds = span.ticks / TimeSpan::TicksPerSecond;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(totalSeconds / 3600 % 24),
                  static_cast<int>(totalSeconds / 60 % 60), static_cast<int>(totalSeconds % 60));
    return buf;
}

std::string ComingSoonLevels::TitleDownText(TimeSpan span, const std::string& deviceLocale) {
    const std::string countdown = CountdownText(span);
    const std::string remaining = Locale::GetString("LEVELS_REMAINING");
    // A prefix test, so any region of Spanish or Portuguese matches; these put the words before
    // the countdown, on the line above it.
    if (deviceLocale.rfind("es", 0) == 0 || deviceLocale.rfind("pt", 0) == 0)
        return "<color=#c19b43>" + remaining + "\n<size=16></size>" + countdown + "</color>";
    return "<color=#c19b43>" + countdown + "\n<size=16>" + remaining + "</size></color>";
}

TimeSpan ComingSoonLevels::TimeTillLevelsUnlock() {
    const DateTime now = Clock::Now();
    const std::string value = MainController::GetConfigValue("UnhideDateTime");
    if (!value.empty()) {
        if (auto moment = DateTime::ParseUs(value)) return *moment - now;
        // Remembers the last bad value, because this runs every frame and would otherwise log the
        // same warning each time. A different bad value is reported again.
        static std::string reported;
        if (reported != value) {
            reported = value;
            Debug::LogWarning("[ComingSoonLevels] UnhideDateTime is not a date: " + value);
        }
    }
    // With no usable date the window shows a steady 365 days.
    return TimeSpan::FromDays(365);
}

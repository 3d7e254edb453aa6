// The moment the hidden levels unhide: the configuration's "UnhideDateTime", read by the
// player profile and by the coming-soon window, whose countdown texts are made from it.
#include "FuzzHarness.h"
#include "app/startup/MainController.h"
#include "store/PlayerProfile.h"
#include "ui/dialogs/ComingSoonLevels.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzBoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MainController::configValues["UnhideDateTime"] = FuzzText(data, size);
    (void)PlayerProfile::LevelUnlockMoment();
    const TimeSpan profile = PlayerProfile::TimeTillLevelsUnlock();
    const TimeSpan window = ComingSoonLevels::TimeTillLevelsUnlock();
    // Both readers agree on the moment (the clock stands still).
    if (profile.ticks != window.ticks) __builtin_trap();
    for (const char* locale : {"en_US", "es_ES"}) (void)ComingSoonLevels::TitleDownText(window, locale);
    (void)ComingSoonLevels::CountdownText(window);
    MainController::configValues.clear();
    FuzzForgetLogs();
    return 0;
}

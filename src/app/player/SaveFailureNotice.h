#pragma once
#include <string>

// Tells the player, once a run, that progress cannot be written and where. Saves report each
// failure here and keep trying; the notice waits for a calm screen (no scene change, nothing
// open but the title menu or the map's button bar).
class SaveFailureNotice {
public:
    static constexpr const char* TEXT_KEY = "SAVE_FAILED_MESSAGE";

    static void Report(const std::string& fileName);
    // Called once a frame by the persistent controller.
    static void Step();
    static bool Pending();
    static bool Shown();
};

#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/backend/headless/RecordingAudioDevice.h"

class AudioDevice;

// The sound device of this run: SDL_mixer under the desktop backend; a recorder under the
// headless backend or when no sound device opens (logged once). Chosen on first use after
// each boot.
class Audio {
public:
    static AudioDevice* Device();
    static std::string DeviceName();
    // Replaces the device until the next boot (tests).
    static void UseDevice(std::unique_ptr<AudioDevice> device);

    // What the recorder took down (empty when sounds go to a real device).
    static const std::vector<AudioEvent>& Recorded();
    static void ClearRecorded();
    // Clips started on the recorder with that name.
    static int PlayCount(const std::string& clip);
};

#pragma once
#include <memory>
#include <string>
#include "engine/audio/AudioDevice.h"

// Sounds through SDL_mixer on the machine's sound device. None (with *error set) when no
// device opens.
std::unique_ptr<AudioDevice> CreateSdlMixerAudioDevice(std::string* error);

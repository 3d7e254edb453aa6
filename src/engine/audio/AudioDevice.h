#pragma once
#include "engine/audio/AudioClip.h"

// Where sounds go: the mixer on a sound card, or a recorder.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* Name() const = 0;
    // Starts the clip; answers a voice id for the calls below (0: it could not be played).
    virtual int Play(const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
};

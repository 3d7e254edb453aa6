#pragma once
#include <string>
#include <vector>
#include "engine/audio/AudioDevice.h"

// What was asked of the sound device, in order.
struct AudioEvent {
    enum class Kind { Play, Pause, Resume, Stop, Volume };
    Kind kind = Kind::Play;
    int voice = 0;
    std::string clip;
    float volume = 1;
    bool loop = false;
    double time = 0;   // game time of the call
};

// No sound card (tests, machines without sound): keeps a record of every call instead.
class RecordingAudioDevice : public AudioDevice {
public:
    const char* Name() const override { return "recording"; }
    int Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;

    const std::vector<AudioEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

    // A long session keeps only the most recent calls.
    static constexpr size_t kMaxEvents = 20000;

private:
    void Add(AudioEvent e);
    std::string ClipOf(int voice) const;
    std::vector<AudioEvent> events_;
    struct Voice { int id; std::string clip; };
    std::vector<Voice> voices_;
    int nextVoice_ = 1;
};

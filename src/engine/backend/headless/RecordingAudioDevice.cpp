/*
 * Stands in for a sound card by logging each call as an event. Play() gives out a fresh voice id
 * and remembers its clip name, which later events look up until Stop() forgets the voice.
 */
#include "engine/backend/headless/RecordingAudioDevice.h"
#include <algorithm>
#include "engine/Time.h"

void RecordingAudioDevice::Add(AudioEvent e) {
    e.time = Time::time;
    // Drops the oldest half at once when full, so the log stays bounded and counts taken from it
    // cover recent events only.
    if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    events_.push_back(std::move(e));
}

std::string RecordingAudioDevice::ClipOf(int voice) const {
    for (const auto& v : voices_)
        if (v.id == voice) return v.clip;
    // Unknown or stopped voices are still recorded, with an empty clip name.
    return {};
}

int RecordingAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip) return 0;
    int id = nextVoice_++;
    voices_.push_back({id, clip->name});
    Add({AudioEvent::Kind::Play, id, clip->name, volume, loop, 0});
    return id;
}

void RecordingAudioDevice::Pause(int voice) { Add({AudioEvent::Kind::Pause, voice, ClipOf(voice), 0, false, 0}); }
void RecordingAudioDevice::Resume(int voice) { Add({AudioEvent::Kind::Resume, voice, ClipOf(voice), 0, false, 0}); }
void RecordingAudioDevice::SetVolume(int voice, float volume) {
    Add({AudioEvent::Kind::Volume, voice, ClipOf(voice), volume, false, 0});
}

void RecordingAudioDevice::Stop(int voice) {
    // Recorded before the voice is erased, as the clip name comes from that entry.
    Add({AudioEvent::Kind::Stop, voice, ClipOf(voice), 0, false, 0});
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; }),
                  voices_.end());
}

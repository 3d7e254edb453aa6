/*
 * Ties a component to one voice on the sound device and tracks its play position itself. Sources
 * enter a registry when constructed and leave it when destroyed; a single frame hook advances them
 * in real time. Voice 0 means nothing is playing, and Release() is the common way back to that
 * state. The device reports no end of play, so Advance() works it out from the clip's length.
 */
#include "engine/audio/AudioSource.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"

namespace {
std::vector<AudioSource*>& SourceRegistry() {
    // Never freed: components may outlive static destruction at exit.
    static auto* all = new std::vector<AudioSource*>();
    return *all;
}

void EnsureSourcesHooked() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Engine::AddFrameHook(FramePhase::AfterRoutines, [] {
        std::vector<AudioSource*> snapshot = SourceRegistry();
        for (AudioSource* s : snapshot) s->Advance(Time::unscaledDeltaTime);
    });
}
}  // namespace

AudioSource::AudioSource() {
    EnsureSourcesHooked();
    SourceRegistry().push_back(this);
}

// The voice and position are left at their defaults: with a shared voice id, stopping one source
// would silence the other.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip(other.clip), volume(other.volume), loop(other.loop), playOnAwake(other.playOnAwake) {
    EnsureSourcesHooked();
    SourceRegistry().push_back(this);
}

AudioSource::~AudioSource() {
    Release();
    auto& all = SourceRegistry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Release() {
    // Without the running check, a source destroyed after shutdown could create a new device
    // through Audio::Device().
    if (voice_ != 0 && Engine::IsRunning())
        if (AudioDevice* d = Audio::Device()) d->Stop(voice_);
    voice_ = 0;
    paused_ = false;
}

void AudioSource::Play() {
    if (!clip) return;
    if (voice_ != 0 && paused_) {
        UnPause();
        return;
    }
    Release();
    position_ = 0;
    // Remembered so that Advance() calls the device only when the clamped volume changes.
    sentVolume_ = std::clamp(volume, 0.0f, 1.0f);
    voice_ = Audio::Device()->Play(clip, sentVolume_, loop);
}

void AudioSource::Pause() {
    if (voice_ == 0 || paused_) return;
    paused_ = true;
    Audio::Device()->Pause(voice_);
}

void AudioSource::UnPause() {
    if (voice_ == 0 || !paused_) return;
    paused_ = false;
    Audio::Device()->Resume(voice_);
}

void AudioSource::Stop() {
    Release();
    position_ = 0;
}

void AudioSource::Advance(float dt) {
    if (voice_ == 0 || paused_) return;
    float v = std::clamp(volume, 0.0f, 1.0f);
    if (v != sentVolume_) {
        sentVolume_ = v;
        Audio::Device()->SetVolume(voice_, v);
    }
    position_ += dt;
    float len = clip ? clip->length() : 0;
    if (loop && len > 0) {
        // Wraps the position: in a 2 s clip, 2.2 becomes 0.2. A loop of zero length goes to the
        // branch below and ends.
        position_ = std::fmod(position_, len);
    } else if (position_ >= len) {
        // Played out: the device has finished it too.
        Release();
        position_ = 0;
    }
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

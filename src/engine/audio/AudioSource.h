#pragma once
#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

// Plays a clip on the sound device. A non-looping clip ends by itself after its length (in
// real time: sounds do not follow the time scale). Switching the source or its object off,
// or destroying it, stops the sound.
class AudioSource : public Behaviour {
public:
    AudioClipPtr clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    AudioSource();
    AudioSource(const AudioSource& other);   // the copy is silent
    ~AudioSource() override;
    COMPONENT_CLONE(AudioSource)

    // A paused source continues; otherwise the clip starts from its beginning.
    void Play();
    void Pause();
    void UnPause();
    void Stop();

    bool isPlaying() const { return voice_ != 0 && !paused_; }
    bool isPaused() const { return voice_ != 0 && paused_; }
    // Seconds into the clip.
    float time() const { return position_; }

    // Moves the play position on by dt real seconds; the audio frame hook calls it.
    void Advance(float dt);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Release();
    int voice_ = 0;
    bool paused_ = false;
    float position_ = 0;
    float sentVolume_ = 1;
};

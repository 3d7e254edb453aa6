#pragma once
#include <string>
#include <vector>
#include "app/startup/Singleton.h"
#include "engine/audio/AudioClip.h"

class AudioList;
class AudioSource;

// The game's sound: one music track on a looping source and short effects, each on a
// temporary source of its own.
class AudioManager : public Singleton<AudioManager> {
public:
    // The catalogue. Reads as an empty catalogue (every clip none) until a manager has
    // loaded it, so `SoundList->button_sfx` is always safe; `SoundList()` gives the object.
    struct SoundListHandle {
        AudioList* operator->() const;
        AudioList* operator()() const;
        operator AudioList*() const { return (*this)(); }
    };
    static inline SoundListHandle SoundList;

    static constexpr int SoundPoolMaxSize = 30;

    bool sfxEnabled = true;
    bool musicEnabled = true;
    bool music_paused = false;
    Ref<AudioSource> audioSource;        // the music source
    AudioClipPtr currentMusic;
    std::vector<AudioClipPtr> Clips;      // effects counted as playing, once per copy

    bool MusicEnabled() const { return musicEnabled; }
    void MusicEnabled(bool value);
    bool SfxEnabled() const { return sfxEnabled; }
    void SfxEnabled(bool value) { sfxEnabled = value; }

    AudioClipPtr GetMusicByName(const std::string& name);
    void SetMusic(const std::string& name);
    void PlayMusic();
    void PlayMusic(const AudioClipPtr& clip, bool loop);
    void PlayMusicOnce(const std::string& name);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    void PlaySfx(const AudioClipPtr& clip, bool force = false, float volume = 1);
    // An effect on the manager already running; nothing without a clip or a manager (the board
    // kinds also run in tools and tests that start no sound).
    static void PlaySfxIfRunning(const AudioClipPtr& clip, bool force = false);
    bool IsUserMusicPlaying() const { return false; }
    // Once a frame from the scene controllers: after music of the player's own was flagged
    // the game's music comes back and an open sound menu is told.
    void CheckUserMusic();
    // Where a platform binding would report the player's own music; nothing on this
    // platform detects any, so nothing calls it in play.
    void FlagUserMusic();

    void Awake() override;

private:
    Routine ForgetClipAfter(AudioClipPtr clip, float seconds);
    float userMusicTimer_ = 0;
    bool userMusicFlagged_ = false;
    bool userMusicRefreshPending_ = false;
};

/*
 * Plays one music track on a source of its own and each effect on a temporary object that is
 * destroyed once the clip's length has passed. Awake makes the sound catalogue and the music
 * source, and the music calls check that the source exists before using it. SetMusic only stores a
 * track; PlayMusic starts it. Clips counts the running effects: PlaySfx adds an entry and
 * ForgetClipAfter takes it out again.
 */
#include "app/audio/AudioManager.h"
#include <algorithm>
#include "app/audio/AudioList.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "ui/menus/BaseOptionsMenu.h"

namespace {
Ref<AudioList> g_soundList;
}

AudioList* AudioManager::SoundListHandle::operator()() const { return g_soundList.get(); }

AudioList* AudioManager::SoundListHandle::operator->() const {
    // Until the catalogue is loaded every entry reads as none, which PlaySfx ignores.
    static AudioList empty;
    AudioList* list = g_soundList.get();
    return list ? list : &empty;
}

void AudioManager::Awake() {
    // The catalogue reference is shared by all managers, so a second Awake keeps a list that is
    // already there.
    if (!g_soundList) {
        if (!Templates::Exists("Prefabs/AudioList")) RegisterAudioContent();
        GameObject* listObject = Instantiate("Prefabs/AudioList", transform());
        AudioList* list = listObject ? listObject->GetComponent<AudioList>() : nullptr;
        if (list) g_soundList = list;
        else Debug::LogWarning("[Audio] Prefabs/AudioList has no AudioList: effect sounds are off");
    }
    audioSource = gameObject()->AddComponent<AudioSource>();
}

void AudioManager::MusicEnabled(bool value) {
    musicEnabled = value;
    if (value) {
        // Turning music on starts the current track from its beginning, because PlayMusic stops
        // the source first.
        PlayMusic(currentMusic, true);
    } else if (AudioSource* src = audioSource.get()) {
        src->Stop();
    }
}

AudioClipPtr AudioManager::GetMusicByName(const std::string& name) { return AudioClips::Get("Music/" + name); }

void AudioManager::SetMusic(const std::string& name) { currentMusic = GetMusicByName(name); }

void AudioManager::PlayMusic() {
    music_paused = false;
    PlayMusic(currentMusic, true);
}

void AudioManager::PlayMusic(const AudioClipPtr& clip, bool loop) {
    AudioSource* src = audioSource.get();
    if (!clip || !musicEnabled || !src) return;
    src->Stop();
    src->clip = clip;
    src->loop = loop;
    src->Play();
}

// currentMusic stays as it was, so a later PlayMusic() brings the looping track back.
void AudioManager::PlayMusicOnce(const std::string& name) { PlayMusic(GetMusicByName(name), false); }

void AudioManager::PauseMusic() {
    music_paused = true;
    if (AudioSource* src = audioSource.get()) src->Pause();
}

void AudioManager::ResumeMusic() {
    music_paused = false;
    AudioSource* src = audioSource.get();
    if (musicEnabled && src) src->Play();   // a paused clip continues, a stopped one starts again
}

void AudioManager::StopMusic() {
    if (AudioSource* src = audioSource.get()) src->Stop();
}

void AudioManager::PlaySfxIfRunning(const AudioClipPtr& clip, bool force) {
    if (clip && HasInstance())
        if (AudioManager* a = Instance()) a->PlaySfx(clip, force, 1);
}

void AudioManager::PlaySfx(const AudioClipPtr& clip, bool force, float volume) {
    if (!clip || !sfxEnabled) return;
    // With 30 effects counted one more still starts; with 31 a further one is dropped unless
    // forced.
    if (static_cast<int>(Clips.size()) > SoundPoolMaxSize && !force) return;
    Clips.push_back(clip);
    GameObject* temp = GameObject::Create("Temp Audio Source");
    auto* src = temp->AddComponent<AudioSource>();
    src->clip = clip;
    src->volume = volume;
    src->Play();
    Destroy(temp, clip->length());
    // The count drops on the persistent manager, also after a scene change took the source.
    StartRoutine(ForgetClipAfter(clip, clip->length()));
}

// The clip is taken by value because the coroutine outlives the call that started it. One run
// removes one entry, so two copies of a sound need two runs to leave the count.
Routine AudioManager::ForgetClipAfter(AudioClipPtr clip, float seconds) {
    co_await Seconds(seconds);
    auto it = std::find(Clips.begin(), Clips.end(), clip);
    if (it != Clips.end()) Clips.erase(it);
}

void AudioManager::CheckUserMusic() {
    // The menu is told on the next call, while the music waits for the one-second timer. That
    // timer also runs without a flag: flagged at 0.7 s, the music returns about 0.3 s later.
    if (userMusicRefreshPending_ && userMusicFlagged_) {
        userMusicRefreshPending_ = false;
        if (BaseOptionsMenu* menu = BaseOptionsMenu::onScreenMenu.get()) menu->OnUserMusicStatusChanged(false);
    }
    userMusicTimer_ += Time::deltaTime;
    if (userMusicTimer_ < 1) return;
    userMusicTimer_ = 0;
    if (!userMusicFlagged_) return;
    userMusicFlagged_ = false;
    PlayMusic();
}

void AudioManager::FlagUserMusic() {
    userMusicFlagged_ = true;
    userMusicRefreshPending_ = true;
}

/*
 * Passes sound toggles, live tile updates and the language query on to whoever can serve them,
 * with a fallback where a host hook is empty.
 */
#include "app/player/WinNativeWrapper.h"
#include "app/audio/AudioManager.h"
#include "app/text/Locale.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "ui/menus/BaseOptionsMenu.h"

WinNativeWrapper* WinNativeWrapper::Instance() {
    // The scene is searched only while the reference is empty; a found object is cached and kept
    // across scene loads, and with none in the scene the result is null.
    if (!_instance) {
        if (auto* found = Engine::FindObjectOfType<WinNativeWrapper>()) {
            _instance = found;
            DontDestroyOnLoad(found->gameObject());
        }
    }
    return _instance.get();
}

void WinNativeWrapper::Awake() {
    // A second copy leaves before it touches the shared reference or the flag.
    if (_instance && _instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    if (!_instance) {
        _instance = this;
        DontDestroyOnLoad(gameObject());
    }
    bInitCalled = true;
    Destroy(gameObject());
}

void WinNativeWrapper::ToggleSfx() {
    // An open menu takes over the whole toggle; flipping the switch here as well could undo it.
    if (BaseOptionsMenu* menu = BaseOptionsMenu::onScreenMenu.get()) return menu->ToggleSFX();
    if (AudioManager* audio = AudioManager::Instance()) audio->sfxEnabled = !audio->sfxEnabled;
}

void WinNativeWrapper::ToggleMusic() {
    if (BaseOptionsMenu* menu = BaseOptionsMenu::onScreenMenu.get()) return menu->ToggleMusic();
    if (AudioManager* audio = AudioManager::Instance()) audio->MusicEnabled(!audio->musicEnabled);
}

void WinNativeWrapper::UpdateLiveTileInfo(int level, int score, int stars) {
    if (!SetLiveTileInfo) return;
    // The labels go out before the numbers, and a host that sets only SetLiveTileInfo still gets
    // the numbers.
    if (SetupLiveTile)
        SetupLiveTile(Locale::GetString("APP_TITLE_SHORT"), Locale::GetString("LIVE_TILE_COMPLETED_LEVEL"),
                      Locale::GetString("LIVE_TILE_LEVEL"), Locale::GetString("LIVE_TILE_SCORE"),
                      Locale::GetString("LIVE_TILE_BUTTERFLIES"));
    SetLiveTileInfo(level, score, stars);
}

std::string WinNativeWrapper::GetLanguage() { return OSGetLanguage ? OSGetLanguage() : "en_US"; }

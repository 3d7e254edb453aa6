/*
 * Runs the sound and music switches that other menus inherit. Start binds the buttons, remembers
 * the music label's normal colour, draws both labels and publishes the menu in onScreenMenu. A
 * toggle changes the audio manager, redraws its label from the manager's state and saves the user
 * data. Without an audio manager both labels read as off.
 */
#include "ui/menus/BaseOptionsMenu.h"
#include "app/audio/AudioManager.h"
#include "app/player/UserData.h"
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/TextMesh.h"
#include "ui/buttons/UITextButton.h"

namespace {
TextMesh* OptionLabelOf(UITextButton* b) { return b ? b->GetComponentInChildren<TextMesh>(true) : nullptr; }

std::string OnOff(bool on) { return Locale::GetString(on ? "ON" : "OFF"); }
}  // namespace

void BaseOptionsMenu::Start() {
    UIInteractiveWindow::Start();
    if (UITextButton* b = buttonSFX.get()) b->OnPress.Add([this] { ToggleSFX(); });
    if (UITextButton* b = buttonMusic.get()) b->OnPress.Add([this] { ToggleMusic(); });
    // The colour must be taken before the first RedrawMusicLabel, which may already paint the
    // label in the disabled colour.
    if (TextMesh* t = OptionLabelOf(buttonMusic.get())) colorDefault = t->color;
    RedrawSoundLabel();
    AudioManager* audio = AudioManager::Instance();
    RedrawMusicLabel(audio && audio->IsUserMusicPlaying());
    onScreenMenu = this;
}

void BaseOptionsMenu::OnDestroy() {
    onScreenMenu.reset();
    UIInteractiveWindow::OnDestroy();
}

void BaseOptionsMenu::RedrawSoundLabel() {
    AudioManager* audio = AudioManager::Instance();
    if (UITextButton* b = buttonSFX.get()) b->SetText(Locale::GetString("SOUND") + " " + OnOff(audio && audio->sfxEnabled));
}

void BaseOptionsMenu::RedrawMusicLabel(bool userMusic) {
    AudioManager* audio = AudioManager::Instance();
    UITextButton* b = buttonMusic.get();
    if (!b) return;
    // While the player's own music plays, the label reads off even if musicEnabled is true; the
    // setting itself is untouched and shows again afterwards.
    bool on = audio && audio->musicEnabled && !userMusic;
    b->SetText(Locale::GetString("MUSIC") + " " + OnOff(on));
    if (TextMesh* t = OptionLabelOf(b)) {
        // The window's fades own the label's alpha (the default colour is taken while the
        // window is still fading in), so only the colour itself changes here.
        Color c = userMusic ? colorDisabled : colorDefault;
        // The alpha of colorDefault and colorDisabled is ignored; only their red, green and blue
        // are used.
        t->color = Color(c.r, c.g, c.b, t->color.a);
        // The player's own music owns the switch while it plays.
        if (auto* box = b->GetComponent<BoxCollider2D>()) box->SetEnabled(!userMusic);
    }
}

void BaseOptionsMenu::OnUserMusicStatusChanged(bool isUserMusicActive) { RedrawMusicLabel(isUserMusicActive); }

void BaseOptionsMenu::ToggleSFX() {
    if (AudioManager* audio = AudioManager::Instance()) audio->sfxEnabled = !audio->sfxEnabled;
    RedrawSoundLabel();
    UserData::Instance()->Save();
}

void BaseOptionsMenu::ToggleMusic() {
    AudioManager* audio = AudioManager::Instance();
    if (audio) audio->MusicEnabled(!audio->musicEnabled);
    // The player's music is queried again so that a toggle does not re-enable a button that should
    // stay blocked.
    RedrawMusicLabel(audio && audio->IsUserMusicPlaying());
    UserData::Instance()->Save();
}

// Music of the player's own: when it is reported to have ended the game's music comes back
// and an open sound menu gives back its music switch.
#include <gtest/gtest.h>
#include "UiFixture.h"
#include "app/audio/AudioManager.h"
#include "app/startup/LaunchContent.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/TextMesh.h"
#include "ui/buttons/UITextButton.h"
#include "ui/menus/OptionsMenu2.h"

namespace {

// Stands in for a scene controller's per-frame call.
class MusicCheckPump : public Behaviour {
public:
    void Update() override {
        if (AudioManager* a = AudioManager::Instance()) a->CheckUserMusic();
    }
};

class UserMusicTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterLaunchContent();
    }
};

TEST_F(UserMusicTest, TheEndOfTheUsersMusicRestoresTheMenusSwitchAndTheGamesMusic) {
    AudioManager* audio = AudioManager::Instance();
    audio->SetMusic("game_music");
    ASSERT_TRUE(audio->currentMusic);
    auto* menu = ui->ShowWindow<OptionsMenu2>();
    ASSERT_TRUE(menu);
    RunSeconds(1);
    UITextButton* music = menu->buttonMusic.get();
    TextMesh* label = music->GetComponentInChildren<TextMesh>(true);
    auto* box = music->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(label && box);

    // The player's music plays: the switch is greyed and off.
    menu->OnUserMusicStatusChanged(true);
    EXPECT_NEAR(label->color.r, menu->colorDisabled.r, 1e-4);
    EXPECT_FALSE(box->enabled());
    audio->audioSource->Stop();

    GameObject::Create("MusicCheck")->AddComponent<MusicCheckPump>();
    RunFrames(2);   // no report yet: nothing changes
    EXPECT_FALSE(box->enabled());

    audio->FlagUserMusic();
    RunFrames(2);
    EXPECT_TRUE(box->enabled()) << "the menu hears that the game's music is back";
    EXPECT_NEAR(label->color.r, menu->colorDefault.r, 1e-4);
    EXPECT_NEAR(label->color.g, menu->colorDefault.g, 1e-4);
    RunSeconds(1.2f);
    EXPECT_TRUE(audio->audioSource->isPlaying()) << "the game's music plays again";
    EXPECT_EQ(audio->audioSource->clip, audio->currentMusic);
}

}  // namespace

/*
 * Drives the audio manager through a headless game and checks it from two sides: the audio
 * recorder, which lists each request made of the sound sources, and the manager's own state, such
 * as Clips and music_paused. The fixture fetches the manager after the harness has booted and then
 * empties the recorder, so a test sees just the events it causes. Effects are also followed
 * through their temporary scene objects, which live on game time, so the tests run frames to let
 * them expire.
 */
#include <algorithm>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "common/GameHarness.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/audio/Audio.h"

namespace {
class AudioManagerTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        audio = AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
        // Clearing comes last, so whatever booting the game recorded cannot count towards a test's
        // totals or its empty-recorder checks.
        Audio::ClearRecorded();
    }
    // The last thing asked of the music source.
    const AudioEvent* LastMusicEvent() {
        const auto& events = Audio::Recorded();
        // Walks from newest to oldest and takes the first clip whose name starts with "Music/",
        // which skips effects played in between. The pointer leads into the recorder's own list,
        // so the tests ask for it again after each step.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->clip.rfind("Music/", 0) == 0) return &*it;
        return nullptr;
    }
    int TempSources() {
        int n = 0;
        // Objects already marked for destruction are left out, so a source that has ended is not
        // counted while it waits to be removed.
        for (auto& g : Engine::AllObjects())
            if (g && g->name == "Temp Audio Source" && !g->IsDestroyPending()) ++n;
        return n;
    }
    AudioManager* audio = nullptr;
};
}  // namespace

TEST_F(AudioManagerTest, CatalogueHoldsAShortSoundForEveryEntry) {
    AudioList* list = AudioManager::SoundList();
    ASSERT_NE(list, nullptr);
    auto entries = list->Entries();
    EXPECT_EQ(entries.size(), 79u);
    int lists = 0;
    for (const auto& e : entries) {
        // An entry holds either one clip or a list of variants; both are brought into one vector
        // so the same length checks serve for both.
        std::vector<AudioClipPtr> clips = e.clip ? std::vector<AudioClipPtr>{*e.clip} : *e.list;
        lists += e.list != nullptr;
        ASSERT_FALSE(clips.empty()) << e.name;
        for (const auto& c : clips) {
            ASSERT_TRUE(c) << e.name;
            EXPECT_GT(c->length(), 0.01f) << e.name;
            EXPECT_LT(c->length(), 2.0f) << e.name;
        }
    }
    EXPECT_EQ(lists, 10);
    // The sizes the players of the lists rely on.
    EXPECT_GE(list->tile_connected_sfx.size(), 10u);
    EXPECT_GE(list->starfalls.size(), 4u);
    EXPECT_GE(list->spider_web.size(), 3u);
    EXPECT_GE(list->rating_star_sfx.size(), 3u);
    EXPECT_GE(list->tile_removed_sfx.size(), 2u);
    EXPECT_GE(list->tile_fall_sfx.size(), 2u);
    EXPECT_EQ(AudioManager::SoundList->button_sfx, list->button_sfx);
}

TEST_F(AudioManagerTest, PlaySfxDropsUnforcedSoundsPastTheLimitButPlaysForcedOnes) {
    AudioClipPtr clip = AudioManager::SoundList->button_sfx;
    // The limit lies at 31 running effects: calls 1 to 31 play, the next unforced one leaves both
    // the count and the recorder at 31, and a forced one still gets through and is counted as the
    // 32nd.
    for (int i = 0; i < 31; ++i) audio->PlaySfx(clip, false, 1);
    EXPECT_EQ(audio->Clips.size(), 31u);
    EXPECT_EQ(Audio::PlayCount("button_sfx"), 31);
    audio->PlaySfx(clip, false, 1);
    EXPECT_EQ(audio->Clips.size(), 31u);
    EXPECT_EQ(Audio::PlayCount("button_sfx"), 31);
    audio->PlaySfx(clip, true, 0.5f);
    EXPECT_EQ(audio->Clips.size(), 32u);
    EXPECT_EQ(Audio::PlayCount("button_sfx"), 32);
    EXPECT_FLOAT_EQ(Audio::Recorded().back().volume, 0.5f);
    EXPECT_EQ(TempSources(), 32);

    // After the clip's length the count and the temporary sources are gone.
    RunSeconds(clip->length() + 0.1);
    EXPECT_TRUE(audio->Clips.empty());
    EXPECT_EQ(TempSources(), 0);
    audio->PlaySfx(clip, false, 1);
    // 31 unforced, 1 forced and this one make 33: once the earlier entries have expired, unforced
    // sounds are accepted again.
    EXPECT_EQ(Audio::PlayCount("button_sfx"), 33);
}

TEST_F(AudioManagerTest, EffectsOffPlaysAndCountsNothingAndNoneIsIgnored) {
    // The sound is forced here, which shows that the switch outranks the force flag.
    audio->sfxEnabled = false;
    audio->PlaySfx(AudioManager::SoundList->button_sfx, true, 1);
    audio->sfxEnabled = true;
    audio->PlaySfx(nullptr, true, 1);
    EXPECT_TRUE(audio->Clips.empty());
    EXPECT_TRUE(Audio::Recorded().empty());
}

TEST_F(AudioManagerTest, SceneChangeStopsEffectsWhileTheCountStillDrops) {
    SceneManager::Register("audio-next", [] {});
    AudioClipPtr clip = AudioManager::SoundList->loading_panel_sfx;
    audio->PlaySfx(clip, false, 1);
    SceneManager::LoadScene("audio-next");
    RunFrames(1);
    // The scene load takes the temporary source away, but the entry in Clips stays until the
    // clip's length has passed, so the count does not depend on the source surviving.
    EXPECT_EQ(TempSources(), 0);
    EXPECT_EQ(audio->Clips.size(), 1u);
    RunSeconds(clip->length() + 0.1);
    EXPECT_TRUE(audio->Clips.empty());
}

TEST_F(AudioManagerTest, MusicSwitchRestartsTheCurrentTrackAfterAJingle) {
    audio->SetMusic("game_music");
    EXPECT_TRUE(Audio::Recorded().empty());   // setting plays nothing
    audio->PlayMusic();
    const AudioEvent* e = LastMusicEvent();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, AudioEvent::Kind::Play);
    EXPECT_EQ(e->clip, "Music/game_music");
    EXPECT_TRUE(e->loop);

    audio->PlayMusicOnce("win_music");
    e = LastMusicEvent();
    EXPECT_EQ(e->clip, "Music/win_music");
    EXPECT_FALSE(e->loop);
    // A jingle played once does not replace the current track; the restart further down relies on
    // this.
    EXPECT_EQ(audio->currentMusic->name, "Music/game_music");

    audio->MusicEnabled(false);
    EXPECT_EQ(LastMusicEvent()->kind, AudioEvent::Kind::Stop);
    audio->PlayMusic();   // music off: nothing starts
    EXPECT_EQ(LastMusicEvent()->kind, AudioEvent::Kind::Stop);
    // Switching music back on starts the current track from a new Play event, looped, and not the
    // jingle that was sounding when music went off.
    audio->MusicEnabled(true);
    e = LastMusicEvent();
    EXPECT_EQ(e->kind, AudioEvent::Kind::Play);
    EXPECT_EQ(e->clip, "Music/game_music");
    EXPECT_TRUE(e->loop);
}

TEST_F(AudioManagerTest, PauseAndResumeContinueTheTrackAndUnknownMusicIsIgnored) {
    audio->SetMusic("map_music");
    audio->PlayMusic();
    RunFrames(10);
    audio->PauseMusic();
    EXPECT_TRUE(audio->music_paused);
    EXPECT_EQ(LastMusicEvent()->kind, AudioEvent::Kind::Pause);
    audio->ResumeMusic();
    EXPECT_FALSE(audio->music_paused);
    EXPECT_EQ(LastMusicEvent()->kind, AudioEvent::Kind::Resume);

    audio->StopMusic();
    // Resume has two outcomes: a paused track gets a Resume event, a stopped one a fresh Play.
    audio->ResumeMusic();   // a stopped track starts again
    EXPECT_EQ(LastMusicEvent()->kind, AudioEvent::Kind::Play);

    int plays = Audio::PlayCount("Music/map_music");
    // The lookup of an unknown name is handed straight to PlayMusic, which must neither start
    // anything nor disturb the track that is playing.
    audio->PlayMusic(audio->GetMusicByName("no_such_track"), true);
    EXPECT_EQ(Audio::PlayCount("Music/map_music"), plays);
    EXPECT_EQ(LastMusicEvent()->clip, "Music/map_music");
    EXPECT_FALSE(audio->IsUserMusicPlaying());
}

/*
 * Checks sound from text description to playback: parsing into voices, rendering to samples, the
 * named clip registry, and sources that play on a device which only records. Playback tests make a
 * source, call its methods, run frames and then count the recorded events. Those counts add up
 * over a test, so each expected number includes earlier calls. The last test feeds in extreme
 * descriptions and holds the parsed voices and the rendered clip to the synth's limits.
 */
#include <cmath>
#include <cstring>
#include "common/GameHarness.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"

namespace {
class AudioTest : public GameHarness {
protected:
    // Counts over the whole recorded list, not just what was added since the last check. The
    // comparison adds 1 for a match and 0 otherwise.
    int CountKind(AudioEvent::Kind kind) {
        int n = 0;
        for (const auto& e : Audio::Recorded()) n += e.kind == kind;
        return n;
    }
    // Returns a source that is not playing yet; the caller starts it. The clip is named beep
    // whatever its description, which is the name the recorded events are checked against.
    AudioSource* MakeSource(const char* description, float volume = 1, bool loop = false) {
        GameObject* go = GameObject::Create("speaker");
        auto* src = go->AddComponent<AudioSource>();
        src->clip = SoundSynth::FromDescription("beep", description);
        src->volume = volume;
        src->loop = loop;
        return src;
    }
};

// Counts sign changes between neighbouring samples, with zero taken as positive. A sine crosses
// zero twice per cycle, so the count over one second is about twice its frequency. It reads the
// sample field directly and gives 0 for a clip that has not been rendered.
int ZeroCrossings(const AudioClip& clip) {
    int n = 0;
    for (size_t i = 1; i < clip.samples.size(); ++i)
        if ((clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++n;
    return n;
}
}  // namespace

TEST_F(AudioTest, NotesAndDescriptionsParse) {
    EXPECT_NEAR(*SoundSynth::NoteFrequency("A4"), 440, 1e-3);
    EXPECT_NEAR(*SoundSynth::NoteFrequency("C5"), 523.25f, 0.01);
    // A sharp and the flat of the next note are the same pitch.
    EXPECT_NEAR(*SoundSynth::NoteFrequency("C#5"), *SoundSynth::NoteFrequency("Db5"), 1e-3);
    // Refused are a letter that is no note name here and a note without its octave number.
    EXPECT_FALSE(SoundSynth::NoteFrequency("H2"));
    EXPECT_FALSE(SoundSynth::NoteFrequency("C"));

    std::vector<std::string> warnings;
    // One voice per line. The unknown key costs a warning but does not fail the parse, and the
    // comment at the end of the line adds no second warning.
    auto voices = SoundSynth::Parse("wave=triangle notes=C5,-,E5+G5 step=0.1 bogus=1 # comment\nwave=noise len=0.3 at=0.1",
                                    nullptr, &warnings);
    ASSERT_TRUE(voices);
    ASSERT_EQ(voices->size(), 2u);
    EXPECT_EQ((*voices)[0].wave, SoundSynth::Wave::Triangle);
    ASSERT_EQ((*voices)[0].notes.size(), 3u);
    // A dash is a rest and is kept as an empty chord, so the notes after it keep their place in
    // time.
    EXPECT_TRUE((*voices)[0].notes[1].empty());
    EXPECT_EQ((*voices)[0].notes[2].size(), 2u);
    // The first voice gives no length, so it follows from the notes: 3 steps of 0.1 s.
    EXPECT_FLOAT_EQ((*voices)[0].len, 0.3f);
    EXPECT_EQ(warnings.size(), 1u);

    std::string error;
    // A description with nothing but a comment has no voice to play, which is an error and not an
    // empty success.
    EXPECT_FALSE(SoundSynth::Parse("# nothing here", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(AudioTest, RenderedToneHasItsPitchLengthAndIsRepeatable) {
    AudioClipPtr tone = SoundSynth::FromDescription("tone", "wave=sine freq=441 len=1 attack=0 vol=0.5");
    ASSERT_TRUE(tone);
    EXPECT_NEAR(tone->length(), 1, 1e-3);
    // 441 cycles in 1 s with two crossings each make 882; the slack covers the two ends of the
    // tone.
    EXPECT_NEAR(ZeroCrossings(*tone), 882, 4);
    // A semicolon separates voices just as a line break does. The clip lasts until the latest
    // voice ends: 0.5 + 0.25 = 0.75 s, past the first voice's 0.2 s.
    AudioClipPtr layered = SoundSynth::FromDescription("x", "freq=300 len=0.2; wave=noise at=0.5 len=0.25 cutoff=2000");
    EXPECT_NEAR(layered->length(), 0.75f, 1e-3);
    AudioClipPtr again = SoundSynth::FromDescription("x", "freq=300 len=0.2; wave=noise at=0.5 len=0.25 cutoff=2000");
    // Exact equality, noise included: the noise must come out the same on each rendering.
    EXPECT_EQ(layered->samples, again->samples);

    std::vector<uint8_t> wav = tone->ToWav();
    // A WAV header of 44 bytes is followed by 16-bit samples, two bytes each. The tag of the
    // sample chunk sits at byte 36, just before its 4-byte size.
    ASSERT_EQ(wav.size(), 44 + tone->samples.size() * 2);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVE", 4), 0);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);

    EXPECT_EQ(SoundSynth::FromDescription("broken", ""), nullptr);
    EXPECT_TRUE(Debug::Contains("clip broken not made"));
}

TEST_F(AudioTest, ClipRegistryMakesEachClipOnceAndReadsResources) {
    AudioClips::Register("test_blip", "freq=880 len=0.1");
    AudioClipPtr a = AudioClips::Get("test_blip");
    ASSERT_TRUE(a);
    EXPECT_EQ(AudioClips::Get("test_blip"), a);
    EXPECT_EQ(a->name, "test_blip");
    // Rendered when first used, to the same sound as at once.
    EXPECT_TRUE(a->samples.empty()) << "nothing is rendered before the clip is used";
    // Samples() renders on demand, whereas the field read just above stays empty until then. The
    // check on the field must therefore come first.
    EXPECT_EQ(a->Samples(), SoundSynth::FromDescription("test_blip", "freq=880 len=0.1")->samples);
    EXPECT_NEAR(a->length(), 0.1f, 0.001f);
    EXPECT_EQ(AudioClips::Get("no_such_clip"), nullptr);
    EXPECT_TRUE(Debug::Contains("[Audio] no clip named no_such_clip"));

    AudioClipPtr music = AudioClips::Get("Music/game_music");
    ASSERT_TRUE(music);
    EXPECT_GT(music->length(), 4);
}

TEST_F(AudioTest, HeadlessRecordsWhatIsPlayedAndClipsEndByThemselves) {
    EXPECT_EQ(Audio::DeviceName(), "recording");
    EXPECT_TRUE(Debug::Contains("[Audio] headless"));
    AudioSource* src = MakeSource("freq=660 len=0.2", 0.4f);
    src->Play();
    ASSERT_EQ(Audio::Recorded().size(), 1u);
    const AudioEvent& e = Audio::Recorded().front();
    EXPECT_EQ(e.kind, AudioEvent::Kind::Play);
    EXPECT_EQ(e.clip, "beep");
    EXPECT_FLOAT_EQ(e.volume, 0.4f);
    EXPECT_EQ(Audio::PlayCount("beep"), 1);
    EXPECT_TRUE(src->isPlaying());
    // Nobody calls Stop here: the source ends once its 0.2 s have passed, and that is recorded as
    // a Stop event too.
    RunFrames(7);   // 0.23 s
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(CountKind(AudioEvent::Kind::Stop), 1);
}

TEST_F(AudioTest, MusicSourcePausesResumesLoopsAndStops) {
    AudioSource* src = MakeSource("freq=220 len=0.5", 1, true);
    src->Play();
    // 30 frames are 1 s, twice the clip's length.
    RunFrames(30);
    EXPECT_TRUE(src->isPlaying());   // looping past its length
    src->Pause();
    EXPECT_TRUE(src->isPaused());
    float at = src->time();
    RunFrames(5);
    EXPECT_FLOAT_EQ(src->time(), at);
    src->Play();                     // a paused source continues
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(CountKind(AudioEvent::Kind::Resume), 1);
    // Still one Play event: continuing after a pause is recorded as Resume, not as a new start.
    EXPECT_EQ(CountKind(AudioEvent::Kind::Play), 1);
    src->Stop();
    src->Play();                     // a stopped one starts again
    EXPECT_EQ(CountKind(AudioEvent::Kind::Play), 2);
    EXPECT_FLOAT_EQ(src->time(), 0);
    // Volume is a plain field, so the change from 1 to 0.25 is noticed and recorded when the next
    // frame runs.
    src->volume = 0.25f;
    RunFrames(1);
    EXPECT_EQ(CountKind(AudioEvent::Kind::Volume), 1);

    src->gameObject()->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    // The first Stop came from the explicit call, the second from deactivating the object, which
    // takes effect without a frame.
    EXPECT_EQ(CountKind(AudioEvent::Kind::Stop), 2);
}

TEST_F(AudioTest, DestroyingASourceStopsItsSound) {
    // The clip lasts 3 s, so a Stop event after one frame can only come from the destruction.
    AudioSource* src = MakeSource("freq=220 len=3");
    src->Play();
    Destroy(src->gameObject());
    RunFrames(1);
    EXPECT_EQ(CountKind(AudioEvent::Kind::Stop), 1);
    AudioSource* silent = MakeSource("freq=220 len=1");
    // Playing without a clip records nothing, so the Play count stays at the 1 of the first
    // source.
    silent->clip = nullptr;
    silent->Play();
    EXPECT_EQ(CountKind(AudioEvent::Kind::Play), 1);
}

TEST_F(AudioTest, SharpsAreNotesAndOnlyAWordStartingWithHashIsAComment) {
    std::vector<std::string> warnings;
    // The hash inside F#4 belongs to the note, while the one before "trailing" starts a word and
    // hides the rest of that line. Were "words=1" read as a setting, it would show up as a
    // warning. The two lines holding only comments make no voice.
    auto voices = SoundSynth::Parse("# a tune\nwave=sine notes=F#4,C#5+G#5 step=0.1 #trailing words=1\n  # indented", nullptr,
                                    &warnings);
    ASSERT_TRUE(voices);
    ASSERT_EQ(voices->size(), 1u);
    ASSERT_EQ((*voices)[0].notes.size(), 2u);
    EXPECT_NEAR((*voices)[0].notes[0].at(0), *SoundSynth::NoteFrequency("F#4"), 1e-3);
    EXPECT_EQ((*voices)[0].notes[1].size(), 2u);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Whatever a description asks, the clip it makes is bounded in length and in rendering work,
// and what was cut is reported.
TEST_F(AudioTest, EveryTimeLengthAndCountIsBounded) {
    // 200 voices of 120 s go far beyond the voice limit, and the chord below joins the 50
    // frequencies 100 to 149 with plus signs.
    std::string many;
    for (int i = 0; i < 200; ++i) many += "wave=sine len=120\n";
    std::string wideChord = "notes=";
    for (int i = 0; i < 50; ++i) wideChord += (i ? "+" : "") + std::to_string(100 + i);
    // The warning is a fragment that must occur in at least one of the reported warnings.
    struct Case { std::string description; const char* warning; };
    const Case cases[] = {
        {"wave=sine at=1e15 len=1e15", "cut to"},
        {"wave=sine len=1e30 step=1e30 notes=C4,D4", "cut to"},
        {"wave=saw freq=1e30 to=1e38 vibrato=1e20 depth=1e9 len=0.1", "cut to"},
        {many, "dropped"},
        {wideChord + " len=1", "chord of 50 notes"},
    };
    for (const auto& c : cases) {
        // Only the start of the text labels a failure, since one description runs to 200 lines.
        SCOPED_TRACE(c.description.substr(0, 60));
        std::vector<std::string> warnings;
        auto voices = SoundSynth::Parse(c.description, nullptr, &warnings);
        ASSERT_TRUE(voices);
        EXPECT_LE(voices->size(), SoundSynth::kMaxVoices);
        // Rendering work is counted in tone-seconds: a voice's length times its widest chord. A 2
        // s voice with a 3-note chord costs 6.
        float work = 0;
        for (const auto& v : *voices) {
            EXPECT_LE(v.at, SoundSynth::kMaxSeconds);
            EXPECT_LE(v.len, SoundSynth::kMaxSeconds);
            // Starts at 1 because a voice without notes still sounds one tone.
            size_t widest = 1;
            for (const auto& chord : v.notes) widest = std::max(widest, chord.size());
            EXPECT_LE(widest, SoundSynth::kMaxChord);
            work += v.len * widest;
        }
        EXPECT_LE(work, SoundSynth::kMaxVoiceSeconds);
        bool reported = false;
        for (const auto& w : warnings) reported |= w.find(c.warning) != std::string::npos;
        EXPECT_TRUE(reported);
        AudioClipPtr clip = SoundSynth::Render("bounded", *voices);
        ASSERT_TRUE(clip);
        EXPECT_LE(clip->length(), SoundSynth::kMaxSeconds + 0.001f);
        // The peak stays below the 16-bit maximum of 32767. ASSERT ends the test at the first
        // sample that is too loud, where EXPECT would report thousands.
        for (int16_t s : clip->samples) ASSERT_LE(std::abs(static_cast<int>(s)), 32000);
    }
}

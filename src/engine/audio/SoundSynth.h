#pragma once
#include <optional>
#include <string>
#include <vector>
#include "engine/audio/AudioClip.h"

// Makes clips from short text descriptions. A description is one or more voices, separated
// by ';' or line breaks (a '#' that begins a word starts a comment); a voice is a list of key=value words:
//   wave=sine|square|triangle|saw|noise   (default sine)
//   freq=440 to=880      a tone, sliding to `to` over each note (exponentially)
//   notes=C5,E5,G5+B5,-  notes played one after another; '+' joins a chord, '-' rests;
//                        plain numbers are frequencies in Hz
//   step=0.1             seconds per note (default: len / note count)
//   at=0.05 len=0.3      start and length in seconds (len defaults to notes x step)
//   attack=0.005 decay=0.1   envelope of each note: linear rise, then exponential fall
//                            with that time constant (0: held)
//   vol=0.5              loudness 0..1
//   cutoff=2000          one-pole low-pass in Hz (softens noise and bright waves)
//   vibrato=6 depth=0.01 pitch wobble: rate in Hz, depth as a fraction of the frequency
// Example: "wave=triangle notes=C6,E6,G6 step=0.06 decay=0.08 vol=0.5; wave=noise len=0.04 vol=0.1"
class SoundSynth {
public:
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    struct Voice {
        Wave wave = Wave::Sine;
        std::vector<std::vector<float>> notes;   // each step: the frequencies sounding (empty: rest)
        float freq = 440, to = 0;
        float step = 0, at = 0, len = 0;
        float attack = 0.005f, decay = 0;
        float vol = 0.5f;
        float cutoff = 0;
        float vibrato = 0, depth = 0;
    };

    static constexpr int kSampleRate = 22050;
    static constexpr float kMaxSeconds = 120;
    // Bounds that keep any description's rendering short: voices, notes in one chord, the sum of
    // voice length x chord size, and the highest frequency.
    static constexpr size_t kMaxVoices = 32;
    static constexpr size_t kMaxChord = 8;
    static constexpr float kMaxVoiceSeconds = 400;
    static constexpr float kMaxFrequency = 20000;

    // The voices of a description; none (with the reason) when it has no usable voice.
    // Unknown words are reported in warnings and skipped.
    static std::optional<std::vector<Voice>> Parse(const std::string& description, std::string* error = nullptr,
                                                   std::vector<std::string>* warnings = nullptr);
    static AudioClipPtr Render(const std::string& name, const std::vector<Voice>& voices);
    // Parse and render; logs what is wrong and answers none for an unusable description.
    // `deferred`: the clip is rendered when first used (see AudioClip::Deferred).
    static AudioClipPtr FromDescription(const std::string& name, const std::string& description, bool deferred = false);
    // Frequency of a note name ("A4" = 440, "C#5", "Eb3"); none when not a note.
    static std::optional<float> NoteFrequency(const std::string& note);
};

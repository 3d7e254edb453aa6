// Music and sound descriptions: parsed whole, as the clip registry reads them, then rendered
// with every voice cut short. Rendering costs in proportion to the clip's length (two minutes
// of music take the sanitized build a good part of a second), while every path through it is
// already taken in its first tenth of a second; the cut keeps the harness at hundreds of inputs
// a second.
#include <cstdlib>
#include "FuzzHarness.h"
#include "engine/audio/SoundSynth.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzBoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::vector<std::string> warnings;
    auto voices = SoundSynth::Parse(FuzzText(data, size), &error, &warnings);
    if (!voices) {
        if (error.empty()) std::abort();
        FuzzForgetLogs();
        return 0;
    }
    // What the reader lets through is what the renderer relies on.
    if (voices->size() > SoundSynth::kMaxVoices) std::abort();
    for (SoundSynth::Voice& v : *voices) {
        if (!(v.at >= 0 && v.at <= SoundSynth::kMaxSeconds && v.len > 0 && v.len <= SoundSynth::kMaxSeconds &&
              v.vol >= 0 && v.vol <= 1 && v.freq > 0 && v.freq <= SoundSynth::kMaxFrequency))
            std::abort();
        for (const auto& chord : v.notes)
            if (chord.size() > SoundSynth::kMaxChord) std::abort();
        // A tenth of a second at most, its notes and slides squeezed into it in proportion.
        constexpr float kLongest = 0.1f;
        const float squeeze = std::min(1.0f, kLongest / std::max(v.at + v.len, kLongest));
        v.at *= squeeze;
        v.len *= squeeze;
        v.step *= squeeze;
        v.attack *= squeeze;
        v.decay *= squeeze;
    }
    AudioClipPtr clip = SoundSynth::Render("fuzz", *voices);
    if (!clip || clip->samples.size() > static_cast<size_t>(0.11f * SoundSynth::kSampleRate) + 1) std::abort();
    FuzzForgetLogs();
    return 0;
}

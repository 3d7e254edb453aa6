/*
 * Turns text descriptions into sampled clips in two stages. Parse() reads words into voices, fills
 * in defaults and enforces the limits; Render() mixes those voices into one float buffer and
 * converts it to 16-bit samples. FromDescription() joins the stages, logs the warnings and can put
 * off the rendering until the samples are needed. Render() relies on values Parse() has settled,
 * such as a positive frequency, length and note step.
 */
#include "engine/audio/SoundSynth.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include "engine/Debug.h"

namespace {
// Empty fields are kept: "a,,b" gives three parts and an empty string gives one. The note list
// depends on this, since an empty step is a rest.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

std::optional<float> ParseNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // The whole word must be a number, so "12x" fails, as do "inf" and "nan"; the range limits in
    // Parse() can then assume finite values.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Deterministic noise so a clip sounds the same every run.
struct Noise {
    uint32_t state;
    // A zero state would stay zero through every shift and xor, so a zero seed is replaced.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

uint32_t Hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

float Oscillator(SoundSynth::Wave wave, double phase, Noise& noise) {
    // Keeps only the fraction of the cycle, so a phase of 3.25 reads the wave at 0.25, where the
    // sine peaks.
    double p = phase - std::floor(phase);
    switch (wave) {
        case SoundSynth::Wave::Sine: return static_cast<float>(std::sin(2 * M_PI * p));
        case SoundSynth::Wave::Square: return p < 0.5 ? 0.6f : -0.6f;   // quieter: squares are loud
        case SoundSynth::Wave::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case SoundSynth::Wave::Saw: return static_cast<float>(2 * p - 1) * 0.7f;
        // Ignores the phase, so freq, to and vibrato do not change the sound of a noise voice.
        case SoundSynth::Wave::Noise: return noise.Next();
    }
    return 0;
}
}  // namespace

std::optional<float> SoundSynth::NoteFrequency(const std::string& note) {
    if (note.size() < 2) return std::nullopt;
    // Semitones above C, because octave numbers step up at C and not at A.
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};   // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = base[letter - 'A'];
    size_t i = 1;
    // The first character is already taken as the letter, so a 'b' here can only be a flat: "b3"
    // is the note B, "bb3" is B flat.
    if (note[i] == '#') { ++semitone; ++i; }
    else if (note[i] == 'b') { --semitone; ++i; }
    if (i >= note.size()) return std::nullopt;
    auto octave = ParseNumber(note.substr(i));
    if (!octave || *octave != std::floor(*octave) || *octave < 0 || *octave > 9) return std::nullopt;
    // A4 gives 12 * 5 + 9 = 69 and so 440 Hz; Eb3 gives 12 * 4 + 3 = 51, 18 semitones lower, about
    // 155.6 Hz. An accidental may cross the octave: Cb4 equals B3.
    int midi = 12 * (static_cast<int>(*octave) + 1) + semitone;
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

std::optional<std::vector<SoundSynth::Voice>> SoundSynth::Parse(const std::string& description, std::string* error,
                                                                 std::vector<std::string>* warnings) {
    auto warn = [&](const std::string& w) { if (warnings) warnings->push_back(w); };
    std::vector<Voice> voices;
    float work = 0;   // seconds of oscillator run over all voices and chord notes
    size_t dropped = 0;
    std::string text;
    // A '#' that begins a word starts a comment to the end of the line; inside a word it is a
    // sharp ("F#4"). Lines and ';' both end a voice.
    for (const std::string& line : Split(description, '\n')) {
        size_t cut = line.size();
        for (size_t i = 0; i < line.size(); ++i)
            if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
                cut = i;
                break;
            }
        text += line.substr(0, cut) + ";";
    }
    for (const std::string& part : Split(text, ';')) {
        std::istringstream words(part);
        std::string word;
        Voice v;
        // Set once a word has been accepted. Blank lines, comments and parts with only bad words
        // thus add no default tone.
        bool any = false;
        while (words >> word) {
            size_t eq = word.find('=');
            if (eq == std::string::npos) {
                warn("not a key=value word: " + word);
                continue;
            }
            std::string key = word.substr(0, eq), value = word.substr(eq + 1);
            if (key == "wave") {
                if (value == "sine") v.wave = Wave::Sine;
                else if (value == "square") v.wave = Wave::Square;
                else if (value == "triangle") v.wave = Wave::Triangle;
                else if (value == "saw") v.wave = Wave::Saw;
                else if (value == "noise") v.wave = Wave::Noise;
                else { warn("unknown wave: " + value); continue; }
                any = true;
                continue;
            }
            if (key == "notes") {
                // A second notes= in the same voice replaces the first list.
                v.notes.clear();
                for (const std::string& stepText : Split(value, ',')) {
                    std::vector<float> chord;
                    if (stepText != "-" && !stepText.empty()) {
                        for (const std::string& n : Split(stepText, '+')) {
                            auto f = NoteFrequency(n);
                            // Names are tried before plain frequencies. If no note of a chord can
                            // be read, the chord stays empty and sounds as a rest, so later notes
                            // keep their timing.
                            if (!f) f = ParseNumber(n);
                            if (f && *f > 0) chord.push_back(*f);
                            else warn("not a note: " + n);
                        }
                    }
                    v.notes.push_back(std::move(chord));
                }
                any = true;
                continue;
            }
            auto num = ParseNumber(value);
            if (!num) {
                warn("not a number: " + word);
                continue;
            }
            float x = *num;
            if (key == "freq") v.freq = x;
            else if (key == "to") v.to = x;
            else if (key == "step") v.step = x;
            else if (key == "at") v.at = x;
            else if (key == "len") v.len = x;
            else if (key == "attack") v.attack = x;
            else if (key == "decay") v.decay = x;
            else if (key == "vol") v.vol = x;
            else if (key == "cutoff") v.cutoff = x;
            else if (key == "vibrato") v.vibrato = x;
            else if (key == "depth") v.depth = x;
            else { warn("unknown key: " + key); continue; }
            any = true;
        }
        if (!any) continue;
        // Every time, length and rate is bounded, so any description renders in bounded time.
        auto bound = [&](float& x, float hi, const char* what) {
            if (x > hi) {
                warn(std::string(what) + "=" + std::to_string(x) + " cut to " + std::to_string(hi));
                x = hi;
            }
        };
        // A negative len or step is not raised here, since the defaults below treat anything up to
        // zero as not given.
        v.at = std::max(0.0f, v.at);
        v.attack = std::max(0.0f, v.attack);
        v.decay = std::max(0.0f, v.decay);
        for (auto [x, what] : {std::pair{&v.at, "at"}, {&v.len, "len"}, {&v.step, "step"}, {&v.attack, "attack"},
                               {&v.decay, "decay"}})
            bound(*x, kMaxSeconds, what);
        for (auto [x, what] : {std::pair{&v.freq, "freq"}, {&v.to, "to"}, {&v.cutoff, "cutoff"}, {&v.vibrato, "vibrato"}})
            bound(*x, kMaxFrequency, what);
        v.vol = std::clamp(v.vol, 0.0f, 1.0f);
        v.depth = std::clamp(v.depth, 0.0f, 1.0f);
        // At least 1, so a plain tone or a list of rests still counts towards the work limit.
        size_t widest = 1;
        for (auto& chord : v.notes) {
            for (float& f : chord) f = std::min(f, kMaxFrequency);
            if (chord.size() > kMaxChord) {
                warn("chord of " + std::to_string(chord.size()) + " notes cut to " + std::to_string(kMaxChord));
                chord.resize(kMaxChord);
            }
            widest = std::max(widest, chord.size());
        }
        if (!v.notes.empty()) {
            // Step comes first because the default length uses it. Four notes with len=1 get 0.25
            // s each; with neither value given they get 0.15 s each and a length of 0.6 s.
            if (v.step <= 0) v.step = v.len > 0 ? v.len / v.notes.size() : 0.15f;
            if (v.len <= 0) v.len = std::min(kMaxSeconds, v.step * v.notes.size());
        } else if (v.len <= 0) {
            v.len = 0.2f;
        }
        if (v.freq <= 0) v.freq = 440;
        // Charges the widest chord for the whole length, which is an upper estimate. A 30 s voice
        // with a three-note chord costs 90, so four fit in the 400 voice-seconds and a fifth is
        // dropped. A cheaper voice after it can still be accepted.
        const float cost = std::min(v.len, kMaxSeconds - v.at) * widest;
        if (voices.size() >= kMaxVoices || work + cost > kMaxVoiceSeconds) {
            ++dropped;
            continue;
        }
        work += cost;
        voices.push_back(std::move(v));
    }
    if (dropped > 0)
        warn(std::to_string(dropped) + " voice(s) dropped: at most " + std::to_string(kMaxVoices) + " voices and " +
             std::to_string(static_cast<int>(kMaxVoiceSeconds)) + " voice-seconds");
    if (voices.empty()) {
        if (error) *error = "no voice in the description";
        return std::nullopt;
    }
    return voices;
}

AudioClipPtr SoundSynth::Render(const std::string& name, const std::vector<Voice>& voices) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = kSampleRate;
    float total = 0;
    for (const auto& v : voices) total = std::max(total, v.at + v.len);
    total = std::min(total, kMaxSeconds);
    const size_t count = static_cast<size_t>(std::ceil(total * kSampleRate));
    std::vector<float> mix(count, 0.0f);
    // Seeded by the clip's name and shared by its voices in order, so renaming a clip or adding a
    // noise voice before another changes the noise heard.
    Noise noise(Hash(name));
    const float dt = 1.0f / kSampleRate;
    const float edge = 0.004f;   // fade at note ends so nothing clicks

    for (const auto& v : voices) {
        // Steps: the note list, or one step holding the voice's tone.
        std::vector<std::vector<float>> steps = v.notes;
        float step = v.step;
        if (steps.empty()) {
            steps.push_back({v.freq});
            step = v.len;
        }
        // Filter state runs on through the notes of a voice. With no cutoff, alpha is 1 and the
        // samples pass unchanged; cutoff=2000 gives about 0.43, so each sample moves 43% of the
        // way to the new value.
        float lowpass = 0;
        float alpha = v.cutoff > 0 ? 1 - std::exp(-2 * static_cast<float>(M_PI) * v.cutoff * dt) : 1;
        for (size_t s = 0; s < steps.size(); ++s) {
            float start = v.at + s * step;
            // The last note is cut at the voice's end: with len=0.25 and step=0.1 the third note
            // lasts 0.05 s and a fourth is never reached.
            float noteLen = std::min(step, v.at + v.len - start);
            if (noteLen <= 0) break;
            const auto& chord = steps[s];
            if (chord.empty()) continue;
            size_t first = static_cast<size_t>(start * kSampleRate);
            size_t n = static_cast<size_t>(noteLen * kSampleRate);
            // Phase is summed sample by sample instead of computed from the time, so the wave has
            // no jumps while the slide or wobble changes its frequency. It restarts at zero for
            // each note.
            std::vector<double> phase(chord.size(), 0.0);
            // Dividing by the root keeps chords from growing too loud without making them thin:
            // four notes are halved, not quartered.
            const float chordScale = std::sqrt(static_cast<float>(chord.size()));
            // The second test keeps writes inside the buffer when a voice runs past the clip's
            // maximum length.
            for (size_t i = 0; i < n && first + i < count; ++i) {
                float t = i * dt;
                float env = v.attack > 0 && t < v.attack ? t / v.attack : 1.0f;
                // One decay time after the attack, the level has fallen to about 37%.
                if (v.decay > 0 && t > v.attack) env *= std::exp(-(t - v.attack) / v.decay);
                float tail = noteLen - t;
                if (tail < edge) env *= std::max(0.0f, tail / edge);
                // The slide and the wobble are the same for every note of the chord.
                const float slide = v.to > 0 ? std::pow(v.to / v.freq, t / noteLen) : 1.0f;
                const float wobble = v.vibrato > 0 ? 1 + v.depth * std::sin(2 * static_cast<float>(M_PI) * v.vibrato * t) : 1.0f;
                float sample = 0;
                for (size_t c = 0; c < chord.size(); ++c) {
                    float f = chord[c];
                    if (v.to > 0) f = chord[c] * slide;
                    if (v.vibrato > 0) f *= wobble;
                    phase[c] += f * dt;
                    sample += Oscillator(v.wave, phase[c], noise);
                }
                sample /= chordScale;
                // Filtered before the envelope is applied, so the fade at the note's end still
                // reaches down to silence.
                lowpass += alpha * (sample - lowpass);
                mix[first + i] += lowpass * env * v.vol;
            }
        }
    }
    clip->samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        float x = std::tanh(mix[i]);   // soft limit where voices pile up
        // tanh stays within -1..1, so the result fits 16 bits however many voices add up. A mix
        // value of 1.0 becomes about 0.76, or roughly 24370.
        clip->samples[i] = static_cast<int16_t>(std::lround(x * 32000.0f));
    }
    return clip;
}

// Parsing happens at once even for a deferred clip, so bad words are logged at look-up and an
// unusable description answers null instead of a silent clip.
AudioClipPtr SoundSynth::FromDescription(const std::string& name, const std::string& description, bool deferred) {
    std::string error;
    std::vector<std::string> warnings;
    auto voices = Parse(description, &error, &warnings);
    for (const auto& w : warnings) Debug::LogWarning("[Audio] clip " + name + ": " + w);
    if (!voices) {
        Debug::LogWarning("[Audio] clip " + name + " not made: " + error);
        return nullptr;
    }
    float total = 0;
    for (const auto& v : *voices) total = std::max(total, v.at + v.len);
    if (total > kMaxSeconds) Debug::LogWarning("[Audio] clip " + name + " cut to " + std::to_string(static_cast<int>(kMaxSeconds)) + " s");
    if (deferred)
        return AudioClip::Deferred(name, kSampleRate, [name, voices = std::move(*voices)] {
            AudioClipPtr made = Render(name, voices);
            return made->samples;
        });
    return Render(name, *voices);
}

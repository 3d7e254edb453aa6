/*
 * Holds a sound as 16-bit samples that may be rendered late, and writes it out as a WAV file.
 * Deferred() stores only the function that makes the samples; the first Samples() call runs it and
 * keeps the result. Length and WAV output both read through Samples(), so either can trigger the
 * rendering.
 */
#include "engine/audio/AudioClip.h"
#include <utility>

namespace {
// Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int sampleRate,
                                               std::function<std::vector<int16_t>()> make) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->make_ = std::move(make);
    return clip;
}

const std::vector<int16_t>& AudioClip::Samples() const {
    if (make_) {
        // Clips are made non-const (Deferred) and shared as const: filling them in once is no
        // change anyone could see but for the time it takes.
        auto make = std::move(make_);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly;
        // otherwise the test above could run it again.
        make_ = nullptr;
        const_cast<AudioClip*>(this)->samples = make();
    }
    return samples;
}

std::vector<uint8_t> AudioClip::ToWav() const {
    const std::vector<int16_t>& pcm = Samples();
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts all bytes after this field: 100 samples give 200 data bytes, 236 here and a 244-byte
    // file.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);                                  // PCM
    Put16(out, 1);                                  // mono
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate) * 2);
    Put16(out, 2);                                  // block align
    Put16(out, 16);                                 // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : pcm) Put16(out, static_cast<uint16_t>(s));
    return out;
}

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A sound in memory: 16-bit mono samples.
class AudioClip {
public:
    std::string name;
    int sampleRate = 22050;
    // Empty until a deferred clip is first used (see Deferred); Samples() makes them.
    std::vector<int16_t> samples;

    // A clip whose samples `make` makes when they are first asked for (its samples, length or
    // WAV): the game's sounds cost nothing at start-up, only when each is first played.
    static std::shared_ptr<AudioClip> Deferred(std::string name, int sampleRate,
                                               std::function<std::vector<int16_t>()> make);
    const std::vector<int16_t>& Samples() const;
    // Seconds.
    float length() const { return sampleRate > 0 ? static_cast<float>(Samples().size()) / sampleRate : 0.0f; }
    // The clip as a complete WAV file (what the mixer loads).
    std::vector<uint8_t> ToWav() const;

private:
    mutable std::function<std::vector<int16_t>()> make_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

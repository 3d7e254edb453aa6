#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A sound in memory: 16-bit mono samples.
class AudioClip {
public:
    std::string name;
    int sampleRate = 22050;
    std::vector<int16_t> samples;

    // Seconds.
    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
    // The clip as a complete WAV file (what the mixer loads).
    std::vector<uint8_t> ToWav() const;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

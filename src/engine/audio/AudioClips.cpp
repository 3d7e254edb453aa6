/*
 * Maps names to clips through two tables: registered descriptions and finished look-ups. Get()
 * tries the cache, then a registered description, then a text resource, so registration wins over
 * a resource of the same name.
 */
#include "engine/audio/AudioClips.h"
#include <map>
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/audio/SoundSynth.h"

namespace {
std::map<std::string, std::string>& Descriptions() {
    static std::map<std::string, std::string> d;
    return d;
}
// A failed look-up is kept as none so it is logged once.
std::map<std::string, AudioClipPtr>& Cache() {
    static std::map<std::string, AudioClipPtr> c;
    return c;
}
}  // namespace

void AudioClips::Register(const std::string& name, const std::string& description) {
    Descriptions()[name] = description;
    // Makes the next Get() use the new description; holders of the old clip keep it alive through
    // their shared pointer.
    Cache().erase(name);
}

bool AudioClips::IsRegistered(const std::string& name) { return Descriptions().count(name) > 0; }

AudioClipPtr AudioClips::Get(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    AudioClipPtr clip;
    if (auto it = Descriptions().find(name); it != Descriptions().end()) {
        clip = SoundSynth::FromDescription(name, it->second, true);
    } else if (auto text = Resources::LoadText(name)) {
        clip = SoundSynth::FromDescription(name, *text, true);
    } else {
        Debug::LogWarning("[Audio] no clip named " + name);
    }
    // Failures are stored as well, so a resource added later is found only after Register() or
    // ClearCache() removes the entry.
    cache[name] = clip;
    return clip;
}

void AudioClips::ClearCache() { Cache().clear(); }

std::vector<AudioClipPtr> AudioClips::Loaded() {
    std::vector<AudioClipPtr> out;
    for (const auto& [name, clip] : Cache())
        if (clip) out.push_back(clip);
    return out;
}

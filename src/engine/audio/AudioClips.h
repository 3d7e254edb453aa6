#pragma once
#include <string>
#include <vector>
#include "engine/audio/AudioClip.h"

// Clips by name. A name is either registered with a description at start-up or found as a
// text resource holding one ("Music/game_music" -> content/Music/game_music.txt). Clips are
// looked up on first use and kept; their sounds are rendered when first played.
class AudioClips {
public:
    // Later registrations of a name replace the earlier one.
    static void Register(const std::string& name, const std::string& description);
    static bool IsRegistered(const std::string& name);
    // The clip, or none (logged) when the name is unknown or its description is unusable.
    static AudioClipPtr Get(const std::string& name);
    // Forgets the made clips (descriptions stay).
    static void ClearCache();
    // The clips made so far (what the memory overlay lists).
    static std::vector<AudioClipPtr> Loaded();
};

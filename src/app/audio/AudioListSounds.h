#pragma once
#include <string>
#include <utility>
#include <vector>

// The descriptions of the catalogue's sounds (see SoundSynth), by clip name: a single
// clip is named after its field, a list's entries "<field>_0", "<field>_1", ...
const std::vector<std::pair<std::string, std::string>>& AudioListSounds();

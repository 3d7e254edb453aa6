/*
 * Feeds every shipped music file and built-in sound description to the synthesizer's parser and
 * checks that nothing is lost on the way. Notes are counted twice, once from the raw text by a
 * small reader of its own and once from the parsed voices, so a note the parser drops without a
 * warning still shows as a difference.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <gtest/gtest.h>
#include "app/audio/AudioListSounds.h"
#include "common/GameHarness.h"
#include "engine/audio/SoundSynth.h"

namespace {
// The notes a description writes down: every chord member of every notes= word, rests left out.
size_t WrittenNotes(const std::string& description) {
    size_t count = 0;
    std::istringstream lines(description);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            // A word starting with '#' makes the rest of the line a comment, so notes written
            // there do not count.
            if (word[0] == '#') break;
            if (word.rfind("notes=", 0) != 0) continue;
            std::stringstream steps(word.substr(6));
            std::string step;
            // Steps are split at commas and chord members joined by '+': "C4+E4,-,G4" gives 2 + 0
            // + 1 = 3.
            while (std::getline(steps, step, ','))
                if (step != "-" && !step.empty()) count += 1 + std::count(step.begin(), step.end(), '+');
        }
    }
    return count;
}

size_t ParsedNotes(const std::vector<SoundSynth::Voice>& voices) {
    size_t count = 0;
    for (const auto& v : voices)
        for (const auto& chord : v.notes) count += chord.size();
    return count;
}

void ExpectReadWhole(const std::string& name, const std::string& description) {
    SCOPED_TRACE(name);
    std::vector<std::string> warnings;
    std::string error;
    auto voices = SoundSynth::Parse(description, &error, &warnings);
    // A failed assertion leaves only this helper, so the remaining descriptions are still checked.
    ASSERT_TRUE(voices) << error;
    // The message is built only on failure, when there is a first warning to read.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(ParsedNotes(*voices), WrittenNotes(description));
}
}  // namespace

TEST(ShippedSounds, EveryMusicAndSoundDescriptionReadsWithAllItsNotes) {
    size_t music = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GLIMRISE_CONTENT_DIR) + "/Music")) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        ExpectReadWhole(entry.path().filename().string(), text.str());
        ++music;
    }
    // Guards the loop as well: an empty folder would otherwise pass without checking anything.
    EXPECT_EQ(music, 15u);
    for (const auto& [name, description] : AudioListSounds()) ExpectReadWhole(name, description);
}

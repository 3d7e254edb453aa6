// Every text key the game's code asks for by name is in the en_US table: a missing one shows
// as its raw key on screen.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <gtest/gtest.h>
#include "common/GameHarness.h"

namespace {

class TextKeysTest : public GameHarness {};

// Keys written as a whole literal: Locale::GetString("KEY") or GetWrappedString("KEY", n).
// A literal that is only a prefix ("KEY_" + n) is followed by '+' and is not taken.
std::set<std::string> KeysInSources(const std::filesystem::path& root) {
    static const std::regex call(R"re(Locale::Get(?:Wrapped)?String\(\s*"([A-Za-z0-9_]+)"\s*[,)])re");
    std::set<std::string> keys;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        const auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), call), end; it != end; ++it) keys.insert((*it)[1].str());
    }
    return keys;
}

TEST_F(TextKeysTest, EveryKeyTheCodeAsksForIsInTheEnglishTable) {
    const std::filesystem::path src = std::filesystem::path(contentRoot).parent_path() / "src";
    ASSERT_TRUE(std::filesystem::is_directory(src)) << src;
    std::ifstream in(std::filesystem::path(contentRoot) / "Texts" / "texts_en_US.xml");
    std::stringstream table;
    table << in.rdbuf();
    ASSERT_FALSE(table.str().empty());
    const auto keys = KeysInSources(src);
    ASSERT_GT(keys.size(), 100u);   // the search found the code's calls
    for (const std::string& k : keys)
        EXPECT_NE(table.str().find("key=\"" + k + "\""), std::string::npos) << "missing text key " << k;
}

}  // namespace

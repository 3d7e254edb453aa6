#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

// The playtest script over two levels of one set, with the LevelPlaytest of this build (no
// rebuild in the middle of a test run): it must get through its merge, its lists and its
// last checks and end with status 0.
TEST(PlaytestScript, PlaysASmallRangeToItsSummaryAndEndsWithStatusZero) {
    const std::filesystem::path out =
        std::filesystem::path(::testing::TempDir()) / ("glimrise-playtest-script-" + std::to_string(::getpid()));
    const std::string command = std::string("LEVELPLAYTEST='") + GLIMRISE_LEVELPLAYTEST + "' '" +
                                GLIMRISE_PLAYTEST_SCRIPT + "' --sets normal --modes plain --from 1 --to 2 --jobs 1 --out '" +
                                out.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    const int status = ::pclose(pipe);
    std::error_code ec;
    std::filesystem::remove_all(out, ec);

    ASSERT_TRUE(WIFEXITED(status)) << text;
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_NE(text.find("playing 1 ranges over 1 processes"), std::string::npos) << text;
    EXPECT_NE(text.find("normal, no power-ups"), std::string::npos) << text;
    EXPECT_NE(text.find("summary: 2 levels played"), std::string::npos) << text;
    EXPECT_NE(text.find("played in "), std::string::npos) << text;
}

/*
 * Feeds argument lists to ParseLaunchOptions and checks what comes back: an optional status, the
 * filled options and the text on two streams. No status means the options were accepted, 2 goes
 * with a refusal whose reason is on the error stream, and 0 goes with the help text on the output
 * stream. Placeholders in the lists become full paths just before parsing, because the data folder
 * is known only once the fixture has been set up.
 */
#include <climits>
#include <fstream>
#include <sstream>
#include <gtest/gtest.h>
#include "app/startup/CommandLine.h"
#include "common/GameHarness.h"

namespace {

// Command lines name a few prepared paths by placeholder: a plain file, a folder that is not
// there, an empty folder, and the real content.
class CommandLineTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        // The folder behind <missing> is left out on purpose; creating it here would defeat the
        // tests that need an absent path.
        std::filesystem::create_directories(dataDir / "empty");
        std::ofstream(dataDir / "file.txt") << "not a folder";
    }

    // Takes the arguments by value, so the tables in the tests keep their placeholders. An
    // argument is replaced only if it matches as a whole; others, the empty one included, pass
    // unchanged.
    std::vector<std::string> Expand(std::vector<std::string> args) const {
        for (std::string& a : args) {
            if (a == "<file>") a = (dataDir / "file.txt").string();
            else if (a == "<missing>") a = (dataDir / "missing").string();
            else if (a == "<empty>") a = (dataDir / "empty").string();
            else if (a == "<content>") a = contentRoot;
        }
        return args;
    }

    // Streams and options are cleared first, so several calls in one test cannot pass on each
    // other's leftovers.
    std::optional<int> Parse(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        options = LaunchOptions{};
        return ParseLaunchOptions(Expand(args), options, out, err);
    }

    LaunchOptions options;
    std::ostringstream out, err;
};

// `says` is a fragment looked for anywhere in the error text, so the wording around it may change.
struct BadLine {
    std::vector<std::string> args;
    const char* says;
};

}  // namespace

TEST_F(CommandLineTest, OptionsThatCannotWorkAreRefusedWithTheReasonAndStatusTwo) {
    // The frame counts cover the ways a lenient number parser would let a bad value through:
    // trailing letters as in 30x, a leading space, and 99999999999, which does not fit a 32-bit
    // int.
    const BadLine lines[] = {
        // An empty data folder would fall back to the player's real one.
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--data-dir", "<file>"}, "is a file, not a folder"},
        // A content folder that is not one would start a game with nothing in it.
        {{"--content", "<missing>"}, "--content: there is no folder"},
        {{"--content", "<file>"}, "file.txt is a file, not a folder"},
        {{"--content", "<empty>"}, "holds no game content"},
        {{"--content", ""}, "--content needs a folder"},
        // A frame count that is no positive number would run headless forever.
        {{"--headless", "--frames", "abc"}, "--frames needs a whole number from 1 to"},
        {{"--headless", "--frames", "0"}, "not \"0\""},
        {{"--headless", "--frames", "-5"}, "not \"-5\""},
        {{"--headless", "--frames", "99999999999"}, "not \"99999999999\""},
        {{"--headless", "--frames", "30x"}, "not \"30x\""},
        {{"--headless", "--frames", " 30"}, "--frames needs a whole number"},
        {{"--headless", "--frames"}, "--frames needs a frame count"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--scene"}, "--scene needs a scene name"},
        {{"--headless", "--bogus"}, "unknown option --bogus"},
    };
    for (const BadLine& line : lines) {
        std::string shown;
        // Brackets make empty arguments and stray spaces visible in a failure message: an empty
        // data folder prints as [--data-dir] [].
        for (const std::string& a : line.args) shown += "[" + a + "] ";
        EXPECT_EQ(Parse(line.args), 2) << shown;
        EXPECT_NE(err.str().find(line.says), std::string::npos) << shown << "said: " << err.str();
        EXPECT_EQ(out.str(), "") << shown;
    }
}

TEST_F(CommandLineTest, ValidOptionsAreTakenAsBefore) {
    // An empty command line is valid and leaves the defaults, with the intro as first scene.
    EXPECT_EQ(Parse({}), std::nullopt);
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.frames, 0);
    EXPECT_EQ(options.contentRoot, "");
    EXPECT_EQ(options.dataFolder, "");
    EXPECT_EQ(options.scene, "intro");

    // A data folder not there yet is fine: the game creates it.
    EXPECT_EQ(Parse({"--headless", "--frames", "300", "--screenshot", "shot.png", "--content", "<content>",
                     "--data-dir", "<missing>", "--scene", "saga", "--overlays", "--developer", "--report"}),
              std::nullopt)
        << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 300);
    EXPECT_EQ(options.screenshot, "shot.png");
    EXPECT_EQ(options.contentRoot, contentRoot);
    // The folder is stored as given even though it does not exist. A missing content folder, by
    // contrast, is refused.
    EXPECT_EQ(options.dataFolder, (dataDir / "missing").string());
    EXPECT_EQ(options.scene, "saga");
    EXPECT_TRUE(options.overlays && options.developer && options.report);

    // INT_MAX is the largest count accepted. --scene-demo takes no value and picks the demo scene
    // by itself.
    EXPECT_EQ(Parse({"--frames", std::to_string(INT_MAX), "--data-dir", "<empty>", "--scene-demo"}), std::nullopt);
    EXPECT_EQ(options.frames, INT_MAX);
    EXPECT_EQ(options.scene, "demo");

    // Help gives the value 0, which is not the same as no value: callers must test for nullopt,
    // not for zero.
    EXPECT_EQ(Parse({"--help"}), 0);
    EXPECT_NE(out.str().find("usage: glimrise"), std::string::npos);
    EXPECT_EQ(err.str(), "");
}

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include "RealWindow.h"
#include "app/player/UserData.h"
#include "common/GameHarness.h"

// The game binary in a real X window, driven by real pointer and key events, watched through
// the lines it logs with --report. Every wait is on what the game reports, with a time limit.
class WindowRoadTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << "The real-window road needs an X server: " << error;
    }

    // Launches the game on the test's data folder; false (with a failure) when no window shows.
    bool Launch(GameWindow& game, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{GLIMRISE_GAME, "--report", "--data-dir", dataDir.string(), "--content",
                                      contentRoot};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string error;
        if (!game.Launch(server.DisplayName(), args, &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        if (!game.FindWindow(15)) {
            ADD_FAILURE() << "the game window never showed\n" << game.LogTail();
            return false;
        }
        return true;
    }

    // Press on the first tile, then on to each next one once the game shows the one before
    // in the chain, and let go: a hand's stroke, at whatever pace the game keeps.
    static bool DrawChain(GameWindow& game, const std::vector<std::pair<int, int>>& cells) {
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i == 0) {
                game.Press(cells[0].first, cells[0].second);
            } else {
                // Two thirds of the way first: never over a corner that four cells share.
                game.MoveTo(cells[i - 1].first + (cells[i].first - cells[i - 1].first) * 2 / 3,
                            cells[i - 1].second + (cells[i].second - cells[i - 1].second) * 2 / 3);
                game.MoveTo(cells[i].first, cells[i].second);
            }
            const int want = static_cast<int>(i) + 1;
            if (game.WaitFor([&](const Report& r) { return r.Int("chained", 0) >= want; }, 10).line.empty()) {
                game.Release();
                return false;
            }
        }
        game.Release();
        return true;
    }

    static bool Passive(const std::string& top) { return top == "-" || top == "SagaMenu" || top == "UITimedMessage"; }

    // Closes the window as a player would and expects a clean exit.
    void CloseAndExpectExit(GameWindow& game) {
        game.RequestClose();
        int status = game.WaitExit(15);
        EXPECT_EQ(status, 0) << "the game did not end cleanly after a close request\n" << game.LogTail();
    }

    XServer server;
};

TEST_F(WindowRoadTest, TitleMapLevelPauseExitAndTheSaveKeepsTheLife) {
    GameWindow game;
    ASSERT_TRUE(Launch(game));
    int x = 0, y = 0;

    Report r = game.WaitFor([](const Report& r) { return r.Is("top", "MainMenu") && r.Is("shown", "1"); }, 20);
    ASSERT_TRUE(r.Button("Play", x, y)) << "no title menu with Play\n" << game.LogTail();
    // On a loaded machine the first click can land while the menu is still settling; a player
    // would press again.
    bool left = false;
    for (int attempt = 0; attempt < 3 && !left; ++attempt) {
        game.Click(x, y);
        left = !game.WaitFor([](const Report& r) { return !r.Is("scene", "intro") || !r.Is("top", "MainMenu"); }, 8)
                    .line.empty();
    }
    r = game.WaitFor([](const Report& r) { return r.Is("scene", "saga") && r.Is("ready", "1"); }, 20);
    ASSERT_FALSE(r.line.empty()) << "Play did not lead to the map\n" << game.LogTail();

    // A new player's first visit: the chapter opening and its gift panels, then level 1's
    // prompt opens by itself. Each panel is closed with its own button.
    for (int panels = 0;; ++panels) {
        ASSERT_LT(panels, 8) << "too many windows before the level prompt\n" << game.LogTail();
        r = game.WaitFor([](const Report& r) { return r.Is("scene", "saga") && !Passive(r.Get("top")) && r.Is("shown", "1"); }, 20);
        if (r.line.empty()) {
            // Nothing opened by itself: a tap on level 1.
            r = game.Latest();
            ASSERT_TRUE(r.Point("level1", x, y)) << "no prompt and no level 1 icon\n" << game.LogTail();
            game.Click(x, y);
            continue;
        }
        if (r.Is("top", "LevelPlay")) break;
        const std::string panel = r.Get("top");
        if (r.Point("default", x, y)) game.Click(x, y);
        else game.Key(XK_Escape);
        game.WaitFor([&](const Report& r) { return r.Get("top") != panel || !r.Is("shown", "1"); }, 10);
    }
    ASSERT_TRUE(r.Point("default", x, y)) << r.line;
    game.Click(x, y);

    r = game.WaitFor([](const Report& r) { return r.Is("scene", "mixedScene") && !r.Get("chain").empty(); }, 30);
    ASSERT_FALSE(r.line.empty()) << "the board never took input\n" << game.LogTail();
    const int livesBefore = r.Int("lives");
    const int movesBefore = r.Int("moves");
    EXPECT_EQ(r.Int("score"), 0);
    EXPECT_EQ(r.Get("layout"), "portrait");

    // Three tiles of the longest chain: a short move, so the level does not end with it (a win
    // gives the life back).
    auto cells = r.Points("chain");
    cells.resize(3);
    ASSERT_TRUE(DrawChain(game, cells)) << "the chain did not follow the mouse\n" << game.LogTail();
    r = game.WaitFor([](const Report& r) { return r.Int("score") > 0; }, 20);
    ASSERT_FALSE(r.line.empty()) << "a chain drawn with the mouse did not score\n" << game.LogTail();
    EXPECT_EQ(r.Int("moves"), movesBefore - 1);
    EXPECT_EQ(r.Int("lives"), livesBefore - 1) << "the first move takes a life";
    const int livesAfterMove = r.Int("lives");
    r = game.WaitFor([](const Report& r) { return !r.Get("chain").empty(); }, 20);
    ASSERT_FALSE(r.line.empty()) << "the board did not come back to rest after the move\n" << game.LogTail();

    game.Key(XK_Escape);
    r = game.WaitFor([](const Report& r) { return r.Is("top", "InGameMenu") && r.Is("shown", "1"); }, 10);
    ASSERT_TRUE(r.Button("Exit", x, y)) << "Escape did not open the pause menu\n" << game.LogTail();
    game.Click(x, y);
    r = game.WaitFor([](const Report& r) { return r.Is("scene", "saga") && r.Is("ready", "1"); }, 20);
    ASSERT_FALSE(r.line.empty()) << "Exit did not lead back to the map\n" << game.LogTail();

    CloseAndExpectExit(game);

    // What the game left in the data folder, read the way the next launch reads it.
    Reboot();
    UserData* saved = UserData::Instance();
    ASSERT_TRUE(saved->Load(UserData::LOCAL_SAVE_FILE)) << "no save file in " << dataDir;
    EXPECT_EQ(saved->currentLives, livesAfterMove);
}

TEST_F(WindowRoadTest, WiderThanTallWindowLaysTheBoardOutInLandscape) {
    GameWindow game;
    ASSERT_TRUE(Launch(game, {"--scene", "mixedScene"}));
    Report r = game.WaitFor([](const Report& r) { return r.Is("scene", "mixedScene") && !r.Get("chain").empty(); }, 30);
    ASSERT_FALSE(r.line.empty()) << "the board never took input\n" << game.LogTail();
    EXPECT_EQ(r.Get("layout"), "portrait");

    game.Resize(1280, 720);
    r = game.WaitFor(
        [](const Report& r) { return r.Is("size", "1280x720") && r.Is("layout", "landscape") && !r.Get("chain").empty(); },
        15);
    ASSERT_FALSE(r.line.empty()) << "no landscape layout after the resize\n" << game.LogTail();
    // The board's tiles lie inside the wider window.
    for (auto [x, y] : r.Points("chain")) {
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 1280);
        EXPECT_GE(y, 0);
        EXPECT_LT(y, 720);
    }
    CloseAndExpectExit(game);
}

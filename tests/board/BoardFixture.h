/*
 * Turns a few cell codes into a laid and settled board, so that a test can state a level as short
 * strings. A LevelSketch becomes level XML, Level parses it, MakeBoard passes it on through
 * LevelManager's static current level, and Lay loads it onto the grid. Settle then runs frames
 * until TestBoard's wait has ended and the grid is stable. LoadLevel has to come after the frame
 * that MakeBoard runs, because the controller's start step happens in that frame.
 */
#pragma once
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "app/startup/GameSetup.h"
#include "app/startup/LevelManager.h"
#include "board/controller/BaseBoard.h"
#include "board/level/LevelData.h"
#include "common/GameHarness.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

// The tests' own level controller: lays the level and runs the base's passes in the order
// the level controller's wait for a stable board does.
class TestBoard : public BaseBoard {
public:
    bool waiting = false;
    int waitsStarted = 0;

    // A call made while another wait is running ends at once and is not counted, so two waits do
    // not drive the physics together. Heavy tiles are brought to rest before the ordinary pass and
    // the spawning begin. During a scroll no physics runs but frames still pass, and as a
    // scrolling board does not count as stable, the wait outlasts the scroll.
    Routine WaitForStableBoard() override {
        if (waiting) co_return;
        waiting = true;
        ++waitsStarted;
        if (!scrolling) UpdateHeavyTilePhysics();
        co_await EndOfFrame();
        while (!IsHeavyBoardStable()) {
            if (!scrolling) UpdateHeavyTilePhysics();
            co_await EndOfFrame();
        }
        ResetHeavyTilePhysics();
        if (!scrolling) {
            UpdateTilePhysics();
            SpawnNewTiles();
        }
        co_await EndOfFrame();
        while (!IsBoardStable()) {
            if (!scrolling) {
                UpdateTilePhysics();
                SpawnNewTiles();
            }
            co_await EndOfFrame();
        }
        // Settle polls this flag, so it may drop only after the last stability check has passed.
        waiting = false;
    }
};

// Cells written row by row, separated by blanks or commas.
inline std::string Csv(int rows, int cols, const std::string& cells) {
    std::istringstream in(cells);
    std::vector<std::string> v;
    std::string tok;
    while (in >> tok) {
        std::stringstream parts(tok);
        std::string p;
        while (std::getline(parts, p, ','))
            if (!p.empty()) v.push_back(p);
    }
    std::string out;
    // Missing cells become 0 and surplus ones are ignored, so the output has rows * cols values
    // whatever the input. For 2 by 2 and "1 2,3" the lines are "1,2," and "3,0": a comma ends each
    // row but the last.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            size_t i = static_cast<size_t>(r * cols + c);
            out += i < v.size() ? v[i] : "0";
            if (r != rows - 1 || c != cols - 1) out += ",";
        }
        out += "\n";
    }
    return out;
}

inline std::string Filled(int rows, int cols, const std::string& code) {
    std::string s;
    for (int i = 0; i < rows * cols; ++i) s += code + " ";
    return s;
}

struct LevelSketch {
    int rows = 4, cols = 4;
    std::string slots;      // default: all plain slots
    std::string tiles;      // default: all empty
    std::string specials;   // default: all 0
    std::string rule;       // default: "O.R.P.G.B" in every column
    std::string props;      // extra <property> lines
    std::string layers;     // extra layers
};

inline std::string LevelXml(const LevelSketch& s) {
    std::string rule = s.rule;
    // One entry per column, joined by a bar: two columns give "O.R.P.G.B|O.R.P.G.B".
    if (rule.empty())
        for (int c = 0; c < s.cols; ++c) rule += (c ? "|" : "") + std::string("O.R.P.G.B");
    std::string w = std::to_string(s.cols), h = std::to_string(s.rows);
    auto layer = [&](const char* name, const std::string& cells) {
        return std::string(" <layer name=\"") + name + "\" width=\"" + w + "\" height=\"" + h +
               "\"><data encoding=\"csv\">\n" + Csv(s.rows, s.cols, cells) + "</data></layer>\n";
    };
    return "<?xml version=\"1.0\"?>\n<map width=\"" + w + "\" height=\"" + h + "\">\n <properties>\n"
           "  <property name=\"NumMoves\" value=\"20\"/>\n  <property name=\"TargetScore\" value=\"1000\"/>\n"
           "  <property name=\"TileSpawnRule\" value=\"" + rule + "\"/>\n" + s.props + " </properties>\n" +
           layer("Slots", s.slots.empty() ? Filled(s.rows, s.cols, "18") : s.slots) +
           layer("Tiles", s.tiles.empty() ? Filled(s.rows, s.cols, "0") : s.tiles) +
           layer("Specials", s.specials.empty() ? Filled(s.rows, s.cols, "0") : s.specials) + s.layers + "</map>\n";
}

class BoardFixture : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        RegisterGameContent();
    }

    // Builds the board object and lets its scene-start step run; the level is not laid yet.
    TestBoard* MakeBoard(std::shared_ptr<LevelData> level) {
        // The level and the container are both set before the frame runs, so the start step finds
        // them in place.
        LevelManager::currentLevelData = std::move(level);
        GameObject* env = GameObject::Create("Environment");
        GameObject* go = GameObject::Create("Board");
        go->AddComponent<Board>();
        auto* tb = go->AddComponent<TestBoard>();
        tb->environmentContainer = Ref<Transform>(env->transform());
        RunFrames(1);
        return tb;
    }

    static std::shared_ptr<LevelData> Level(const LevelSketch& sketch) {
        auto level = std::make_shared<LevelData>();
        // A failed parse is recorded with the loader's message and the level is still returned,
        // since the ASSERT macros cannot be used in a function that returns a value.
        bool ok = level->LoadFromText("test-level", LevelXml(sketch), false);
        EXPECT_TRUE(ok) << level->loadError;
        return level;
    }

    // Laid, not yet settled.
    TestBoard* Lay(const LevelSketch& sketch) {
        TestBoard* tb = MakeBoard(Level(sketch));
        EXPECT_TRUE(tb->LoadLevel());
        tb->isLoading = false;
        return tb;
    }

    bool Settle(TestBoard* tb, int maxFrames = 900) {
        tb->StartRoutine(tb->WaitForStableBoard(), "WaitForStableBoard");
        // Stability alone is not enough: the board can already be stable while the wait still has
        // frames to run.
        return RunUntil([tb] { return !tb->waiting && tb->IsBoardStable(); }, maxFrames);
    }

    Board& B(TestBoard* tb) { return *tb->board.get(); }

    // Every tile stands in the cell that holds it, at rest at that cell's position.
    static void ExpectAtRest(Board& b) {
        for (int r = b.StartActiveRows(); r < b.StartActiveRows() + b.ActiveRows(); ++r)
            for (int c = 0; c < b.Cols(); ++c) {
                BaseTile* t = b.Get(r, c);
                // A stable board may keep holes that nothing can fill, so empty cells are skipped
                // and a pass here does not mean the board is full.
                if (!t) continue;
                EXPECT_EQ(t->GridPos, GridCoord(r, c)) << r << "," << c;
                EXPECT_EQ(t->State(), BaseTile::STATE_ACTIVE) << r << "," << c;
                Vector3 p = t->transform()->localPosition, want = b.GetLocalPos(r, c, 0);
                EXPECT_NEAR(p.x, want.x, 1e-4) << r << "," << c;
                EXPECT_NEAR(p.y, want.y, 0.12) << r << "," << c;   // a landing bounce may still run
            }
    }
};

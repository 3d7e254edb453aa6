/*
 * Builds a small level from strings, puts a live board on it and waits until the board has
 * settled, giving display tests a known starting point. A HudLevel sketch becomes map XML, which
 * LevelData parses and LevelManager holds as the current level; Lay then creates the board
 * objects, has the board load that level and runs its settling routine. The routine's waiting flag
 * is the link between the two: the board lowers it when it is done, and Lay runs frames until it
 * sees that. SetUp has to come first, as it registers the game content, and it leaves the sound
 * record empty for the play counters.
 */
#pragma once
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "app/audio/AudioManager.h"
#include "app/input/UIInputManager.h"
#include "app/startup/GameSetup.h"
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "board/controller/BaseBoard.h"
#include "board/level/LevelData.h"
#include "board/look/BoardVisuals.h"
#include "common/GameHarness.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"

// A board controller that lays its level and settles it the way the level controller's
// wait for a stable board does, and refreshes the heads-up display each frame.
class HudBoard : public BaseBoard {
public:
    // True from the start of WaitForStableBoard to its end; it bars a second run and tells Lay
    // when the board is ready.
    bool waiting = false;
    // Clear this to keep Update from rewriting the score display, for example when a test sets its
    // texts by hand.
    bool refreshDisplay = true;

    void Update() override {
        BaseBoard::Update();
        if (refreshDisplay)
            if (BoardVisuals* v = boardVisuals.get()) v->UpdateScoreDisplay();
    }

    // The live controller rebuilds the pointer events for the next frame.
    void LateUpdate() override { UIInputManager::UpdateInput(); }

    Routine WaitForStableBoard() override {
        // A second routine started during a wait leaves at once; otherwise two loops would step
        // the same tiles in one frame.
        if (waiting) co_return;
        waiting = true;
        co_await EndOfFrame();
        while (!IsHeavyBoardStable()) {
            // Scrolling holds the physics back but not the loop, which goes on yielding a frame at
            // a time.
            if (!scrolling) UpdateHeavyTilePhysics();
            co_await EndOfFrame();
        }
        ResetHeavyTilePhysics();
        // The body runs before the first check, so even a board that already counts as stable gets
        // one physics step and one chance to spawn tiles.
        do {
            if (!scrolling) {
                UpdateTilePhysics();
                SpawnNewTiles();
            }
            co_await EndOfFrame();
        } while (!IsBoardStable());
        waiting = false;
    }
};

// A level of rows x cols cells written as codes row by row ("3 3 1 / 4 0 5" style, blanks
// between cells); properties are extra <property> lines.
struct HudLevel {
    int rows = 3, cols = 3;
    std::string tiles;        // default: all red plain tiles (code 3)
    std::string slots;        // default: all plain slots (18)
    std::string specials;     // default: none
    // Pasted as it stands; naming a property here also switches off its default in Xml.
    std::string props;

    std::string Xml() const {
        // Short input is padded with fill and surplus codes are dropped. With 2 rows, 3 columns,
        // cells "3 3 1 4" and fill "3", the result is "3,3,1,", a line break, then "4,3,3".
        auto csv = [&](const std::string& cells, const char* fill) {
            std::istringstream in(cells);
            std::vector<std::string> v;
            for (std::string tok; in >> tok;) v.push_back(tok);
            std::string out;
            for (int i = 0; i < rows * cols; ++i) {
                out += i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : fill;
                out += i + 1 < rows * cols ? (((i + 1) % cols) == 0 ? ",\n" : ",") : "\n";
            }
            return out;
        };
        std::string w = std::to_string(cols), h = std::to_string(rows);
        std::string rule;
        // One colour group per column, joined by bars: two columns give "O.R.P.G.B|O.R.P.G.B".
        for (int c = 0; c < cols; ++c) rule += (c ? "|" : "") + std::string("O.R.P.G.B");
        auto layer = [&](const char* name, const std::string& cells, const char* fill) {
            return std::string(" <layer name=\"") + name + "\" width=\"" + w + "\" height=\"" + h +
                   "\"><data encoding=\"csv\">\n" + csv(cells, fill) + "</data></layer>\n";
        };
        // The defaults depend on a plain text search of props. A TimeLimit there also suppresses
        // the 20 moves, so a timed level does not become a move-limited one as well.
        return "<?xml version=\"1.0\"?>\n<map width=\"" + w + "\" height=\"" + h + "\">\n <properties>\n" +
               (props.find("NumMoves") == std::string::npos && props.find("TimeLimit") == std::string::npos
                    ? std::string("  <property name=\"NumMoves\" value=\"20\"/>\n")
                    : std::string()) +
               (props.find("TargetScore") == std::string::npos ? "  <property name=\"TargetScore\" value=\"1000\"/>\n" : "") +
               "  <property name=\"TileSpawnRule\" value=\"" + rule + "\"/>\n" + props + " </properties>\n" +
               layer("Slots", slots, "18") + layer("Tiles", tiles, "3") + layer("Specials", specials, "0") + "</map>\n";
    }
};

class HudFixture : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        RegisterGameContent();
        Locale::LoadLocale("en_US");
        AudioManager::Instance();
        // Comes last, to drop whatever was recorded during set-up from the counts.
        Audio::ClearRecorded();
    }

    static std::shared_ptr<LevelData> Level(const HudLevel& sketch) {
        auto level = std::make_shared<LevelData>();
        bool ok = level->LoadFromText("hud-test-level", sketch.Xml(), false);
        // A failed load marks the test as failed but does not stop it; the level is still
        // returned.
        EXPECT_TRUE(ok) << level->loadError;
        return level;
    }

    // The board scene with the level laid and settled.
    HudBoard* Lay(const HudLevel& sketch) {
        // Must be set before LoadLevel runs below.
        LevelManager::currentLevelData = Level(sketch);
        GameObject* env = GameObject::Create("Environment");
        GameObject* go = GameObject::Create("Board");
        go->AddComponent<Board>();
        auto* hb = go->AddComponent<HudBoard>();
        hb->environmentContainer = Ref<Transform>(env->transform());
        hb->butterflyContainer = Ref<Transform>(GameObject::Create("Butterflies")->transform());
        hb->floatingTextPrefab = "Effects/FloatingText";
        hb->bigFloatingTextPrefab = "Effects/BigFloatingText";
        hb->butterflyEffect = "Effects/ButterflyTrail";
        hb->segmentPrefab = "Effects/SelectionSegment";
        RunFrames(1);
        EXPECT_TRUE(hb->LoadLevel());
        hb->isLoading = false;
        hb->StartRoutine(hb->WaitForStableBoard(), "WaitForStableBoard");
        // The limit of 600 keeps a board that never settles from hanging the test.
        EXPECT_TRUE(RunUntil([hb] { return !hb->waiting; }, 600));
        return hb;
    }

    // Searching backwards from position 0 can match at the start alone, which makes rfind a prefix
    // test; an empty prefix counts all plays.
    static int PlayedCount(const std::string& clipPrefix) {
        int n = 0;
        for (const auto& e : Audio::Recorded())
            if (e.kind == AudioEvent::Kind::Play && e.clip.rfind(clipPrefix, 0) == 0) ++n;
        return n;
    }
    // Keeps the recorded order and any repeats, so its size equals PlayedCount for the same
    // prefix.
    static std::vector<std::string> Played(const std::string& clipPrefix) {
        std::vector<std::string> out;
        for (const auto& e : Audio::Recorded())
            if (e.kind == AudioEvent::Kind::Play && e.clip.rfind(clipPrefix, 0) == 0) out.push_back(e.clip);
        return out;
    }
};

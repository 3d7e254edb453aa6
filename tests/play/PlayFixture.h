#pragma once
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "app/startup/GameSetup.h"
#include "app/startup/LevelManager.h"
#include "board/level/LevelData.h"
#include "common/GameHarness.h"
#include "common/LevelCsv.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "play/ConnectGame.h"
#include "play/PlayContent.h"
#include "ui/UIManager.h"

// Tile codes of the level files, for readable fixture boards.
namespace Code {
constexpr const char* O = "1";   // orange
constexpr const char* W = "2";   // colourless
constexpr const char* R = "3";
constexpr const char* P = "4";
constexpr const char* G = "5";
constexpr const char* B = "6";
constexpr const char* Bomb = "11";
constexpr const char* Prince = "61";
constexpr const char* Tavvy = "62";
}  // namespace Code

struct Cell {
    int r, c;
};

// A level of a few rows, written cell by cell (blanks or commas between codes).
struct PlayLevel {
    int rows = 3, cols = 3;
    std::string tiles;
    std::string specials;   // default: none
    std::string props;      // extra <property> lines
};

inline std::string PlayCsv(int rows, int cols, const std::string& cells, const char* fill) {
    return LevelCsv(rows, cols, cells, fill);
}

inline std::string PlayLevelXml(const PlayLevel& l) {
    std::string w = std::to_string(l.cols), h = std::to_string(l.rows), rule;
    for (int c = 0; c < l.cols; ++c) rule += (c ? "|" : "") + std::string("O.R.P.G.B");
    auto layer = [&](const char* name, const std::string& cells, const char* fill) {
        return std::string(" <layer name=\"") + name + "\" width=\"" + w + "\" height=\"" + h +
               "\"><data encoding=\"csv\">\n" + PlayCsv(l.rows, l.cols, cells, fill) + "</data></layer>\n";
    };
    return "<?xml version=\"1.0\"?>\n<map width=\"" + w + "\" height=\"" + h + "\">\n <properties>\n"
           "  <property name=\"LevelTitleString\" value=\"Test\"/>\n"
           "  <property name=\"NumMoves\" value=\"20\"/>\n  <property name=\"TargetScore\" value=\"100000\"/>\n"
           "  <property name=\"TileSpawnRule\" value=\"" + rule + "\"/>\n" + l.props + " </properties>\n" +
           layer("Slots", "", "18") + layer("Tiles", l.tiles, "0") + layer("Specials", l.specials, "0") + "</map>\n";
}

// Boots the game headless and opens the level scene on a fixture level.
class PlayFixture : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        RegisterGameContent();
    }

    // The scene built and its first frame run: the level is laid, the intro not yet over.
    ConnectGame* Open(const PlayLevel& level) { return OpenXml(PlayLevelXml(level)); }

    ConnectGame* OpenXml(const std::string& levelXml) {
        auto data = std::make_shared<LevelData>();
        bool ok = data->LoadFromText("play-test", levelXml, false);
        EXPECT_TRUE(ok) << data->loadError;
        LevelManager::currentLevelData = data;
        PlayContent::BuildLevelScene();
        RunFrames(1);
        game = Ref<ConnectGame>(Engine::FindObjectOfType<ConnectGame>());
        return game.get();
    }

    static bool WindowOpen() {
        return UIManager::HasInstance() && UIManager::Instance() && UIManager::Instance()->HasActiveWindow();
    }

    // Input is open: the intro and first spawn are over, no window, the board at rest.
    bool Playable() const {
        ConnectGame* g = game.get();
        return g && !g->isLoading && !g->userInputBlocked && !g->isDestroying && !WindowOpen() && g->IsBoardStable() &&
               !g->IsRoutineRunning("InitialScroll");
    }

    ConnectGame* OpenAndPlay(const PlayLevel& level) { return OpenAndPlayXml(PlayLevelXml(level)); }

    ConnectGame* OpenAndPlayXml(const std::string& levelXml) {
        ConnectGame* g = OpenXml(levelXml);
        EXPECT_TRUE(RunUntil([this] { return Playable(); }, 900));
        return g;
    }

    BaseTile* Tile(int r, int c) const { return game->board->TileAt(r, c); }

    Vector2 Screen(int r, int c) const {
        Camera* cam = Camera::main();
        BaseTile* t = Tile(r, c);
        Vector3 world = t ? t->transform()->position() : Vector3(0, 0, 0);
        if (!t && game->board) {
            world = game->tileContainer ? game->tileContainer->TransformPoint(game->board->GetLocalPos(r, c, 0))
                                        : game->board->GetLocalPos(r, c, 0);
        }
        Vector3 s = cam ? cam->WorldToScreenPoint(world) : Vector3(0, 0, 0);
        return Vector2(s.x, s.y);
    }

    // Presses on the first cell and moves through the others, one frame each; no release.
    void Stroke(const std::vector<Cell>& path) {
        ScriptedPointer::Press(Screen(path[0].r, path[0].c));
        for (size_t i = 1; i < path.size(); ++i) {
            ScriptedPointer::NextFrame();
            ScriptedPointer::MoveTo(Screen(path[i].r, path[i].c));
        }
        RunFrames(static_cast<int>(path.size()) + 2);
    }

    void Lift() {
        ScriptedPointer::NextFrame();
        ScriptedPointer::Release();
        RunFrames(3);
    }

    int MovesLeft() const { return game->levelData->loseConditionMoves.moves; }
    size_t ChainSize() const { return game->selectedTiles.size(); }

    Ref<ConnectGame> game;
};

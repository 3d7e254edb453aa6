#pragma once
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "app/startup/GameSetup.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/LevelManager.h"
#include "board/level/LevelData.h"
#include "board/objects/TileFlags.h"
#include "common/GameHarness.h"
#include "common/LevelCsv.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "play/ConnectGame.h"
#include "play/PlayContent.h"
#include "ui/UIManager.h"

// A fixture level written cell by cell (codes of the level file, blanks or commas between).
struct TurnLevel {
    int rows = 4, cols = 4;
    std::string slots;      // default: plain slots
    std::string tiles;      // default: random colours (8)
    std::string specials;   // default: none
    std::string props;      // extra <property> lines
    std::string rule;       // default: O.R.P.G.B in every column
};

inline std::string TurnCsv(int rows, int cols, const std::string& cells, const char* fill) {
    return LevelCsv(rows, cols, cells, fill);
}

inline std::string TurnLevelXml(const TurnLevel& l) {
    std::string w = std::to_string(l.cols), h = std::to_string(l.rows), rule = l.rule;
    if (rule.empty())
        for (int c = 0; c < l.cols; ++c) rule += (c ? "|" : "") + std::string("O.R.P.G.B");
    auto layer = [&](const char* name, const std::string& cells, const char* fill) {
        return std::string(" <layer name=\"") + name + "\" width=\"" + w + "\" height=\"" + h +
               "\"><data encoding=\"csv\">\n" + TurnCsv(l.rows, l.cols, cells, fill) + "</data></layer>\n";
    };
    return "<?xml version=\"1.0\"?>\n<map width=\"" + w + "\" height=\"" + h + "\">\n <properties>\n"
           "  <property name=\"LevelTitleString\" value=\"Test\"/>\n"
           "  <property name=\"NumMoves\" value=\"50\"/>\n  <property name=\"TargetScore\" value=\"1000000\"/>\n"
           "  <property name=\"TileSpawnRule\" value=\"" + rule + "\"/>\n" + l.props + " </properties>\n" +
           layer("Slots", l.slots, "18") + layer("Tiles", l.tiles, "8") + layer("Specials", l.specials, "0") + "</map>\n";
}

struct At {
    int r, c;
};

// The level scene on a fixture level (or a committed one), with the turn driven through the
// level controller's own chain operations.
class TurnFixture : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        RegisterGameContent();
    }

    static bool WindowOpen() {
        return UIManager::HasInstance() && UIManager::Instance() && UIManager::Instance()->HasActiveWindow();
    }

    // Input is open again and the board is at rest.
    bool Playable() const {
        ConnectGame* g = game.get();
        return g && !g->isLoading && !g->userInputBlocked && !g->isDestroying && !WindowOpen() && g->IsBoardStable() &&
               g->lockCount == 0 && !g->IsRoutineRunning("DestroyTiles") && !g->IsRoutineRunning("InitialScroll");
    }

    ConnectGame* OpenData(std::shared_ptr<LevelData> data) {
        LevelManager::currentLevelData = std::move(data);
        PlayContent::BuildLevelScene();
        RunFrames(1);
        game = Ref<ConnectGame>(Engine::FindObjectOfType<ConnectGame>());
        EXPECT_TRUE(RunUntil([this] { return Playable(); }, 900));
        return game.get();
    }

    // The level scene loaded afresh on the level LevelManager holds (the scene before it goes).
    ConnectGame* LoadScene() {
        SceneManager::LoadScene(GlobalVars::GAME_SCENE);
        RunFrames(2);
        game = Ref<ConnectGame>(Engine::FindObjectOfType<ConnectGame>());
        EXPECT_TRUE(RunUntil([this] { return Playable(); }, 900));
        return game.get();
    }

    ConnectGame* Open(const TurnLevel& level) {
        auto data = std::make_shared<LevelData>();
        bool ok = data->LoadFromText("turn-test", TurnLevelXml(level), false);
        EXPECT_TRUE(ok) << data->loadError;
        return OpenData(data);
    }

    Board& B() const { return *game->board.get(); }
    BaseTile* Tile(int r, int c) const { return game->board->TileAt(r, c); }

    // Draws the chain through the cells (the first one starts it) and releases it.
    void Play(const std::vector<At>& cells) {
        ConnectGame* g = game.get();
        ASSERT_TRUE(g);
        BaseTile* first = Tile(cells[0].r, cells[0].c);
        ASSERT_TRUE(first);
        g->EnterSelectionMode(first);
        for (size_t i = 1; i < cells.size(); ++i) {
            BaseTile* last = g->selectedTiles.back().get();
            BaseTile* t = Tile(cells[i].r, cells[i].c);
            ASSERT_TRUE(t) << cells[i].r << "," << cells[i].c;
            // Back onto a tile of the chain: a lasso closes on it.
            bool closes = t->Selected();
            if (closes) {
                g->circularSelectionBase = g->ChainIndexOf(t);
                g->circularSelection = true;
            } else {
                t->Selected(true);
            }
            g->selectedTiles.emplace_back(t);
            g->OnTileSelected(t, false);
            if (closes) g->tilesInsideLast = g->GetTilesInsideSelection();
            g->AddSelectionSegment(t, last);
        }
        g->LeaveSelectionMode(false);
    }

    bool FinishTurn(int maxFrames = 1800) { return RunUntil([this] { return Playable(); }, maxFrames); }

    // A tile object of class T made by hand in the cell (for kinds whose hooks a test records),
    // replacing what stands there.
    template <class T>
    T* PutTile(int r, int c, TileColors color = TileColors::None) {
        ConnectGame* g = game.get();
        if (BaseTile* old = Tile(r, c)) Destroy(old->gameObject());
        GameObject* go = GameObject::Create("TestTile", g->tileContainer.get());
        go->AddComponent<SpriteRenderer>("Board/Goal");
        T* t = go->AddComponent<T>();
        ApplyTileFlags(*t, T::kKind);
        t->gravityEnabled = false;
        t->canBeMoved = false;
        t->canBeMatched = false;
        t->canBeDestroyed = false;
        t->SetTileColor(color);
        t->GridPos = GridCoord(r, c);
        t->board = g->board;
        t->baseBoard = Ref<BaseBoard>(g);
        g->board->SetTile(r, c, t);
        t->SnapToScreenPosition();
        return t;
    }

    template <class T>
    int CountTiles() const {
        int n = 0;
        game->board->RunOnAllTiles<T>([&n](T*) { ++n; });
        return n;
    }

    Ref<ConnectGame> game;
};

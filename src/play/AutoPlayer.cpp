#include "play/AutoPlayer.h"
#include <algorithm>
#include <array>
#include "board/kinds/PrinceTile.h"
#include "board/kinds/TavvyTile.h"
#include "board/level/LevelData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "play/ConnectGame.h"
#include "ui/UIManager.h"
#include "ui/windows/UIWindowBase.h"

namespace {

constexpr std::array<std::array<int, 2>, 8> kNeighbours{{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};

bool WindowOpen() {
    UIManager* ui = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
    return ui && ui->HasActiveWindow();
}

// The prince and his companion follow their own chain rules; the bot leaves them be.
bool Special(const BaseTile* t) { return dynamic_cast<const PrinceTile*>(t) || dynamic_cast<const TavvyTile*>(t); }

int CellKey(const BaseTile* t) { return t->GridPos.row * 1024 + t->GridPos.col; }

bool InWindow(const Board* b, int r, int c) {
    return r >= b->StartActiveRows() && r < b->StartActiveRows() + b->ActiveRows() && c >= 0 && c < b->Cols();
}

// The dialogs a level ends with.
bool EndWindow(const std::string& name, bool* won) {
    if (name == "LevelComplete") {
        *won = true;
        return true;
    }
    if (name == "LevelFailed" || name == "UsePowerup" || name == "UsePowerUpTutorial" ||
        name == "LevelFailedAnniversary") {
        *won = false;
        return true;
    }
    return false;
}

}  // namespace

ConnectGame* AutoPlayer::Game() {
    GameObject* go = GameObject::Find("Board");
    return go ? go->GetComponent<ConnectGame>() : nullptr;
}

std::string AutoPlayer::TopWindow() {
    UIManager* ui = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
    UIWindowBase* w = ui ? ui->GetCurrentWindow() : nullptr;
    return w ? w->ClassName() : "";
}

const char* AutoPlayer::Name(Outcome o) {
    switch (o) {
        case Outcome::Won: return "won";
        case Outcome::Lost: return "lost";
        case Outcome::Stuck: return "stuck";
    }
    return "?";
}

bool AutoPlayer::AtRest(const ConnectGame* game) {
    return game && game->lockCount == 0 && game->IsBoardStable();
}

bool AutoPlayer::Playable(const ConnectGame* game) {
    return game && !game->isLoading && !game->userInputBlocked && !game->isDestroying && !game->endSequenceRunning &&
           !game->isInCheck && !game->shuffling && !game->scrolling && !WindowOpen() && AtRest(game);
}

void AutoPlayer::Search(ConnectGame* game, std::vector<BaseTile*>& path, std::vector<BaseTile*>& best, int& nodes,
                        int budget) {
    if (++nodes > budget) return;
    if (path.size() > best.size()) best = path;
    const Board* b = game->board.get();
    BaseTile* last = path.back();
    TileColors color = path.front()->TileColor();
    std::array<int, 8> order{0, 1, 2, 3, 4, 5, 6, 7};
    std::shuffle(order.begin(), order.end(), rng_);
    for (int k : order) {
        int r = last->GridPos.row + kNeighbours[static_cast<size_t>(k)][0];
        int c = last->GridPos.col + kNeighbours[static_cast<size_t>(k)][1];
        if (!InWindow(b, r, c)) continue;
        BaseTile* n = b->TileAt(r, c);
        if (!n || Special(n) || std::find(path.begin(), path.end(), n) != path.end()) continue;
        if (!game->TileCanBeSelected(n) || !game->ValidAdjacentTile(n, last, color, false)) continue;
        if (refusedSteps_.count({CellKey(last), CellKey(n)})) continue;
        path.push_back(n);
        Search(game, path, best, nodes, budget);
        path.pop_back();
        if (nodes > budget) return;
    }
}

std::vector<BaseTile*> AutoPlayer::LongestChain(ConnectGame* game, int budget) {
    std::vector<BaseTile*> best;
    if (!game || !game->board) return best;
    const Board* b = game->board.get();
    std::vector<BaseTile*> starts;
    for (int r = b->StartActiveRows(); r < b->StartActiveRows() + b->ActiveRows(); ++r)
        for (int c = 0; c < b->Cols(); ++c) {
            BaseTile* t = b->TileAt(r, c);
            if (t && !Special(t) && t->canBeFirstSelection && t->TileColor() != TileColors::None &&
                game->TileCanBeSelected(t))
                starts.push_back(t);
        }
    std::shuffle(starts.begin(), starts.end(), rng_);
    // Each start gets a share of the budget, so one big patch cannot starve the rest.
    const int share = std::max(64, budget / std::max<int>(1, static_cast<int>(starts.size())));
    for (BaseTile* s : starts) {
        std::vector<BaseTile*> path{s}, found;
        int nodes = 0;
        Search(game, path, found, nodes, share);
        if (found.size() > best.size()) best = found;
    }
    if (best.size() < 3) best.clear();
    return best;
}

bool AutoPlayer::QueueChain(const std::vector<BaseTile*>& chain) {
    Camera* cam = Camera::main();
    if (!cam || chain.size() < 3) return false;
    std::vector<Vector2> points;
    for (BaseTile* t : chain) {
        Vector3 s = cam->WorldToScreenPoint(t->transform()->position());
        points.emplace_back(s.x, s.y);
    }
    ScriptedPointer::Press(points[0]);
    for (size_t i = 1; i < points.size(); ++i) {
        ScriptedPointer::NextFrame();
        ScriptedPointer::MoveTo(points[i]);
    }
    ScriptedPointer::NextFrame();
    ScriptedPointer::Release();
    return true;
}

bool AutoPlayer::WaitForTurn(int maxFrames, int* framesUsed) {
    for (int i = 0; i < maxFrames; ++i) {
        ConnectGame* g = Game();
        if (g && Playable(g)) {
            if (framesUsed) *framesUsed += i;
            return true;
        }
        bool won = false;
        if ((g && g->endSequenceRunning) || EndWindow(TopWindow(), &won)) {
            if (framesUsed) *framesUsed += i;
            return false;
        }
        Engine::Step();
    }
    if (framesUsed) *framesUsed += maxFrames;
    return false;
}

bool AutoPlayer::PlayOneMove(int budget, int maxFrames) {
    ConnectGame* g = Game();
    if (!Playable(g)) return false;
    std::vector<BaseTile*> chain = LongestChain(g, budget);
    if (!QueueChain(chain)) return false;
    Ref<ConnectGame> game(g);
    Ref<BaseTile> first(chain.front());
    const int movesBefore = g->levelData ? g->levelData->loseConditionMoves.moves : 0;
    bool taken = false;
    size_t reached = 0;
    // The stroke, then until the turn is resolved or the level ends.
    for (int i = 0; i < maxFrames; ++i) {
        Engine::Step();
        ConnectGame* now = game.get();
        if (!now) return taken;
        if (now->isDestroying || now->lockCount > 0 || !first || first->isBeingDestroyed ||
            (now->levelData && now->levelData->loseConditionMoves.moves != movesBefore))
            taken = true;
        if (!taken) reached = std::max(reached, now->selectedTiles.size());
        if (ScriptedPointer::HasPending()) continue;
        if (now->endSequenceRunning) break;
        // A refused chain shows within a second; a taken one once its turn is over.
        const int stroke = static_cast<int>(chain.size()) + 2;
        if (Playable(now) && ((taken && i > stroke) || i > stroke + 30)) break;
    }
    if (taken) {
        refusedSteps_.clear();
    } else if (reached >= 1 && reached < chain.size()) {
        // The stroke stopped at a step the controller would not take: the chain cannot grow
        // there, whatever the search thinks.
        refusedSteps_.insert({CellKey(chain[reached - 1]), CellKey(chain[reached])});
        refusedSteps_.insert({CellKey(chain[reached]), CellKey(chain[reached - 1])});
    }
    return taken;
}

AutoPlayer::Result AutoPlayer::PlayToEnd(const Options& options) {
    Result res;
    auto stuck = [&](const std::string& why) {
        res.outcome = Outcome::Stuck;
        res.reason = why;
        return res;
    };
    // The opening: the scene loads, the level is laid, the intro plays.
    if (!WaitForTurn(options.settleFrames, &res.frames)) {
        ConnectGame* g = Game();
        if (!g) return stuck("no level controller");
        if (!g->endSequenceRunning) return stuck("the opening did not come to rest");
    }
    int refused = 0;
    while (true) {
        ConnectGame* g = Game();
        if (!g) return stuck("the level controller went away");
        if (g->endSequenceRunning) break;
        if (res.moves >= options.maxMoves) return stuck("still running after " + std::to_string(res.moves) + " moves");
        int before = Time::frameCount;
        if (options.beforeChain && options.beforeChain(g, res.moves)) {
            res.frames += Time::frameCount - before;
            continue;
        }
        bool taken = PlayOneMove(options.searchBudget, options.settleFrames);
        res.frames += Time::frameCount - before;
        if (taken) {
            ++res.moves;
            refused = 0;
        } else {
            // Nothing to draw, or nothing the controller takes: the board should reshuffle
            // by itself within a few seconds.
            if (++refused * 15 > options.settleFrames) {
                return stuck(LongestChain(Game(), options.searchBudget).empty() ? "no move left and no reshuffle"
                                                                                 : "the controller refused the bot's chains");
            }
            for (int i = 0; i < 15; ++i) Engine::Step();
            res.frames += 15;
        }
        if (!WaitForTurn(options.settleFrames, &res.frames)) {
            ConnectGame* now = Game();
            if (!now) return stuck("the level controller went away");
            if (!now->endSequenceRunning) {
                if (now->lockCount != 0) return stuck("hold counter at " + std::to_string(now->lockCount));
                if (!now->IsBoardStable()) return stuck("board not stable");
                return stuck("no input after the turn (window " + TopWindow() + ")");
            }
        }
    }
    // The ending: the bonus phase, then the dialog that decides.
    for (int i = 0; i < options.settleFrames; ++i) {
        bool won = false;
        if (EndWindow(TopWindow(), &won)) {
            res.outcome = won ? Outcome::Won : Outcome::Lost;
            return res;
        }
        Engine::Step();
        ++res.frames;
    }
    ConnectGame* g = Game();
    if (g && g->lockCount != 0) return stuck("hold counter at " + std::to_string(g->lockCount) + " after the end");
    return stuck("no end dialog (window " + TopWindow() + ")");
}

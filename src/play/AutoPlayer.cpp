/*
 * Plays a level through the scripted pointer and the engine's own frame steps, and records how it
 * went. PlayToEnd loops: it waits for the board to accept input, follows tutorial steps, and
 * otherwise lets PlayOneMove choose a chain and DrawChain stroke it tile by tile, comparing the
 * controller's chain after each step. The chain finders return tiles in drawing order, or nothing.
 * Stepping a frame may destroy the controller or its tiles, so code that steps keeps Ref handles
 * or calls Game again.
 */
#include "play/AutoPlayer.h"
#include <algorithm>
#include <array>
#include <cstdlib>
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/KestrowTile.h"
#include "board/kinds/PrinceTile.h"
#include "board/kinds/TavvyTile.h"
#include "board/level/LevelData.h"
#include "board/objects/BreakableSlot.h"
#include "board/objects/LinkSlot.h"
#include "board/objects/SpreadableSlot.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "play/ConnectGame.h"
#include "play/PowerupPlayer.h"
#include "ui/UIManager.h"
#include "ui/windows/UIWindowBase.h"

namespace {

constexpr std::array<std::array<int, 2>, 8> kBotNeighbours{{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};

bool WindowOpen() {
    UIManager* ui = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
    return ui && ui->HasActiveWindow();
}

// The prince and his companion follow their own chain rules; the bot leaves them be.
bool Special(const BaseTile* t) { return dynamic_cast<const PrinceTile*>(t) || dynamic_cast<const TavvyTile*>(t); }

// Frames a step of a stroke may take to show in the controller's chain: the press or move
// is applied in one frame and read by the controller in the next.
constexpr int kStepFrames = 4;

std::string Describe(const BaseTile* t) {
    if (!t) return "nothing";
    return "(" + std::to_string(t->GridPos.row) + "," + std::to_string(t->GridPos.col) + ") " +
           TileColorName(t->TileColor()) + " " + BoardObjectKindName(t->Kind());
}

Vector2 ScreenOf(const Camera* cam, const BaseTile* t) {
    Vector3 s = cam->WorldToScreenPoint(t->transform()->position());
    return Vector2(s.x, s.y);
}

// With 4 as the first active row and 8 active rows, rows 4 to 11 pass. The searches test this
// before asking for a tile, so they stay within the part of the board in play.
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

// Searches the scene by name at each call instead of caching, so callers can ask again after
// stepping frames and get null once the board object is gone.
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

// True only when no flag, window, lock or opening routine holds the board. WaitForTurn polls it
// and PlayOneMove does not start without it, so a new blocking state of the controller belongs
// here.
bool AutoPlayer::Playable(const ConnectGame* game) {
    return game && !game->isLoading && !game->userInputBlocked && !game->isDestroying && !game->endSequenceRunning &&
           !game->isInCheck && !game->shuffling && !game->scrolling && !WindowOpen() && AtRest(game) &&
           !game->IsRoutineRunning("InitialScroll");   // the level start's pan and its pause
}

// Scores a chain for the searches: one point per tile plus extras for goals. Five tiles over one
// breakable slot and two link slots score 5 + 2 + 8 = 15, so a shorter chain can beat a longer
// plain one.
int AutoPlayer::Worth(const ConnectGame* game, const std::vector<BaseTile*>& chain) {
    const Board* b = game ? game->board.get() : nullptr;
    int worth = static_cast<int>(chain.size());
    // Fewer than three tiles are no chain: nothing under them counts.
    if (!b || chain.size() < 3) return worth;
    // The level's tile goals still open: a tile one of them counts is worth one more.
    std::vector<const WinConditionTiles*> goals;
    if (game->levelData)
        for (const auto& g : game->levelData->winConditionsTiles)
            if (g && !g->IsComplete()) goals.push_back(g.get());
    const LevelData* level = game->levelData.get();
    // Line destroyers and colour bombs fill an open wish magic; a chain that touches a
    // spreadable slot spreads it under the chain's tiles on plain slots.
    const bool wish = level && level->winConditionWishMagic && !level->winConditionWishMagic->IsComplete();
    const bool spread = level && level->winConditionSpreadableSlot && !level->winConditionSpreadableSlot->IsComplete();
    bool touchesSpread = false;
    int plainSlots = 0;
    int links = 0;
    for (const BaseTile* t : chain) {
        if (b->SlotAt<BreakableSlot>(t->GridPos)) worth += 2;
        if (b->SlotAt<LinkSlot>(t->GridPos)) ++links;
        if (wish && (t->attachedEffect || dynamic_cast<const ColorBombTile*>(t))) worth += 2;
        // Plain slots are only counted here, since the spreadable slot that gives them worth may
        // come later in the chain.
        if (spread) {
            const NormalSlot* slot = b->SlotAt(t->GridPos);
            if (dynamic_cast<const SpreadableSlot*>(slot)) touchesSpread = true;
            else if (slot && slot->Kind() == BoardObjectKind::NormalSlot) ++plainSlots;
        }
        // The break gives one point per tile, even when several goals count it.
        for (const WinConditionTiles* g : goals)
            if (g->CountsDestroyed(t->Kind(), t->TileColor())) {
                ++worth;
                break;
            }
    }
    if (touchesSpread) worth += 2 * plainSlots;
    // Link slots pay in pairs: three of them add 4 * 2 = 8, the same as two.
    return worth + 4 * (links - links % 2);
}

// Gives the guided path as tiles, or nothing if a cell of it is empty or outside the active rows.
// A partial path is not returned; PlayOneMove then tries its other finders.
std::vector<BaseTile*> AutoPlayer::TutorialChain(ConnectGame* game) {
    if (!game || !game->tutorialActive || !game->levelData || !game->board) return {};
    const TutorialStepData* step = game->levelData->CurrentTutorialData();
    const int n = step ? step->GetMaxPath() : 0;
    if (n < 2) return {};
    const Board* b = game->board.get();
    std::vector<BaseTile*> chain;
    for (int i = 0; i < n; ++i) {
        const GridCoord c = step->GetPathCoord(i);
        BaseTile* t = InWindow(b, c.row, c.col) ? b->TileAt(c.row, c.col) : nullptr;
        if (!t) return {};
        chain.push_back(t);
    }
    // The shape is closed by naming its first tile again, which DrawChain treats as a closing step
    // from the fifth entry on.
    if (step->needsMagicShape) chain.push_back(chain.front());
    // A rainbow step guides from the colour bomb one tile up. The bomb takes no first touch, so
    // the chain is drawn from the tile above onto the bomb: a bomb and one tile make a chain.
    if (step->rainbow && chain.size() == 2 && !chain.front()->canBeFirstSelection) std::swap(chain[0], chain[1]);
    return chain;
}

// Taps the first tile found and runs ten more frames. Success is judged by a changed tutorial step
// number, so a tap without effect answers false and PlayToEnd goes on to draw a chain.
bool AutoPlayer::TapTutorial(ConnectGame* game) {
    if (!Playable(game) || !game->tutorialActive || !game->levelData || !game->board) return false;
    const TutorialStepData* step = game->levelData->CurrentTutorialData();
    // A step that waits for a tap and lets no chain be drawn: a tap on the board goes on.
    if (!step || !step->skipByTap || step->FreeSelection()) return false;
    Camera* cam = Camera::main();
    const Board* b = game->board.get();
    BaseTile* any = nullptr;
    for (int r = b->StartActiveRows(); r < b->StartActiveRows() + b->ActiveRows() && !any; ++r)
        for (int c = 0; c < b->Cols() && !any; ++c) any = b->TileAt(r, c);
    if (!cam || !any) return false;
    const int before = game->levelData->currentTutorialStep;
    Ref<ConnectGame> g(game);
    ScriptedPointer::Press(ScreenOf(cam, any));
    Engine::Step();
    ScriptedPointer::Release();
    for (int i = 0; i < 10; ++i) Engine::Step();
    return g && g->levelData && g->levelData->currentTutorialStep != before;
}

// Depth-first search with backtracking: path is extended by one tile, searched and shortened
// again, so it leaves each call as it came. nodes is shared by the whole recursion; once it passes
// budget, all levels return and best holds the highest score seen so far.
void AutoPlayer::Search(ConnectGame* game, std::vector<BaseTile*>& path, std::vector<BaseTile*>& best, int& nodes,
                        int budget) {
    if (++nodes > budget) return;
    // Only a strictly higher score replaces best, so among equals the first found stays. The first
    // call compares with an empty best of score 0 and takes the lone start tile.
    if (Worth(game, path) > Worth(game, best)) best = path;
    const Board* b = game->board.get();
    BaseTile* last = path.back();
    TileColors color = path.front()->TileColor();
    std::array<int, 8> order{0, 1, 2, 3, 4, 5, 6, 7};
    // A budget that runs out cuts off the later directions; the shuffle varies which ones those
    // are.
    std::shuffle(order.begin(), order.end(), rng_);
    for (int k : order) {
        int r = last->GridPos.row + kBotNeighbours[static_cast<size_t>(k)][0];
        int c = last->GridPos.col + kBotNeighbours[static_cast<size_t>(k)][1];
        if (!InWindow(b, r, c)) continue;
        BaseTile* n = b->TileAt(r, c);
        if (!n || Special(n) || std::find(path.begin(), path.end(), n) != path.end()) continue;
        if (!game->TileCanBeSelected(n) || !game->ValidAdjacentTile(n, last, color, false)) continue;
        path.push_back(n);
        Search(game, path, best, nodes, budget);
        path.pop_back();
        if (nodes > budget) return;
    }
}

// Searches from each tile a chain may start on and keeps the best score, which need not be the
// longest chain. Returns nothing if the winner has fewer than three tiles.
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
    // With 40 starts a budget of 20000 gives 500 calls each. A budget of 1000 would give 25, but
    // the floor of 64 applies, so the total may then exceed the budget.
    for (BaseTile* s : starts) {
        std::vector<BaseTile*> path{s}, found;
        int nodes = 0;
        Search(game, path, found, nodes, share);
        if (Worth(game, found) > Worth(game, best)) best = found;
    }
    if (best.size() < 3) best.clear();
    return best;
}

namespace {
// The larger of the row and column differences, as a diagonal step counts as one: from (2,1) to
// (5,3) it is 3.
int Distance(const BaseTile* a, const BaseTile* b) {
    return std::max(std::abs(a->GridPos.row - b->GridPos.row), std::abs(a->GridPos.col - b->GridPos.col));
}
}  // namespace

// Backtracks like Search, but looks for a walk that brings the prince closer to the heroine.
// bestDistance is both the score so far and the stop signal: 0 means she was reached, and each
// level of the recursion then returns. Between walks ending equally near, the longer one wins.
void AutoPlayer::SearchPrince(ConnectGame* game, const BaseTile* heroine, std::vector<BaseTile*>& path,
                              std::vector<BaseTile*>& best, int& bestDistance, int& nodes, int budget) {
    if (++nodes > budget || bestDistance == 0) return;
    BaseTile* last = path.back();
    // The prince is an entry too, so a walk that stops short of the heroine needs two tiles after
    // him.
    if (path.size() >= 3) {
        int d = Distance(last, heroine);
        if (d < bestDistance || (d == bestDistance && !best.empty() && path.size() > best.size())) {
            bestDistance = d;
            best = path;
        }
    }
    const Board* b = game->board.get();
    // The chain's colour is that of its first tile after the prince.
    TileColors color = path.size() >= 2 ? path[1]->TileColor() : TileColors::None;
    BaseTile* h = const_cast<BaseTile*>(heroine);
    // Tried before the wider search. It may succeed in the first call, with the prince right
    // beside her, and then gives a two-entry chain.
    if (game->TileCanBeSelected(h) && game->ValidAdjacentTile(h, last, color, true)) {
        best = path;
        best.push_back(h);
        bestDistance = 0;
        return;
    }
    std::array<int, 8> order{0, 1, 2, 3, 4, 5, 6, 7};
    std::shuffle(order.begin(), order.end(), rng_);
    for (int k : order) {
        int r = last->GridPos.row + kBotNeighbours[static_cast<size_t>(k)][0];
        int c = last->GridPos.col + kBotNeighbours[static_cast<size_t>(k)][1];
        if (!InWindow(b, r, c)) continue;
        BaseTile* n = b->TileAt(r, c);
        if (!n || Special(n) || n->TileColor() == TileColors::None || std::find(path.begin(), path.end(), n) != path.end())
            continue;
        if (!game->TileCanBeSelected(n) || !game->ValidAdjacentTile(n, last, color, true)) continue;
        path.push_back(n);
        SearchPrince(game, heroine, path, best, bestDistance, nodes, budget);
        path.pop_back();
        if (nodes > budget || bestDistance == 0) return;
    }
}

// Takes the first unfinished, selectable prince and the first heroine in row order. Nothing is
// returned if either is absent or no walk found within the budget ends nearer to her.
std::vector<BaseTile*> AutoPlayer::PrinceChain(ConnectGame* game, int budget) {
    std::vector<BaseTile*> best;
    if (!game || !game->board) return best;
    const Board* b = game->board.get();
    PrinceTile* prince = nullptr;
    BaseTile* heroine = nullptr;
    for (int r = b->StartActiveRows(); r < b->StartActiveRows() + b->ActiveRows(); ++r)
        for (int c = 0; c < b->Cols(); ++c) {
            BaseTile* t = b->TileAt(r, c);
            if (auto* p = dynamic_cast<PrinceTile*>(t); p && !prince && !p->finished && p->canBeFirstSelection &&
                                                        game->TileCanBeSelected(p))
                prince = p;
            if (!heroine && dynamic_cast<TavvyTile*>(t)) heroine = t;
        }
    if (!prince || !heroine) return best;
    std::vector<BaseTile*> path{prince};
    // Starting 4 cells away, a walk that ends 4 away is refused and one that ends 3 away is
    // accepted.
    int bestDistance = Distance(prince, heroine);
    int nodes = 0;
    SearchPrince(game, heroine, path, best, bestDistance, nodes, budget);
    return best;
}

// Looks for a closed loop of one colour around a centre tile. KestrowTile centres come first;
// other centres are considered only while the lasso goal still has an amount open.
std::vector<BaseTile*> AutoPlayer::LassoChain(ConnectGame* game) {
    if (!game || !game->board || !game->levelData || !game->levelData->enableLasso) return {};
    const Board* b = game->board.get();
    const WinConditionLasso* goal = game->levelData->winConditionLasso.get();
    const bool lassosWanted = goal && goal->currentAmount < goal->amountRequired;
    std::vector<BaseTile*> centres, targets;
    for (int r = b->StartActiveRows(); r < b->StartActiveRows() + b->ActiveRows(); ++r)
        for (int c = 0; c < b->Cols(); ++c)
            if (BaseTile* t = b->TileAt(r, c)) {
                if (dynamic_cast<KestrowTile*>(t)) targets.push_back(t);
                else if (lassosWanted) centres.push_back(t);
            }
    if (targets.empty() && centres.empty()) return {};
    // Clockwise from above; the corners are taken when they match, the sides must.
    static constexpr std::array<std::array<int, 2>, 8> kRing{{{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}}};
    // Returns the loop with its first tile repeated at the end, or nothing. A missing corner is
    // skipped, since the sides before and after it touch diagonally; a missing side breaks the
    // ring. Four sides and two corners give 6 tiles and 7 entries.
    auto ring = [&](const BaseTile* centre) {
        std::vector<BaseTile*> loop;
        TileColors color = TileColors::None;
        for (size_t k = 0; k < kRing.size(); ++k) {
            const int r = centre->GridPos.row + kRing[k][0], c = centre->GridPos.col + kRing[k][1];
            BaseTile* t = InWindow(b, r, c) ? b->TileAt(r, c) : nullptr;
            const bool side = k % 2 == 0;
            bool fits = t && !Special(t) && t->TileColor() != TileColors::None && game->TileCanBeSelected(t) &&
                        (color == TileColors::None || t->TileColor() == color);
            // The ring begins with a side, so the loop's first tile is the one above the centre,
            // and that one must also accept the press.
            if (fits && loop.empty()) fits = t->canBeFirstSelection;
            if (fits && !loop.empty()) fits = game->ValidAdjacentTile(t, loop.back(), color, false);
            if (!fits) {
                if (side) return std::vector<BaseTile*>{};
                continue;
            }
            if (color == TileColors::None) color = t->TileColor();
            loop.push_back(t);
        }
        if (loop.size() < 4 || !game->ValidAdjacentTile(loop.front(), loop.back(), color, false)) return std::vector<BaseTile*>{};
        loop.push_back(loop.front());
        return loop;
    };
    for (auto* list : {&targets, &centres}) {
        // The shuffle decides between loops of equal length, as only a longer one replaces best.
        // The second list is reached only if no target gave a loop.
        std::shuffle(list->begin(), list->end(), rng_);
        std::vector<BaseTile*> best;
        for (const BaseTile* centre : *list)
            if (std::vector<BaseTile*> loop = ring(centre); loop.size() > best.size()) best = std::move(loop);
        if (!best.empty()) return best;
    }
    return {};
}

// Hands the entire stroke to the scripted pointer, one point per frame, without stepping the
// engine or checking what the controller takes; DrawChain is the variant that checks. False means
// nothing was handed over.
bool AutoPlayer::QueueChain(const std::vector<BaseTile*>& chain) {
    Camera* cam = Camera::main();
    // Two entries only for the prince stepping onto the heroine.
    if (!cam || chain.size() < 2 || (chain.size() == 2 && !Special(chain[0]))) return false;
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

// Steps frames until the board is playable. False covers both a level that is ending and a wait
// that ran out, so callers look at endSequenceRunning to tell them apart. The frames stepped are
// added to framesUsed, not assigned.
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

// Draws the chain one entry at a time and goes on only while the controller's chain matches the
// plan so far. No release is made here, not even after a refusal, so the caller must do it.
// Without a game, a camera or a chain, the result reports nothing drawn.
AutoPlayer::Stroke AutoPlayer::DrawChain(ConnectGame* game, const std::vector<BaseTile*>& chain) {
    Stroke stroke;
    stroke.planned = chain.size();
    Camera* cam = Camera::main();
    if (!game || !cam || chain.empty()) return stroke;
    Ref<ConnectGame> g(game);
    std::vector<Ref<BaseTile>> plan(chain.begin(), chain.end());
    // A chain led by the prince follows his rules of adjacency.
    const bool prince = !chain.empty() && dynamic_cast<PrinceTile*>(chain.front()) != nullptr;
    // The controller's chain is exactly the first n tiles of the plan.
    auto holds = [&](size_t n) {
        const ConnectGame* now = g.get();
        // Size and order both count: an extra tile, or the right tiles in another order, is not a
        // match.
        if (!now || !now->selectionMode || now->selectedTiles.size() != n) return false;
        for (size_t i = 0; i < n; ++i)
            if (!plan[i] || now->selectedTiles[i].get() != plan[i].get()) return false;
        return true;
    };
    for (size_t i = 0; i < plan.size(); ++i) {
        BaseTile* next = plan[i].get();
        ConnectGame* now = g.get();
        if (!next || !now) break;
        // Asked before the step, on the board the step is made on.
        BaseTile* last = i > 0 ? plan[i - 1].get() : nullptr;
        // A lasso closes back onto a tile of the chain four or more entries before.
        const bool closing = i >= 4 && next->Selected() && std::find(plan.begin(), plan.begin() + static_cast<long>(i) - 3,
                                                                       plan[i]) != plan.begin() + static_cast<long>(i) - 3;
        // The verdict does not stop the step; it is only stored with a refusal, to tell a bad plan
        // from a controller that rejects what its rules allow. A closing entry skips the test for
        // being unselected, because its tile is already in the chain.
        bool allowed = i == 0  ? !now->selectionMode && next->canBeFirstSelection && now->TileCanBeSelected(next)
                       : closing ? last && now->ValidAdjacentTile(next, last, now->selectColor, prince)
                                 : last && !next->Selected() && now->TileCanBeSelected(next) &&
                                       now->ValidAdjacentTile(next, last, now->selectColor, prince);
        if (i == 0) ScriptedPointer::Press(ScreenOf(cam, next));
        else ScriptedPointer::MoveTo(ScreenOf(cam, next));
        bool taken = false;
        for (int f = 0; f < kStepFrames && !taken; ++f) {
            Engine::Step();
            taken = holds(i + 1);
        }
        if (!taken) {
            // A level that ends (its clock runs out) drops the chain: that is no refusal.
            if (ConnectGame* after = g.get(); !after || after->endSequenceRunning) {
                stroke.levelEnded = true;
                break;
            }
            stroke.refused = true;
            stroke.refusal.step = static_cast<int>(i);
            stroke.refusal.allowedByRules = allowed;
            std::string held;
            if (ConnectGame* after = g.get())
                for (const auto& t : after->selectedTiles) held += (held.empty() ? "" : ", ") + Describe(t.get());
            stroke.refusal.what = (i == 0 ? "press on " : "move from " + Describe(last) + " to ") + Describe(next) +
                                  " not taken; the chain holds [" + held + "]";
            break;
        }
        // Counts confirmed entries: a refusal at index 3 leaves drawn at 3.
        stroke.drawn = i + 1;
    }
    return stroke;
}

// Chooses, draws and releases one chain, then steps frames until the turn is over. The answer
// tells whether the board reacted, not whether the full chain was drawn: a stroke refused halfway
// is still released and may count as a move.
bool AutoPlayer::PlayOneMove(int budget, int maxFrames, std::vector<Refusal>* refusals) {
    ConnectGame* g = Game();
    if (!Playable(g)) return false;
    // A tutorial's guided path first, as its pointer shows it; then a prince walks to the
    // heroine when he can; a lasso goes round a target or towards a lasso goal; otherwise the
    // longest chain.
    std::vector<BaseTile*> chain = TutorialChain(g);
    if (chain.empty()) chain = PrinceChain(g, budget);
    if (chain.empty()) chain = LassoChain(g);
    if (chain.empty()) chain = LongestChain(g, budget);
    if (chain.size() < 2 || !Camera::main()) return false;
    Ref<ConnectGame> game(g);
    Ref<BaseTile> first(chain.front());
    const int movesBefore = g->levelData ? g->levelData->loseConditionMoves.moves : 0;
    const int frameBefore = Time::frameCount;
    Stroke stroke = DrawChain(g, chain);
    if (stroke.refused && refusals) refusals->push_back(stroke.refusal);
    ScriptedPointer::Release();
    bool taken = false;
    // Until the turn is resolved or the level ends.
    const int strokeFrames = Time::frameCount - frameBefore;
    // Frames used by the stroke count towards maxFrames, so a stroke of 40 leaves 560 of 600.
    for (int i = 0; i + strokeFrames < maxFrames; ++i) {
        Engine::Step();
        ConnectGame* now = game.get();
        if (!now) return taken;
        // One sign is enough, and taken is not reset later, because a lock may be gone again by
        // the time the board is at rest.
        if (now->isDestroying || now->lockCount > 0 || !first || first->isBeingDestroyed ||
            (now->levelData && now->levelData->loseConditionMoves.moves != movesBefore))
            taken = true;
        if (ScriptedPointer::HasPending()) continue;
        if (now->endSequenceRunning) break;
        // A chain not played shows within a second; a played one once its turn is over.
        if (Playable(now) && ((taken && i > 2) || i > 30)) break;
    }
    return taken;
}

// Runs a level from its opening to its end dialog. Each turn of the loop does one thing, the
// beforeChain hook, a tutorial step or a chain, and adds the frames it took. The waits for the
// board are bounded, so a level that hangs in one ends as Stuck with a reason.
AutoPlayer::Result AutoPlayer::PlayToEnd(const Options& options) {
    Result res;
    // Works on res itself, so the moves, frames and refusals gathered so far stay in the answer.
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
    int unplayed = 0;
    // Steps of a tutorial that force a power-up are followed as the player is told to.
    PowerupPlayer tutor(options.seed);
    // The tutor keeps its refusals for the whole level, so this index marks how many were already
    // copied into the result.
    size_t tutorRefusals = 0;
    int tutorStep = -1, tutorTries = 0;
    while (true) {
        ConnectGame* g = Game();
        if (!g) return stuck("the level controller went away");
        if (g->endSequenceRunning) break;
        if (res.moves >= options.maxMoves) return stuck("still running after " + std::to_string(res.moves) + " moves");
        int before = Time::frameCount;
        // A hook that answers true has used this turn itself; no move is counted, and the loop
        // starts over with a fresh controller pointer.
        if (options.beforeChain && options.beforeChain(g, res.moves)) {
            res.frames += Time::frameCount - before;
            continue;
        }
        // Read before the tutor acts, because following the step may change the number.
        const int stepShown = g->levelData ? g->levelData->currentTutorialStep : -1;
        if (tutor.FollowTutorial(g)) {
            for (; tutorRefusals < tutor.refusals.size(); ++tutorRefusals) {
                res.refusals.push_back({0, true, "tutorial power-up: " + tutor.refusals[tutorRefusals]});
                ++res.refusedSteps;
                ++res.refusedAllowedSteps;
            }
            res.frames += Time::frameCount - before;
            // A step that does not go on after a few tries holds the level.
            tutorTries = stepShown == tutorStep ? tutorTries + 1 : 0;
            tutorStep = stepShown;
            // The first try on a new step sets the count to 0, so the fourth in a row ends the
            // run.
            if (tutorTries >= 3) return stuck("tutorial step " + std::to_string(stepShown) + " did not go on");
            continue;
        }
        if (TapTutorial(g)) {
            res.frames += Time::frameCount - before;
            continue;
        }
        // PlayOneMove appends to the same list, so only entries from here on are counted.
        const size_t refusalsBefore = res.refusals.size();
        bool taken = PlayOneMove(options.searchBudget, options.settleFrames, &res.refusals);
        for (size_t k = refusalsBefore; k < res.refusals.size(); ++k) {
            ++res.refusedSteps;
            if (res.refusals[k].allowedByRules) ++res.refusedAllowedSteps;
        }
        res.frames += Time::frameCount - before;
        if (taken) {
            ++res.moves;
            unplayed = 0;
        } else {
            // Nothing to draw, or nothing the controller takes: the board should reshuffle
            // by itself within a few seconds.
            if (++unplayed * 15 > options.settleFrames) {
                // With settleFrames at 600 the 41st failure in a row gets here, as 41 * 15 = 615.
                // A fresh search then tells a board without moves from refused chains.
                return stuck(LongestChain(Game(), options.searchBudget).empty() ? "no move left and no reshuffle"
                                                                                 : "the controller refused the bot's chains");
            }
            for (int i = 0; i < 15; ++i) Engine::Step();
            res.frames += 15;
        }
        if (!WaitForTurn(options.settleFrames, &res.frames)) {
            // An ending that began during the wait is no failure: the loop's next turn sees
            // endSequenceRunning and leaves.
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

/*
 * Plays power-ups through the scripted pointer as a player would, stepping the engine between
 * actions. PrepareLevel stocks the inventory and chooses the level's power-up. MaybeUse picks a
 * button on the bar and hands it to Use, which finds a target, taps the button, taps or draws on
 * the board and lets AwaitBoard run until play can go on. FollowTutorial does the same for
 * tutorial steps that demand a power-up. Taps that have no effect are recorded by Refused, which
 * lets callers tell a refused action from one that had no target.
 */
#include "play/PowerupPlayer.h"
#include <algorithm>
#include <functional>
#include "app/startup/LevelManager.h"
#include "board/kinds/Coach.h"
#include "board/kinds/ReflectiveTile.h"
#include "board/kinds/SpiderTile.h"
#include "board/level/LevelData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "play/AutoPlayer.h"
#include "play/ConnectGame.h"
#include "play/PowerupManager.h"
#include "play/UIPowerup.h"
#include "play/UIPowerupManager.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/UnlockPowerup.h"

namespace {

using PT = Powerup::Types;

// Compares the exact kind, whereas the dynamic_casts in Accepts also match derived classes.
bool BotExactly(const BaseTile* t, BoardObjectKind k) { return t && t->Kind() == k; }

// A first filter by type; Target and its callers also need the game's own IsValidPowerUpTile to
// agree.
bool Accepts(PT type, const BaseTile* t) {
    if (!t || t->isBeingDestroyed) return false;
    switch (type) {
        // Spider and reflective tiles are accepted even when canBeDestroyed is false.
        case PT::WishMagicTile:
            return t->canBeDestroyed || dynamic_cast<const SpiderTile*>(t) || dynamic_cast<const ReflectiveTile*>(t);
        case PT::ButterflyTile:
            return t->canBeDestroyed && (BotExactly(t, BoardObjectKind::NormalTile) || BotExactly(t, BoardObjectKind::BlinkingTile) ||
                                         BotExactly(t, BoardObjectKind::TrappedTile) || BotExactly(t, BoardObjectKind::ColorBombTile));
        case PT::Arrows:
        // Both need a plain coloured tile that carries no attached effect yet.
        case PT::Teddy:
            return t->canBeDestroyed && !t->attachedEffect && t->TileColor() != TileColors::None &&
                   BotExactly(t, BoardObjectKind::NormalTile);
        // Does not ask for canBeDestroyed: any coloured tile other than a coach will do.
        case PT::Pimsy: return t->TileColor() != TileColors::None && !BotExactly(t, BoardObjectKind::Coach);
        default: return true;
    }
}

bool ChainTile(const BaseTile* t) {
    return t && !t->isBeingDestroyed && (BotExactly(t, BoardObjectKind::NormalTile) || BotExactly(t, BoardObjectKind::TrappedTile));
}

Vector2 ScreenOf(const Vector3& world) {
    Camera* cam = Camera::main();
    Vector3 s = cam ? cam->WorldToScreenPoint(world) : Vector3(0, 0, 0);
    return Vector2(s.x, s.y);
}

// Whether a tap on the tile reaches it: nothing in front of it (a menu entry flying over the
// board's edge) takes the touch first.
bool InSight(const BaseTile* t) {
    Camera* cam = Camera::main();
    if (!cam || !t) return false;
    Vector3 p = t->transform()->position();
    // With a zero direction the ray only tests the point at the tile's centre, so the first hit
    // must be the tile itself.
    RaycastHit2D hit = Physics2D::Raycast(Vector2(p.x, p.y), Vector2(0, 0));
    return hit && hit.gameObject() == t->gameObject();
}

void Step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Step();
}

const char* Name(PT t) {
    static constexpr const char* names[] = {"AddMoves", "AddTime", "Mibbet", "Wrenlowe", "Pimsy", "Teddy",
                                            "WishMagicTile", "ButterflyTile", "Sword", "CoatOfArms", "Arrows", "Pumpkin"};
    int i = static_cast<int>(t);
    return i >= 0 && i < Powerup::kTypeCount ? names[i] : "Count";
}

}  // namespace

void PowerupPlayer::PrepareLevel(int level, int count) {
    PowerupManager* inv = PowerupManager::Instance();
    for (int i = 0; i < Powerup::kTypeCount; ++i) {
        PT t = static_cast<PT>(i);
        // Read afresh for each type, because character counts move together. With count 3 and all
        // eight at 1, the Mibbet pass adds 2 to the whole group and the other seven then need
        // nothing.
        int have = inv->GetPowerupCount(t);
        if (have < count) inv->AddPowerup(t, count - have);
    }
    LevelData* data = LevelManager::currentLevelData.get();
    // A level with a fixed mouse power-up keeps the one it has.
    if (!data || !data->fixedMousePowerup.empty()) return;
    std::vector<PT> offered;
    for (const Powerup* p : inv->GetSelectablePowerups())
        if (p) offered.push_back(p->Type);
    // Rotates the choice by level number: level 7 with three on offer takes index 7 % 3 = 1.
    if (!offered.empty()) inv->SetSelectedPowerup(offered[static_cast<size_t>(level) % offered.size()]);
}

void PowerupPlayer::Refused(const std::string& what) {
    ++refusedSteps;
    refusals.push_back(what);
}

// Returns whether the tap took effect: a moves or time button must have started its action or
// blocked input, and any other must have become the game's current power-up.
bool PowerupPlayer::TapButton(ConnectGame* game, UIPowerup* button) {
    Ref<UIPowerup> b(button);
    ScriptedPointer::Tap(ScreenOf(button->transform()->position()));
    Step(3);
    // The button can disappear during the steps. The type then reads as Count and the result is
    // false.
    const PT type = b ? b->powerupId : PT::Count;
    // Moves and time act in the tap itself.
    if (type == PT::AddMoves || type == PT::AddTime) return game->bIsUsingPowerup || game->userInputBlocked;
    return b && game->currentPowerup.get() == b.get();
}

// Picks at random among the active rows' tiles that suit the type, are valid to the game and can
// be reached by a tap. Returns null when there are none.
BaseTile* PowerupPlayer::Target(ConnectGame* game, PT type) {
    Board* b = game ? game->board.get() : nullptr;
    if (!b) return nullptr;
    std::vector<BaseTile*> candidates;
    for (int r = b->StartActiveRows(); r < b->StartActiveRows() + b->ActiveRows(); ++r)
        for (int c = 0; c < b->Cols(); ++c)
            if (BaseTile* t = b->TileAt(r, c); t && Accepts(type, t) && game->IsValidPowerUpTile(t) && InSight(t))
                candidates.push_back(t);
    if (candidates.empty()) return nullptr;
    // Both bounds of the distribution are inclusive, hence size - 1, which needs the empty check
    // above.
    return candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(rng_)];
}

// Searches depth first for a path of nine different tiles, each next to the one before, diagonals
// included. Returns an empty list when no path is found.
std::vector<BaseTile*> PowerupPlayer::CoatChain(ConnectGame* game) {
    Board* b = game ? game->board.get() : nullptr;
    std::vector<BaseTile*> best;
    if (!b) return best;
    const int top = b->StartActiveRows(), bottom = top + b->ActiveRows();
    std::vector<BaseTile*> starts;
    for (int r = top; r < bottom; ++r)
        for (int c = 0; c < b->Cols(); ++c)
            if (BaseTile* t = b->TileAt(r, c); ChainTile(t) && game->IsValidPowerUpTile(t) && InSight(t)) starts.push_back(t);
    std::shuffle(starts.begin(), starts.end(), rng_);
    // One budget for the whole search, not one per start. Once it is spent, the remaining starts
    // fail at once, which bounds the time on a crowded board.
    int budget = 20000;
    std::vector<BaseTile*> path;
    std::function<bool()> grow = [&]() -> bool {
        if (path.size() == 9) return true;
        if (--budget < 0) return false;
        BaseTile* last = path.back();
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                int r = last->GridPos.row + dr, c = last->GridPos.col + dc;
                if ((dr == 0 && dc == 0) || r < top || r >= bottom) continue;
                BaseTile* n = b->TileAt(r, c);
                if (!ChainTile(n) || !game->IsValidPowerUpTile(n) || !InSight(n) ||
                    std::find(path.begin(), path.end(), n) != path.end())
                    continue;
                path.push_back(n);
                if (grow()) return true;
                // A dead end: the tile is taken off again and the next neighbour tried.
                path.pop_back();
            }
        return false;
    };
    for (BaseTile* s : starts) {
        path = {s};
        if (grow()) return path;
    }
    return best;
}

// Returns true once the power-up has been put to use. The target is found before the button is
// tapped, so false without a recorded refusal means that nothing was selected and the board is
// untouched.
bool PowerupPlayer::Use(ConnectGame* game, UIPowerup* button) {
    const PT type = button->powerupId;
    const int usesBefore = game->GetPowerupsUsed()[Name(type)];
    std::vector<BaseTile*> chain;
    BaseTile* target = nullptr;
    if (type == PT::CoatOfArms) {
        chain = CoatChain(game);
        if (chain.empty()) return false;
    } else if (type != PT::AddMoves && type != PT::AddTime) {
        target = Target(game, type);
        if (!target) return false;
    }
    Ref<ConnectGame> g(game);
    if (!TapButton(game, button)) {
        Refused(std::string("button ") + Name(type));
        return false;
    }
    if (type == PT::CoatOfArms) {
        std::vector<Ref<BaseTile>> refs(chain.begin(), chain.end());
        ScriptedPointer::Press(ScreenOf(chain[0]->transform()->position()));
        for (size_t i = 1; i < refs.size(); ++i) {
            ScriptedPointer::NextFrame();
            if (refs[i]) ScriptedPointer::MoveTo(ScreenOf(refs[i]->transform()->position()));
        }
        ScriptedPointer::NextFrame();
        ScriptedPointer::Release();
        // Nine tiles make a stroke of ten frames: the press, eight moves and the release. The 9 +
        // 4 = 13 steps cover it with three to spare.
        Step(static_cast<int>(chain.size()) + 4);
    } else if (target) {
        ScriptedPointer::Tap(ScreenOf(target->transform()->position()));
        Step(3);
    }
    if (!g) return false;
    const bool instant = type == PT::AddMoves || type == PT::AddTime;
    // Moves and time were already confirmed by TapButton. For the others, either a running action
    // or a higher use count shows that the target was accepted.
    if (!instant && !g->bIsUsingPowerup && g->GetPowerupsUsed()[Name(type)] == usesBefore) {
        Refused(std::string("target of ") + Name(type));
        // Deselect again, as a player would (the back key), so chains can go on.
        if (g->currentPowerup) {
            ScriptedPointer::KeyPress(KeyCode::Escape);
            Step(3);
        }
        return false;
    }
    AwaitBoard();
    // The controller is fetched again because the wait may have ended the level. A level in its
    // end sequence is not judged.
    if (ConnectGame* now = AutoPlayer::Game(); now && !now->endSequenceRunning && now->GetPowerupsUsed()[Name(type)] == usesBefore)
        Refused(std::string("the use of ") + Name(type) + " never finished");
    return true;
}

// Each wait has a frame limit, so a board that never settles cannot hang the run.
void PowerupPlayer::AwaitBoard() {
    // The action itself first: it takes no input, whatever the board looks like meanwhile.
    for (int i = 0; i < 1800; ++i) {
        ConnectGame* g = AutoPlayer::Game();
        if (!g || !g->bIsUsingPowerup || g->endSequenceRunning) break;
        Engine::Step();
    }
    // Closing one notice can be followed by another, so up to four are handled; the loop stops at
    // the first round without one.
    for (int round = 0; round < 4; ++round) {
        // The settling opens its reward notice right as it gives input back.
        if (AutoPlayer::WaitForTurn(1800)) Step(5);
        // A reward unlocked on the way is announced; the player reads it and taps Continue.
        UIManager* ui = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
        auto* notice = ui ? dynamic_cast<UnlockPowerup*>(ui->GetCurrentWindow()) : nullptr;
        if (!notice) break;
        Step(15);   // the window's fade-in
        if (UITextButton* b = notice->continueButton.get()) {
            ScriptedPointer::Tap(ScreenOf(b->transform()->position()));
            Step(3);
        }
        Step(30);
        if (ui->GetCurrentWindow() == notice) Refused("the reward notice's Continue");
    }
    // The end check after the power-up's turn runs before the next move is chosen.
    for (int i = 0; i < 60; ++i) {
        ConnectGame* g = AutoPlayer::Game();
        if (!g || (!g->finalCheck && !g->isInCheck)) break;
        Engine::Step();
    }
}

// Returns true when it has dealt with the tutorial step, even if the tap was refused, and false
// when the step asks for no power-up or nothing could be tapped.
bool PowerupPlayer::FollowTutorial(ConnectGame* game) {
    if (!game || !AutoPlayer::Playable(game) || !game->tutorialActive || !game->levelData) return false;
    const TutorialStepData* step = game->levelData->CurrentTutorialData();
    if (!step) return false;
    UIPowerupManager* bar = game->CurrentPowerupBar();
    const bool change = step->forceChangePowerUp || step->forceChangePowerUp1 || step->forceChangePowerUp2;
    if (!bar || !(step->forcePowerup || change)) return false;
    if (!change) {
        UIPowerup* button = bar->GetUiPowerUp(step->forcePowerupType);
        if (!button) return false;
        const int refusedBefore = refusedSteps;
        // A refused use still counts as handled. Without a refusal there was no target, and the
        // caller may try something else.
        return Use(game, button) || refusedSteps != refusedBefore;
    }
    // The steps that change the power-up of the slot with a menu: tap that slot's button, then
    // the menu's first entry once the pointer shows it, then the slot's button again.
    UIPowerup* target = nullptr;
    std::string what;
    if (step->forceChangePowerUp1) {
        // The entries take half a second to fly in and have their input disabled until then.
        Step(40);
        GameObject* menu = game->powerupContextMenuRoot.get();
        if (menu)
            for (Transform* c : menu->transform()->children())
                if (auto* entry = c->gameObject()->GetComponentInChildren<UIPowerup>()) {
                    target = entry;
                    break;
                }
        what = "the power-up menu's first entry";
    } else {
        target = step->forceChangePowerUp2 ? bar->GetUiPowerUp(2) : bar->GetUiPowerUp(step->forcePowerupType);
        what = step->forceChangePowerUp2 ? "the slot button that closes the menu" : "the slot button that opens the menu";
    }
    if (!target) return false;
    Ref<ConnectGame> g(game);
    const int stepBefore = game->levelData->currentTutorialStep;
    ScriptedPointer::Tap(ScreenOf(target->transform()->position()));
    Step(10);
    if (!g || !g->levelData) return true;
    // The tap counts as effective if the tutorial moved to another step or ended.
    if (g->levelData->currentTutorialStep == stepBefore && g->tutorialActive) Refused("tap on " + what);
    AutoPlayer::WaitForTurn(600);
    return true;
}

// Makes at most one successful use per call and tries each type at most once per level.
bool PowerupPlayer::MaybeUse(ConnectGame* game, int movesSoFar, int spacing) {
    if (!game || !AutoPlayer::Playable(game)) return false;
    for (int i = 0; i < 60 && (game->finalCheck || game->isInCheck); ++i) Engine::Step();
    // The steps above may have ended the level, so the controller is fetched and tested again.
    game = AutoPlayer::Game();
    if (!game || !AutoPlayer::Playable(game) || game->finalCheck || game->isInCheck) return false;
    // A different controller means a new level, so the record of tried types starts empty.
    if (levelOf_ != game) {
        levelOf_ = game;
        usedHere_.fill(false);
    }
    // With a spacing of 5 this passes at 0, 5, 10 and so on; zero or less sets no limit.
    if (spacing > 0 && movesSoFar % spacing != 0) return false;
    UIPowerupManager* bar = game->CurrentPowerupBar();
    if (!bar) return false;
    PowerupManager* inv = PowerupManager::Instance();
    for (int i = 0; i < bar->powerupsNo; ++i) {
        UIPowerup* button = bar->GetUiPowerUp(i);
        if (!button) continue;
        const int t = static_cast<int>(button->powerupId);
        if (t < 0 || t >= Powerup::kTypeCount || usedHere_[static_cast<size_t>(t)]) continue;
        // A type that is out of stock is not marked, so it can still be tried later in the level.
        if (inv->GetPowerupCount(button->powerupId) <= 0) continue;
        // Marked before the attempt, so a type that fails is not tried again on every later move.
        usedHere_[static_cast<size_t>(t)] = true;
        if (Use(game, button)) return true;
    }
    return false;
}

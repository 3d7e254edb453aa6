// The level end: the end check after each turn and while the player is idle, the win, the
// loss and the roads that follow a loss (power-up tutorial, continue offer, level failed).
#include "app/audio/AudioManager.h"
#include "app/config/HollidaysManager.h"
#include "app/player/UserData.h"
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "board/kinds/PrinceTile.h"
#include "board/level/LevelData.h"
#include "board/look/BoardVisuals.h"
#include "board/look/OrinthavelCharacter.h"
#include "effects/BoardEvolution.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "play/ConnectGame.h"
#include "play/PowerupManager.h"
#include "ui/UIManager.h"
#include "ui/dialogs/LevelFailed.h"
#include "ui/dialogs/UsePowerUpTutorial.h"
#include "ui/dialogs/UsePowerup.h"
#include "ui/dialogs/UsePowerupStore.h"

namespace {

constexpr const char* kEndCheck = "CheckEndGameConditions2";
constexpr const char* kGlimrise = "Glimrise";
// Levels below this one show the power-up tutorial at their first loss.
constexpr int kLoseTutorialLevels = 30;

void ShowDustCounter(ConnectGame* game, bool on) {
    if (game && game->boardVisuals)
        if (GameObject* dust = game->boardVisuals->buttonFairyDust.get()) dust->SetActive(on);
}

bool EndWindowOpen() {
    UIManager* ui = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
    return ui && ui->HasActiveWindow();
}

// The level-failed dialog whose close leaves for the map.
void ShowLevelFailed(Ref<ConnectGame> self) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->ShowWindow<LevelFailed>([self] {
        if (ConnectGame* g = self.get()) {
            g->ReturnToSagaScreen();
            g->CheckAnniversaryProgress(false);
        }
    });
}

void TutorialPath(Ref<ConnectGame> self) {
    PowerupManager* pm = PowerupManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (pm && pm->GetLoseConditionPowerup() && ui) {
        UserData::Instance()->SetLooseTutorial(true);
        auto* w = ui->ShowInteractiveWindow<UsePowerUpTutorial>(
            [self] {
                ShowDustCounter(self.get(), false);
                ShowLevelFailed(self);
            },
            nullptr);
        if (w) return;
    }
    ShowLevelFailed(self);
}

void OfferPath(Ref<ConnectGame> self, bool normal) {
    PowerupManager* pm = PowerupManager::Instance();
    UserData* user = UserData::Instance();
    // The first test always deals in extra moves, time levels included; the offer itself then
    // deals in the level's own continue power-up. A product without a fairy-dust price (no
    // catalogue entry) cannot be bought, so its dust test fails.
    using Store = UsePowerupStore;
    const bool stock = (pm && pm->GetPowerupCount(Powerup::Types::AddMoves) >= 1) ||
                       (Store::IsDustPriced(Store::Product::movesSmall) &&
                        user->fairyDust > Store::GetDustPrice(Store::Product::movesSmall));
    const Powerup* continuePowerup = pm ? pm->GetLoseConditionPowerup() : nullptr;
    // An offer that would open on buying a product with no price has only its give-up button.
    const bool sellable = continuePowerup &&
                          (continuePowerup->Count > 0 ||
                           Store::IsDustPriced(UsePowerup::ProductFor(LevelManager::currentLevelData.get())));
    const bool offer = stock && sellable && normal;
    UIManager* ui = UIManager::Instance();
    if (!offer || !ui) {
        ShowLevelFailed(self);
        return;
    }
    ShowDustCounter(self.get(), true);
    auto* w = ui->ShowInteractiveWindow<UsePowerup>(
        [self] {
            if (!EndWindowOpen()) ShowDustCounter(self.get(), false);
            if (ConnectGame* g = self.get()) g->CheckAnniversaryProgress(false);
        },
        [self] {
            if (!EndWindowOpen()) ShowDustCounter(self.get(), false);
        });
    if (!w) {
        ShowLevelFailed(self);
        return;
    }
    if (self && self->boardVisuals) w->dustCounter = self->boardVisuals->buttonFairyDust;
}

}  // namespace

// ---------------------------------------------------------------- the end check

void ConnectGame::CheckEndGameConditions() {
    if (endSequenceRunning || isInCheck || isDestroying || menu_active) return;
    StartRoutine(CheckEndGameConditions2(), kEndCheck);
}

bool ConnectGame::PrinceOnBoard() const {
    const Board* b = board.get();
    if (!b) return false;
    for (int r = 0; r < b->Rows(); ++r)
        for (int c = 0; c < b->Cols(); ++c)
            if (b->Get<PrinceTile>(r, c)) return true;
    return false;
}

Routine ConnectGame::CheckEndGameConditions2() {
    isInCheck = true;
    co_await Seconds(0.15);
    if (LevelData* level = levelData.get(); level && !endSequenceRunning) {
        if (!level->loseConditionTime.Active()) {
            if (level->CheckWinCondition()) {
                // A prince still on the board wins the level himself at the heroine.
                if (!PrinceOnBoard()) LevelWon("WIN_SHORT_GLIM_RISE");
            } else if (level->loseConditionMoves.IsComplete()) {
                LevelLost(true);
            }
        } else if (level->loseConditionTime.IsComplete()) {
            // A time level is decided only when its clock has run out.
            if (level->CheckWinCondition()) {
                if (!PrinceOnBoard()) LevelWon("END_SHORT_WIN");
            } else {
                LevelLost(true);
            }
        }
    }
    isInCheck = false;
    finalCheck = false;
}

// ---------------------------------------------------------------- win

void ConnectGame::LevelWon(std::string msg) {
    if (endSequenceRunning) return;
    StopHint();
    // The life the first move took comes back; the refill clock keeps running.
    UserData::Instance()->AddLives(1, true, true);
    if (AudioManager* am = AudioManager::Instance()) am->PlayMusicOnce("win_music");
    // A chain being drawn is released as if the finger were lifted: a playable one is still
    // played. From here on no new chain starts.
    if (selectionMode) LeaveSelectionMode(false);
    endSequenceRunning = true;
    BoardVisuals* look = boardVisuals.get();
    if (look) look->OnGlimrise();
    const HollidaysManager::Holliday* holiday = HollidaysManager::Instance()->GetFirstActiveHollyday();
    if (!(holiday && holiday->disable_board_evolution) && look)
        if (BoardEvolution* evolution = look->boardEvolution.get()) evolution->EvolveAll();

    const int movesLeft = levelData ? levelData->loseConditionMoves.moves : 0;
    Ref<ConnectGame> self(this);
    auto startBonus = [self] {
        if (ConnectGame* g = self.get()) g->StartRoutine(g->Glimrise(), kGlimrise);
    };
    UIManager* ui = UIManager::Instance();
    if (movesLeft <= 0 || !ui || !ui->ShowRoundMessage(Locale::GetString(msg), startBonus, "Default", 0)) startBonus();

    if (OrinthavelCharacter* h = Heroine()) h->PlayAnim("joyful");
    UserData::Instance()->ResetLevelFails(LevelManager::currentLevelIndex - 1);
}

// ---------------------------------------------------------------- loss

void ConnectGame::LevelLost(bool normal) {
    if (endSequenceRunning) return;
    StopHint();
    // As at a win: the chain being drawn is played, and no new one starts.
    if (selectionMode) LeaveSelectionMode(false);
    endSequenceRunning = true;
    UserData* user = UserData::Instance();
    user->IncrementLevelFailsCount();
    HandleDynamicSale();
    if (AudioManager* am = AudioManager::Instance()) am->PlayMusicOnce("lose_music");

    // A board the reshuffle could not fix gets no continue of any kind: it would stay dead.
    const bool tutorial =
        normal && LevelManager::currentLevelIndex < kLoseTutorialLevels && !user->loose_tutorial;
    Ref<ConnectGame> self(this);
    auto next = [self, normal, tutorial] {
        if (!self) return;
        if (tutorial) TutorialPath(self);
        else OfferPath(self, normal);
    };
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->ShowRoundMessage(Locale::GetString("END_SHORT_LOSE"), next, "Default", 0)) next();

    if (OrinthavelCharacter* h = Heroine()) h->PlayAnim("disappointed");
}

void ConnectGame::HandleDynamicSale() {
    UserData* user = UserData::Instance();
    const int L = user->lastLevelUnlocked();
    if (L <= 17 || user->dynamic_sale_activated) return;
    const int64_t now = Clock::Now().ticks;
    if (user->dynamic_sale_stage == 0) {
        user->SetDynamicSaleActivated(true);
        user->SetDynamicSaleTimer(now);
        user->SetDynamicSaleStage(1);
        user->SetDynamicSaleNextLevel(L - 2);
    } else if (L - 1 >= user->dynamic_sale_next_level) {
        user->SetDynamicSaleActivated(true);
        user->IncrementDynamicSaleStage();
        user->SetDynamicSaleTimer(now);
    }
}

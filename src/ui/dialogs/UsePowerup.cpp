/*
 * Runs the offer to continue a lost level as a small state machine. Start works out the power-up,
 * the product and its dust price, and from these chooses between using and buying; EnterState then
 * dresses the window for that state. A yes goes through onYesButton, either directly to
 * CloseWithContinue or by way of Buy, and a no goes through onNoButton. If the player has to fetch
 * dust in the store first, store_opened remembers it and Update finishes the purchase on return.
 */
#include "ui/dialogs/UsePowerup.h"
#include "app/player/UserData.h"
#include "app/startup/LevelManager.h"
#include "app/startup/MainController.h"
#include "app/text/Locale.h"
#include "board/level/LevelData.h"
#include "board/look/BoardVisuals.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "play/ConnectGame.h"
#include "play/PowerupManager.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/LevelFailed.h"
#include "ui/dialogs/LevelFailedAnniversary.h"
#include "ui/dialogs/LevelFlow.h"

namespace {

// Ties a kind of goal to the text key for missing it, and says whether that text needs wrapping.
struct GoalKey {
    BoardObjectKind kind;
    const char* key;
    bool wrapped;
};

// The unmet goal's kind names the loss; the kinds a short key fits are not wrapped.
const GoalKey kGoalKeys[] = {
    {BoardObjectKind::GoalTile, "LOSE_DROP_TILES", false},
    {BoardObjectKind::BreakableSlot, "LOSE_SOOT", false},
    {BoardObjectKind::ColorSlot, "LOSE_MATCH", false},
    {BoardObjectKind::LinkSlot, "LOSE_SEW_SPACE", false},
    {BoardObjectKind::TrappedTile, "LOSE_TRAPPED", false},
    {BoardObjectKind::SpreaderTile, "LOSE_PAWPRINT", false},
    {BoardObjectKind::BlockerBreakTile, "LOSE_ORINTHS", false},
    {BoardObjectKind::NormalTile, "LOSE_RECIPE", false},
    {BoardObjectKind::DeerTile, "LOSE_STAG", true},
    {BoardObjectKind::KestrowTile, "LOSE_KESTROW", true},
    {BoardObjectKind::PrinceTile, "LOSE_PRINCE", true},
    {BoardObjectKind::SpiderTile, "LOSE_SPIDER", true},
    {BoardObjectKind::PumpkinTile, "LOSE_PUMPKIN", true},
    {BoardObjectKind::Coach, "LOSE_SLIPPER", true},
    {BoardObjectKind::DressFragment, "LOSE_RIBBONS", true},
};

std::string Text(const char* key, bool wrapped) {
    return wrapped ? Locale::GetWrappedString(key, 24) : Locale::GetString(key);
}

void HideDustCounterOf(ConnectGame* game) {
    if (game && game->boardVisuals)
        if (GameObject* dust = game->boardVisuals->buttonFairyDust.get()) dust->SetActive(false);
}

}  // namespace

// Chooses one line by rank. A missing level gives the score text and a level with deeds the deeds
// text. Otherwise the first unmet goal with a key counts, unless one of the special win conditions
// overrides it, the last one checked being the strongest. A goal at 3 of 5 drop tiles gives
// LOSE_DROP_TILES, but with winConditionLasso also set the result is LOSE_LOOP.
std::string UsePowerup::GoalLine(const LevelData* level) {
    if (!level) return Locale::GetString("LOSE_SCORE");
    if (level->NumDeeds() > 0) return Locale::GetString("LOSE_DEEDS");
    std::string line;
    for (const auto& goal : level->winConditionsTiles) {
        // A goal at 5 of 5 is met and cannot be the reason for the loss.
        if (!goal || goal->currentAmount >= goal->amountRequired) continue;
        const GoalKey* found = nullptr;
        for (const GoalKey& k : kGoalKeys)
            if (k.kind == goal->tileType) found = &k;
        // A kind missing from the table does not end the search; a later unmet goal may still
        // supply the line.
        if (!found) continue;
        line = Text(found->key, found->wrapped);
        break;
    }
    // Each of these replaces what was found before.
    if (level->winConditionLasso) line = Text("LOSE_LOOP", true);
    if (level->winConditionWishMagic) line = Text("LOSE_WISH_MAGIC", true);
    if (level->winConditionSpreadableSlot) line = Text("LOSE_SPREAD_SLOT", true);
    return line.empty() ? Locale::GetString("LOSE_SCORE") : line;
}

// A null level counts as one without a time limit and yields the moves product.
UsePowerupStore::Product UsePowerup::ProductFor(const LevelData* level) {
    return level && level->loseConditionTime.Active() ? UsePowerupStore::Product::timeSmall
                                                      : UsePowerupStore::Product::movesSmall;
}

void UsePowerup::Start() {
    UIInteractiveWindow::Start();
    if (UITextButton* yes = yesButton.get()) yes->OnPress.Add([this] { onYesButton(); });
    if (UITextButton* no = noButton.get()) no->OnPress.Add([this] { onNoButton(); });
    // The X means the same as giving up.
    if (UITextButton* x = xButton.get()) x->OnPress.Add([this] { onNoButton(); });
    if (UITextButton* video = playVideoButton.get()) video->gameObject()->SetActive(false);

    PowerupManager* pm = PowerupManager::Instance();
    usablePowerup = pm ? pm->GetLoseConditionPowerup() : nullptr;
    ShowBadge(usablePowerup);

    if (GameObject* goal = gameObject()->FindChild("TextTargetScore"))
        LevelFlow::SetText(goal->GetComponent<TextMesh>(), GoalLine(LevelFlow::CurrentLevelData()));

    product = ProductFor(LevelManager::currentLevelData.get());
    if (product == UsePowerupStore::Product::timeSmall) {
        LevelFlow::SetText(failText.get(), Locale::GetString("LOSE_TIME"));
        LevelFlow::Label(yesButton.get(), "STORE_DESCRIPTION_CLOCK");
    } else {
        LevelFlow::SetText(failText.get(), Locale::GetString("LOSE_MOVES"));
        LevelFlow::Label(yesButton.get(), "FAIL_5MOVES");
    }
    LevelFlow::Label(noButton.get(), "GIVE_UP");

    usablePowerup = pm ? pm->GetLoseConditionPowerup() : nullptr;
    // The price depends on product, and EnterState reads both the price and usablePowerup, so all
    // three must be set before SetState is called.
    dust_needed = UsePowerupStore::GetDustPrice(product);
    // No power-up, or a Count of 0, leads to buying; a Count of 2 leads to using. Since state
    // starts at -1, this first call always gets past the equality check and enters the state.
    SetState(!usablePowerup || usablePowerup->Count <= 0 ? STATE_BUY : STATE_USE);

    if (UITextButton* video = playVideoButton.get()) {
        if (GameObject* t = video->gameObject()->FindChild("Text1"))
            LevelFlow::SetText(t->GetComponent<TextMesh>(), Locale::GetString("FREE_MOVES"));
        video->gameObject()->SetActive(false);
    }
    if (UITextButton* no = noButton.get()) no->gameObject()->SetActive(true);
}

// Shows how many the player owns. A null power-up is drawn as 0 with the moves sprite.
void UsePowerup::ShowBadge(const Powerup* p) {
    LevelFlow::SetText(powerButtonText.get(), std::to_string(p ? p->Count : 0));
    const bool moves = !p || p->Type == Powerup::Types::AddMoves;
    if (SpriteRenderer* sr = powerButtonSprite.get()) sr->sprite = moves ? addMovesSprite : addTimeSprite;
}

void UsePowerup::SetState(int new_state) {
    if (new_state == state) return;
    state = new_state;
    EnterState();
}

// A price of 0 means not for sale; without the first test any balance would cover it. At a price
// of 30, a balance of 30 is enough and 29 is not.
bool UsePowerup::CanBuyWithDust() const { return dust_needed > 0 && UserData::Instance()->fairyDust >= dust_needed; }

// In the buy state the badge that Start drew is replaced by the dust sprite and the price. In the
// use state it is left alone, so it goes on showing the owned count.
void UsePowerup::EnterState() {
    UITextButton* yes = yesButton.get();
    if (state == STATE_BUY) {
        if (SpriteRenderer* sr = powerButtonSprite.get()) sr->sprite = fairyDustSprite;
        // A product the catalogue does not sell for fairy dust has no price to show.
        LevelFlow::SetText(powerButtonText.get(), dust_needed > 0 ? std::to_string(dust_needed) : "+");
        if (yes) yes->gameObject()->SetActive(true);
    } else if (state == STATE_USE) {
        if (yes) yes->gameObject()->SetActive(true);
        const bool moves = !usablePowerup || usablePowerup->Type == Powerup::Types::AddMoves;
        continueText = LevelFlow::Fill(Locale::GetWrappedString(moves ? "LOSE_CONTINUE_MOVES" : "LOSE_CONTINUE_TIME", 32),
                                       std::to_string(usablePowerup ? usablePowerup->Count : 0));
    }
    // The template may show the use line under the badge.
    if (GameObject* line = gameObject()->FindChild("ContinueText"))
        LevelFlow::SetText(line->GetComponent<TextMesh>(), state == STATE_USE ? continueText : "");
    if (UITextButton* no = noButton.get()) no->gameObject()->SetActive(true);
}

void UsePowerup::Update() {
    UIInteractiveWindow::Update();
    // While another window such as the store is on top nothing is bought; the purchase waits until
    // this one is in front again and still open.
    if (!onTop || state != STATE_BUY || closing_ || IsClosed()) return;
    PowerupManager* pm = PowerupManager::Instance();
    // One that arrived meanwhile shows on the badge; the offer still buys.
    if (const Powerup* p = pm ? pm->GetLoseConditionPowerup() : nullptr; p && p->Count > 0) ShowBadge(p);
    if (store_opened && CanBuyWithDust()) {
        // Cleared before buying, so each trip to the store leads to one automatic attempt. If the
        // grant fails, the offer stays open and Update does not try again on every call.
        store_opened = false;
        Buy();
    }
}

void UsePowerup::OnBackButton() { onNoButton(); }

// Using closes at once. Buying has three outcomes: enough dust buys immediately, a store without
// its product list gives a timed message, and a ready store is opened for the missing dust. A
// product without a dust price does nothing here.
void UsePowerup::onYesButton() {
    if (closing_ || IsClosed()) return;
    if (state == STATE_USE) {
        CloseWithContinue();
        return;
    }
    if (state != STATE_BUY) return;
    if (CanBuyWithDust()) {
        Buy();
    } else if (dust_needed > 0 && UsePowerupStore::StoreAvailable() && !UsePowerupStore::ProductListReceived()) {
        if (UIManager* ui = UIManager::Instance())
            ui->ShowTimedMessage(Locale::GetWrappedString("LOGIN_FAILED_TEXT", 32), nullptr, "DimingMask", 0, 3);
    } else if (dust_needed > 0 && UsePowerupStore::StoreAvailable()) {
        // The store compares the whole balance against the full price and closes itself
        // once it is reached; the purchase completes when this window is on top again.
        if (UsePowerupStore::OpenDustStore(dust_needed, dustCounter.get())) store_opened = true;
    }
}

void UsePowerup::Buy() {
    // A grant that fails takes nothing and leaves the offer open.
    if (!UsePowerupStore::BuyWithDust(product)) return;
    // Buy is also reached from Update, so the flag is set here, where both ways to a purchase
    // pass.
    force_close_overlay = true;
    CloseWithContinue();
}

void UsePowerup::CloseWithContinue() {
    // The window is gone when the action runs: it keeps its own copy of the default action.
    ActionList defaultAction = OnDefaultButton;
    StartClosing([defaultAction] {
        // The continue is granted before the opener's action, so that action finds it already in
        // place.
        LevelFlow::GrantContinue(false);
        defaultAction.Invoke();
    });
}

void UsePowerup::onNoButton() {
    if (closing_ || IsClosed()) return;
    // The level-failed dialog that follows keeps the pause overlay.
    close_overlay = false;
    close_overlay_on_default = false;
    // The action captures nothing from the window and looks up the game, the UI and the player
    // when it runs, so it does not depend on the window still existing.
    StartClosing([] {
        ConnectGame* game = LevelFlow::Controller();
        HideDustCounterOf(game);
        UIManager* ui = UIManager::Instance();
        UserData* user = UserData::Instance();
        // The anniversary stage has its own failure dialog, which takes a second action that
        // removes the loading overlay. The regular dialog takes one action, and that one also
        // checks the anniversary progress after returning to the map.
        if (ui && user->LEVELS_STAGE == UserData::LevelStage::Anniversary) {
            ui->ShowInteractiveWindow<LevelFailedAnniversary>(
                [] {
                    if (ConnectGame* g = LevelFlow::Controller()) g->ReturnToSagaScreen();
                },
                [] { MainController::RemoveLoadingOverlay(nullptr, 0); });
        } else if (ui) {
            ui->ShowWindow<LevelFailed>([] {
                if (ConnectGame* g = LevelFlow::Controller()) {
                    g->ReturnToSagaScreen();
                    g->CheckAnniversaryProgress(false);
                }
            });
        }
        // Both counters rise as soon as the failure dialog has been requested, without waiting for
        // it to close, and even when there is no UIManager. The index passed is one lower than the
        // current level's: 12 is recorded under 11.
        user->IncreaseLevelFails(LevelManager::currentLevelIndex - 1);
        user->IncreaseLevelAttempts(LevelManager::currentLevelIndex - 1);
    });
}

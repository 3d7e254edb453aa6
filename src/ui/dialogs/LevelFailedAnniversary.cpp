/*
 * Offers a way to go on with a lost level, or to give it up. Start finds what ended the level,
 * picks the matching product and enters the use or the buy state by the stock of the power-up. Yes
 * leads to CloseWithContinue, directly or after a purchase, and the X to onNoButton. Both hand
 * their scene or board changes to StartClosing, so these run as the window's closing action.
 */
#include "ui/dialogs/LevelFailedAnniversary.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/LevelManager.h"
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
#include "ui/dialogs/LevelFlow.h"

// The order matters: DisplayPowerup finds usablePowerup, on which the state depends, and the price
// must be known before EnterBuy writes it over the count.
void LevelFailedAnniversary::Start() {
    UIInteractiveWindow::Start();
    GlobalVars::context = "map1_post_game";
    if (UITextButton* yes = yesButton.get()) yes->OnPress.Add([this] { onYesButton(); });
    if (UITextButton* x = xButton.get()) x->OnPress.Add([this] { onNoButton(); });
    DisplayPowerup();
    const LevelData* level = LevelFlow::CurrentLevelData();
    // Without level data the loss is treated as one of moves.
    if (level && level->loseConditionTime.Active()) {
        LevelFlow::SetText(failText.get(), Locale::GetString("LOSE_TIME"));
        LevelFlow::Label(yesButton.get(), "STORE_DESCRIPTION_CLOCK");
        product = UsePowerupStore::Product::timeSmall;
    } else {
        LevelFlow::SetText(failText.get(), Locale::GetString("LOSE_MOVES"));
        LevelFlow::Label(yesButton.get(), "FAIL_5MOVES");
        product = UsePowerupStore::Product::movesSmall;
    }
    dust_needed = UsePowerupStore::GetDustPrice(product);
    // A power-up that could not be found counts as none in stock.
    if (!usablePowerup || usablePowerup->Count <= 0) {
        state = STATE_BUY;
        EnterBuy();
    } else {
        state = STATE_USE;
        EnterUse();
    }
    LevelFlow::SetText(questionText.get(), Locale::GetWrappedString("EVENT_LOSE_CONFIRM", 30));
}

// Shows the owned count, such as "3", or a plus sign when there is none. A missing manager or
// power-up falls back to the extra-moves picture.
void LevelFailedAnniversary::DisplayPowerup() {
    PowerupManager* pm = PowerupManager::Instance();
    usablePowerup = pm ? pm->GetLoseConditionPowerup() : nullptr;
    const int count = usablePowerup ? usablePowerup->Count : 0;
    LevelFlow::SetText(powerButtonText.get(), count <= 0 ? "+" : std::to_string(count));
    const bool moves = !usablePowerup || usablePowerup->Type == Powerup::Types::AddMoves;
    if (SpriteRenderer* sr = powerButtonSprite.get()) sr->sprite = moves ? addMovesSprite : addTimeSprite;
}

// Replaces the picture and count from DisplayPowerup with fairy dust and its price.
void LevelFailedAnniversary::EnterBuy() {
    if (SpriteRenderer* sr = powerButtonSprite.get()) sr->sprite = fairyDustSprite;
    // A product the catalogue does not sell for fairy dust has no price to show.
    LevelFlow::SetText(powerButtonText.get(), dust_needed > 0 ? std::to_string(dust_needed) : "+");
    if (UITextButton* yes = yesButton.get()) yes->gameObject()->SetActive(true);
}

void LevelFailedAnniversary::EnterUse() {
    if (UITextButton* yes = yesButton.get()) yes->gameObject()->SetActive(true);
}

void LevelFailedAnniversary::Update() {
    UIInteractiveWindow::Update();
    if (onTop && state == STATE_BUY) UpdateBuy();
}

// Watches the stock while the window is on top in the buy state, as it can grow while the window
// is open. Until then it returns early and the price stays on the badge.
void LevelFailedAnniversary::UpdateBuy() {
    PowerupManager* pm = PowerupManager::Instance();
    const Powerup* p = pm ? pm->GetLoseConditionPowerup() : nullptr;
    if (!p || p->Count <= 0) return;
    if (SpriteRenderer* sr = powerButtonSprite.get())
        sr->sprite = p->Type == Powerup::Types::AddMoves ? addMovesSprite : addTimeSprite;
    LevelFlow::SetText(powerButtonText.get(), std::to_string(p->Count));
}

void LevelFailedAnniversary::onYesButton() {
    // A second press during the closing transition must not pay or continue again.
    if (closing_ || IsClosed()) return;
    if (state == STATE_USE) {
        CloseWithContinue();
    } else if (state == STATE_BUY) {
        // Without a fairy-dust price nothing can be bought here.
        if (dust_needed <= 0) return;
        UserData* user = UserData::Instance();
        // An exact amount is enough: 30 dust buys at a price of 30, while 29 brings the message
        // and leaves the window open.
        if (user->fairyDust < dust_needed) {
            if (UIManager* ui = UIManager::Instance())
                ui->ShowTimedMessage(Locale::GetWrappedString("EARN_OR_BUY_FAIRY_DUST", 32), nullptr, "DimingMask", 0, 3);
            return;
        }
        // Grant and payment in one save; a grant that fails takes nothing and the window stays.
        if (!UsePowerupStore::BuyWithDust(product)) return;
        CloseWithContinue();
    }
}

void LevelFailedAnniversary::CloseWithContinue() {
    // The window is gone when the action runs: it keeps its own copy of the default action.
    ActionList defaultAction = OnDefaultButton;
    StartClosing([defaultAction] {
        GlobalVars::context = "map1_in_game";
        // Takes one power-up from the stock. A purchase has just put one there, so buying and
        // using share this path. The default action follows once the level is running again.
        LevelFlow::GrantContinue(false);
        defaultAction.Invoke();
    });
}

void LevelFailedAnniversary::onNoButton() {
    if (closing_ || IsClosed()) return;
    // Runs at once, while the board is still there, and not with the closing action below.
    if (ConnectGame* game = LevelFlow::Controller()) game->CheckAnniversaryProgress(false);
    // Keeps the pause overlay up until the map replaces the level.
    close_overlay = false;
    close_overlay_on_default = false;
    StartClosing([] {
        ConnectGame* game = LevelFlow::Controller();
        if (game && game->boardVisuals)
            if (GameObject* dust = game->boardVisuals->buttonFairyDust.get()) dust->SetActive(false);
        UserData* user = UserData::Instance();
        user->UpdateLives();
        if (game) game->ReturnToSagaScreen();
        // These records are kept one below the level index, so a loss at index 12 counts under 11.
        // They are written even if no game controller was found.
        user->IncreaseLevelFails(LevelManager::currentLevelIndex - 1);
        user->IncreaseLevelAttempts(LevelManager::currentLevelIndex - 1);
    });
}

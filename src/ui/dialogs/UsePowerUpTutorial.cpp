/*
 * Offers a free continue and words it for what the player ran out of. Start hooks both buttons to
 * onYesButton and picks the sprite and text from the type of the lose-condition power-up;
 * onYesButton closes the window with an action that grants the continue.
 */
#include "ui/dialogs/UsePowerUpTutorial.h"
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "play/PowerupManager.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/LevelFlow.h"

void UsePowerUpTutorial::Start() {
    UIInteractiveWindow::Start();
    if (UITextButton* ok = okButton.get()) ok->OnPress.Add([this] { onYesButton(); });
    if (UITextButton* power = powerButton.get()) power->OnPress.Add([this] { onYesButton(); });
    PowerupManager* pm = PowerupManager::Instance();
    usablePowerup = pm ? pm->GetLoseConditionPowerup() : nullptr;
    // With no power-up to go by, time is false and the window falls back to the moves wording and
    // sprite.
    const bool time = usablePowerup && usablePowerup->Type != Powerup::Types::AddMoves;
    if (UITextButton* power = powerButton.get())
        if (SpriteRenderer* sr = power->GetComponent<SpriteRenderer>()) sr->sprite = time ? addTimeSprite : addMovesSprite;
    LevelFlow::SetText(failText.get(), Locale::GetString("END_SHORT_LOSE"));
    LevelFlow::SetText(warryText.get(), Locale::GetWrappedString("NO_WORRY", 16));
    LevelFlow::SetText(tryText.get(), Locale::GetWrappedString("TRY_FOR_FREE", 24));
    LevelFlow::Label(okButton.get(), "MESSAGE_THANKS");
    LevelFlow::SetText(powerText.get(), Locale::GetWrappedString(time ? "TUTORIAL_MENU_TIME_1" : "TUTORIAL_MENU_MOVES_1", 24));
    if (UITextButton* ok = okButton.get()) ok->gameObject()->SetActive(true);
}

void UsePowerUpTutorial::onYesButton() {
    // Two buttons lead here, so this check keeps a second press during the closing from granting
    // another continue.
    if (closing_ || IsClosed()) return;
    // The free road: the opener's close action (the level-failed dialog) does not run.
    StartClosing([] { LevelFlow::GrantContinue(true); });
}

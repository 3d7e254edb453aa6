// The return after a won level: the new level is selected and, after the one-time gift
// panels, its prompt opens.
#include <memory>
#include "app/overlay/CloudSpawn.h"
#include "app/player/UserData.h"
#include "app/startup/MainController.h"
#include "app/text/Locale.h"
#include "engine/PlayerPrefs.h"
#include "play/PowerupManager.h"
#include "saga/SagaScreen.h"
#include "ui/UIManager.h"
#include "ui/dialogs/FreeGiftDialog.h"

// The unlocked level is read once here and passed by value down the gift chain, so the prompt
// opens for this level even if progress changes while the gift panels are up.
void SagaScreen::OnNextLevelTransition() {
    UserData* ud = UserData::Instance();
    const int level = ud->lastLevelUnlocked();
    if (CloudSpawn* overlay = MainController::LoadingOverlay(); overlay && overlay->visible) return;
    // Selection comes before the shoe check, so a running shoe animation holds back only the
    // prompt and the ending message, while a visible loading overlay stops the selection as well.
    LevelManager::SetCurrentLevel(level, levelType);
    if (isDoingShoeAnimation) return;
    UIManager* ui = UIManager::Instance();
    // A hold on the automatic prompt (the level-complete dialog closed with its close button)
    // stays until that dialog's continue button lifts it.
    const bool held = ui && ui->teaiInchisDinIcs;
    if (ud->GetAvailableLevels() >= level && !held && ud->GetLives() > 0) {
        if (ui) ui->teaiInchisDinIcs = false;
        // Set before the chain starts, so the map counts as busy during the gift panels.
        // AwardFourthFreeStuf clears it when the prompt is cancelled or fails to open.
        isLoading = true;
        StartRoutine(AwardFourthFreeStuf(level), "AwardFourthFreeStuf");
    }
    if (level > UserData::MAX_LEVELS && ui)
        ui->ShowTimedMessage(Locale::GetWrappedString("ENDING_MESSAGE", 32), 4, nullptr, "Default");
}

// Runs one gift: a stored 0 under its key means not yet given, and anything else passes without a
// wait. When a panel opens, the routine polls every half second until the grant callback clears
// the shared flag.
Routine SagaScreen::GiftStep(int step) {
    static const std::string* const keys[] = {&FREE_POWERUPS_GIVEN, &FREE_ALOT_DUST_GIVEN, &FREE_THIRD_PANEL_GIVEN,
                                              &FREE_FOURTH_PANEL_GIVEN};
    // Steps count from 1 and the array from 0, so step 4 reads keys[3]; a step outside 1 to 4
    // would read past the array.
    const std::string key = *keys[step - 1];
    // The flag is shared because both this routine and the panel's callback hold it.
    auto isShowing = std::make_shared<bool>(false);
    if (PlayerPrefs::GetInt(key, 0) == 0) {
        *isShowing = true;
        auto grant = [isShowing, key, step] {
            PlayerPrefs::SetInt(key, 1);
            UserData* ud = UserData::Instance();
            PowerupManager* pm = PowerupManager::Instance();
            switch (step) {
                case 1:
                    pm->AddPowerup(Powerup::Types::Mibbet, 5);
                    pm->AddPowerup(Powerup::Types::WishMagicTile, 10);
                    pm->AddPowerup(Powerup::Types::ButterflyTile, 10);
                    break;
                case 3:
                    ud->AddFairyDust(60);
                    pm->AddPowerup(Powerup::Types::AddMoves, 3);
                    pm->AddPowerup(Powerup::Types::Mibbet, 3);
                    break;
                default: ud->AddFairyDust(2525); break;
            }
            *isShowing = false;
        };
        bool opened = false;
        if (step == 1) opened = FreeGiftDialog::ShowFreePowerupMessage(grant);
        else if (step == 3) opened = FreeGiftDialog::ShowFreeThirdPanel(grant);
        else opened = FreeGiftDialog::ShowFreeDustMessage(grant);
        // Without its panel the gift is not given now; the chain goes on.
        if (!opened) *isShowing = false;
    }
    while (*isShowing) co_await Seconds(0.5);
}

// Each routine in this chain first awaits the one before it, so the gifts run strictly as 1, 2, 3,
// 4.
Routine SagaScreen::AwardFirstFreeStuff() { co_await GiftStep(1); }

Routine SagaScreen::AwardSecondFreeStuf() {
    co_await AwardFirstFreeStuff();
    co_await GiftStep(2);
}

Routine SagaScreen::AwardThirdFreeStuf() {
    co_await AwardSecondFreeStuf();
    co_await GiftStep(3);
}

Routine SagaScreen::AwardFourthFreeStuf(int level) {
    co_await AwardThirdFreeStuf();
    co_await GiftStep(4);
    Ref<SagaScreen> self(this);
    UIManager* ui = UIManager::Instance();
    bool opened = ui && ui->ShowLevelPrompt([self, level] { if (self) self->StartLevel(level); },
                                            [self] { if (self) self->isLoading = false; }, level);
    // Without a prompt neither callback can run, so the hold is released here.
    if (!opened) isLoading = false;
}

/*
 * Asks for confirmation before a level is left and hands out a companion level's reward on the way
 * out. Start shows either the reward icon or the lost-life warning, depending on the kind of
 * level. OnConfirm looks the reward up again through the same helper, adds it, and returns to the
 * saga once the window closes.
 */
#include "ui/menus/ExitConfirm.h"
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "board/level/LevelData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "play/PowerupManager.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"
#include "ui/menus/LevelLink.h"
#include "ui/menus/PowerupIcons.h"

namespace {
// The power-up a companion level gives for its stars, by name; empty when none.
std::string CompanionReward() {
    LevelData* level = LevelManager::GetCurrentLevel();
    if (!level || !level->powerupRewards) return "";
    const auto& rewards = *level->powerupRewards;
    // The star count is used directly as the index: 2 stars pick rewards[2], the third entry, and
    // entry 0 belongs to zero stars. A count outside the list gives no reward.
    int i = level->numStars;
    return i >= 0 && i < static_cast<int>(rewards.size()) ? rewards[i] : "";
}
}  // namespace

ExitConfirm* ExitConfirm::ShowExitConfirmation(std::function<void()> action) {
    return UIManager::Instance()->ShowWindow<ExitConfirm>(std::move(action));
}

void ExitConfirm::Start() {
    UIInteractiveWindow::Start();
    if (UITextButton* b = confirmButton.get()) b->OnPress.Add([this] { OnConfirm(); });
    bool companion = LevelManager::CurrentLevelIsTSY();
    if (SpriteRenderer* icon = powerupIcon.get()) {
        std::string reward = companion ? CompanionReward() : "";
        // An empty reward must not reach the name lookup, so the sprite name is cleared instead.
        icon->sprite = reward.empty() ? "" : PowerupIcons::SpriteOf(PowerupManager::GetTypeByString(reward));
    }
    if (TextMesh* t = loseLifeText.get()) t->text = companion ? "" : Locale::GetString("LOSE_LIFE");
    if (TextMesh* t = levelText.get())
        if (LevelData* level = LevelManager::GetCurrentLevel()) t->text = Locale::GetString(level->levelTitle);
    if (TextMesh* t = sureText.get()) t->text = Locale::GetString("ARE_YOU_SURE");
    if (UITextButton* b = confirmButton.get()) b->SetText(Locale::GetString("EXIT"));
}

void ExitConfirm::OnConfirm() {
    if (LevelManager::CurrentLevelIsTSY()) {
        std::string reward = CompanionReward();
        if (!reward.empty()) PowerupManager::Instance()->AddPowerup(PowerupManager::GetTypeByString(reward));
    }
    // The level is left from the closing callback, after the reward has been added.
    StartClosing([] { LevelLink::ReturnToSaga(); });
}

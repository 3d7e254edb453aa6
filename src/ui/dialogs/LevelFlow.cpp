/*
 * Helpers shared by the level-flow dialogs: finding the running game and its level, writing texts,
 * and bringing a lost level back to play. The text helpers accept null, so a dialog can pass a
 * reference that was never set. A paid or free continue goes through GrantContinue, which uses the
 * power-up and then calls ResumeAfterContinue.
 */
#include "ui/dialogs/LevelFlow.h"
#include "app/audio/AudioManager.h"
#include "app/player/UserData.h"
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "board/level/LevelData.h"
#include "board/look/BoardVisuals.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"
#include "play/ConnectGame.h"
#include "play/PowerupManager.h"
#include "play/UIPowerupManager.h"
#include "ui/buttons/UITextButton.h"

ConnectGame* LevelFlow::Controller() {
    GameObject* go = GameObject::Find(kBoardObject);
    return go ? go->GetComponent<ConnectGame>() : nullptr;
}

// Prefers the running game's own data over the level manager's. The result is borrowed and can be
// null.
LevelData* LevelFlow::CurrentLevelData() {
    if (ConnectGame* game = Controller())
        if (game->levelData) return game->levelData.get();
    return LevelManager::currentLevelData.get();
}

std::string LevelFlow::LevelTitle() {
    if (LevelManager::CurrentLevelIsTSY()) return Locale::GetString("TESSALY");
    return Locale::GetString("LEVEL_NAME") + " " +
           std::to_string(UserData::NormalizeLevelNumber(LevelManager::currentLevelIndex));
}

void LevelFlow::ShowTitle(TextMesh* text, int ruFontSize) {
    if (!text) return;
    text->text = LevelTitle();
    if (Locale::currentLocale == "ru_RU" && ruFontSize > 0) text->fontSize = ruFontSize;
}

void LevelFlow::Label(UITextButton* button, const std::string& key) {
    if (button) button->SetText(Locale::GetString(key));
}

void LevelFlow::SetText(TextMesh* text, const std::string& value) {
    if (text) text->text = value;
}

// The search goes on behind the inserted value, so a value that itself contains %1 cannot loop
// forever. "%1 of %1" with "5" becomes "5 of 5".
std::string LevelFlow::Fill(std::string text, const std::string& value) {
    for (size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at + value.size()))
        text.replace(at, 2, value);
    return text;
}

// An empty stock does not stop the continue; it becomes a free one. Without a power-up manager
// only the music starts and the level is not resumed.
void LevelFlow::GrantContinue(bool free) {
    if (AudioManager* am = AudioManager::Instance()) am->PlayMusic();
    PowerupManager* pm = PowerupManager::Instance();
    if (!pm) return;
    if (!free) {
        const Powerup* p = pm->GetLoseConditionPowerup();
        if (!p || p->Count <= 0) {
            Debug::LogWarning("[LevelFlow] continue without a power-up in stock: none taken");
            free = true;
        }
    }
    pm->UseActivePowerup(free);
    ResumeAfterContinue();
}

void LevelFlow::ResumeAfterContinue() {
    ConnectGame* game = Controller();
    if (!game) return;
    BoardVisuals* look = game->boardVisuals.get();
    if (look) look->HighLightMoves();
    game->UndoLevelFailed();
    // Refreshed here because the power-up was used before this call, so the bar shows the reduced
    // count.
    if (look)
        if (UIPowerupManager* bar = look->CurrentPowerupMenu()) bar->UpdatePowerupCount();
    PowerupManager* pm = PowerupManager::Instance();
    const Powerup* p = pm ? pm->GetLoseConditionPowerup() : nullptr;
    // Only an extra-moves continue counts among the level's power-up uses by type.
    if (p && p->Type == Powerup::Types::AddMoves) game->UsePowerup(Powerup::Types::AddMoves);
}

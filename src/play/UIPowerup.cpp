/*
 * Carries a heads-up power-up button from arming to the end of its action. Activate stores the
 * controller, lights the icon and runs the kind's own OnActivate. Once a target is chosen, the
 * kind calls ActionStarted, which takes the board out of selection mode and blocks screen
 * rotation, and later Finished, which settles the inventory, the label and the board. The two
 * belong together: Finished is what allows rotation again.
 */
#include "play/UIPowerup.h"
#include "app/input/UIInputManager.h"
#include "board/controller/BaseBoard.h"
#include "board/level/Board.h"
#include "board/level/LevelData.h"
#include "board/objects/BaseTile.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"
#include "play/ConnectGame.h"
#include "play/PowerupManager.h"

// Null when the button has no such child, so a look without a glow or a label still works.
GameObject* UIPowerup::Child(const std::string& name) const {
    Transform* t = transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

void UIPowerup::DarkenIcon(bool value) {
    if (auto* sr = GetComponent<SpriteRenderer>()) sr->color = value ? Color(0.5f, 0.5f, 0.5f, 1) : Color(1, 1, 1, 1);
}

// The scale changes only when `down` flips, so repeated calls do not add up: 1.0 grows to 1.1 on
// the first activation, stays there on a second, and returns to 1.0 on release. With input
// disabled nothing changes and the result is false.
bool UIPowerup::ActivateIcon(bool activate) {
    if (disableInput) return false;
    Transform* t = transform();
    std::string sprite;
    if (activate) {
        if (!down) {
            float s = t->localScale.x;
            t->localScale = Vector3(s + 0.1f, s + 0.1f, 1);
        }
        down = true;
        sprite = activeSprite;
    } else {
        if (down) {
            float s = t->localScale.x;
            t->localScale = Vector3(s - 0.1f, s - 0.1f, 1);
        }
        down = false;
        sprite = inactiveSprite;
    }
    if (GameObject* glow = Child("PoweupGlow")) glow->SetActive(activate);
    if (!sprite.empty())
        if (auto* sr = GetComponent<SpriteRenderer>()) sr->sprite = sprite;
    if (SpriteRenderer* close = closeIcon.get()) close->gameObject()->SetActive(false);
    return true;
}

void UIPowerup::SwitchIcon() {
    SpriteRenderer* icon = centralIcon.get();
    if (!icon) return;
    // Shrunk to nothing first, so the tween has a size to grow from.
    icon->transform()->localScale = Vector3(0, 0, 0);
    TweenService::Scale(icon->gameObject(), Vector3(1, 1, 1), 0.3f);
}

void UIPowerup::Activate(BaseBoard* caller) {
    if (disableInput) return;
    // Stored before OnActivate, because overrides such as the coat of arms' reach the board
    // through gameLogic.
    gameLogic = Ref<BaseBoard>(caller);
    ActivateIcon(true);
    OnActivate();
}

void UIPowerup::ActionStarted() {
    BaseBoard* logic = gameLogic.get();
    if (logic) logic->LeaveSelectionMode(false);
    UIInputManager::DisableScreenRotation(true);
    ActivateIcon(false);
    if (logic) logic->OnPowerupActionStarted();
}

BaseTile* UIPowerup::TappedTile() const {
    auto* game = dynamic_cast<ConnectGame*>(gameLogic.get());
    return game ? game->GetValidPowerupTile() : nullptr;
}

// With `consume` false the inventory is left alone, but the icon, the board and the screen
// rotation are still released.
void UIPowerup::Finished(bool consume) {
    ActivateIcon(false);
    BaseBoard* board = nullptr;
    if (GameObject* go = GameObject::Find("Board")) board = go->GetComponent<BaseBoard>();
    if (board && board->touchedPowerup.get() == this) board->touchedPowerup.reset();
    if (consume) {
        // A tutorial step that makes the player use this very power-up gives it for free.
        bool free = false;
        if (board && board->tutorialActive && board->levelData)
            if (const TutorialStepData* step = board->levelData->CurrentTutorialData())
                free = step->forcePowerup && step->forcePowerupType == powerupId;
        PowerupManager* inventory = PowerupManager::Instance();
        // The count is checked first, so a use at zero takes nothing away.
        if (!free && inventory->GetPowerupCount(powerupId) > 0) inventory->RemovePowerup(powerupId);
    }
    // Runs after the removal, so using the last one turns the label from "1" to "+".
    UpdateCount();
    if (BaseBoard* logic = gameLogic.get()) {
        // The tiles the power-up marked and did not break (the heroine and the prince, a
        // blocker with hits left) are let go, or no chain could take them again.
        // No chain is being drawn: the action began by leaving selection mode.
        if (Board* b = logic->board.get())
            for (int r = 0; r < b->Rows(); ++r)
                for (int c = 0; c < b->Cols(); ++c)
                    if (BaseTile* t = b->TileAt(r, c); t && t->Selected() && !t->isBeingDestroyed && !t->IsDestroyPending())
                        t->Selected(false);
        logic->OnPowerupFinished();
        logic->UsePowerup(powerupId);
    }
    UIInputManager::EnableScreenRotation(true);
}

std::string UIPowerup::AmountText(int value) { return value == 0 ? "+" : std::to_string(value); }

void UIPowerup::SetAmount(int value) {
    if (GameObject* label = Child("PowerupCount"))
        if (auto* text = label->GetComponent<TextMesh>()) text->text = AmountText(value);
}

void UIPowerup::UpdateCount() { SetAmount(PowerupManager::Instance()->GetPowerupCount(powerupId)); }

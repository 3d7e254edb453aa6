// The context menu of the picked power-up: opened beside its button when the level offers
// other selectable power-ups, a tap on an entry swaps it into the slot, any other tap away
// from the board closes it.
#include "app/input/UIInputEvent.h"
#include "app/input/UIInputManager.h"
#include "board/level/LevelData.h"
#include "board/look/BoardVisuals.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "play/ConnectGame.h"
#include "play/PowerupContextMenu.h"
#include "play/PowerupManager.h"
#include "play/UIPowerup.h"
#include "play/UIPowerupManager.h"

// Walks up from the button's parent, so an entry at any depth below the menu's root counts, while
// the slot's own button, a sibling of the menu, does not. With no menu open the answer is false.
bool ConnectGame::isContextMenuPowerup(UIPowerup* p) const {
    GameObject* menu = powerupContextMenuRoot.get();
    if (!menu || !p) return false;
    for (Transform* t = p->transform()->parent(); t; t = t->parent())
        if (t == menu->transform()) return true;
    return false;
}

// Both the button's own type and a different one must be selectable: with Sword and Arrows on
// offer, Sword has a menu; with Sword alone, or for a Teddy button, there is none.
bool ConnectGame::hasContextMenu(UIPowerup* p) const {
    if (!p) return false;
    bool same = false, other = false;
    for (const Powerup* record : PowerupManager::Instance()->GetSelectablePowerups()) {
        if (!record) continue;
        if (record->Type == p->powerupId) same = true;
        else other = true;
    }
    return same && other;
}

void ConnectGame::ShowPowerupContextMenu(UIPowerup* p) {
    if (!p) return;
    ClosePowerupContextMenu(true);
    menuTouchedPuwerup = touchedPowerup;
    Transform* slot = p->transform()->parent();
    // The menu becomes a child of the slot, beside the button. SwitchPowerup depends on this: it
    // takes the menu's parent as the slot and looks for the old button among the slot's children.
    GameObject* menu = Instantiate(PowerupContextMenu::kTemplate, slot);
    if (!menu) return;
    menu->transform()->localPosition = Vector3(0, 0, -25);
    menu->transform()->localScale = Vector3(1, 1, 1);
    menu->transform()->localEulerAngles = Vector3(0, 0, 0);
    powerupContextMenuRoot = Ref<GameObject>(menu);
    // True keeps the texts of WishMagicTile and ButterflyTile at the common place instead of their
    // special one.
    ShowPowerupText(p, true);
    if (auto* m = menu->GetComponent<PowerupContextMenu>()) {
        m->scaling = 0.55f;
        m->Populate(p->powerupId);
        ShowPowerupDimming(slot ? slot->gameObject() : p->gameObject());
    }
    const TutorialStepData* step = tutorialActive && levelData ? levelData->CurrentTutorialData() : nullptr;
    if (step && step->forceChangePowerUp) {
        SetTutorialVisuals(false);
        UpdateTutorialStep();
    }
}

void ConnectGame::UpdatePowerUpContextMenu() {
    UIInputEvent* click = UIInputManager::GetClickEvent();
    if (!click) return;
    const TutorialStepData* step = tutorialActive && levelData ? levelData->CurrentTutorialData() : nullptr;
    UIPowerup* button = GetTouchedObject<UIPowerup>(click);
    if (button && isContextMenuPowerup(button)) {
        // In a tutorial an entry answers only on a forceChangePowerUp1 step and only for the
        // forced type; a tap on another entry is swallowed and the menu stays.
        if (tutorialActive && !(step && step->forceChangePowerUp1 && step->forcePowerupType == button->powerupId)) return;
        SwitchPowerup(button);
        if (step && step->forceChangePowerUp1) {
            SetTutorialVisuals(false);
            UpdateTutorialStep();
        }
        return;
    }
    if (tutorialActive && !(button && step && step->forceChangePowerUp2)) return;
    // A tap on the board leaves both the menu and the selection alone, so the armed power-up is
    // not dropped by it.
    if (!button && ClickOnBoard(click)) return;
    ClosePowerupContextMenu(false);
    if (UIPowerup* p = currentPowerup.get()) {
        p->ActivateIcon(false);
        ClosePowerUpText(p->gameObject());
    }
    currentPowerup.reset();
    if (step && step->forceChangePowerUp2) {
        SetTutorialVisuals(false);
        UpdateTutorialStep();
    }
}

void ConnectGame::SwitchPowerup(UIPowerup* newOne) {
    if (!newOne || newOne->IsInputDisabled()) return;
    GameObject* menu = powerupContextMenuRoot.get();
    Transform* slot = menu ? menu->transform()->parent() : nullptr;
    if (!slot) return;
    touchedPowerup.reset();
    bIsUsingPowerup = false;
    UIPowerup* old = nullptr;
    for (Transform* child : slot->children()) {
        // The menu hangs in the same slot and must not be taken for the button it belongs to.
        if (child == menu->transform()) continue;
        if (UIPowerup* u = child->gameObject()->GetComponent<UIPowerup>()) {
            old = u;
            break;
        }
    }
    if (!old || old->IsInputDisabled()) return;
    old->ActivateIcon(false);
    // Taken now because the entry is destroyed below, while the old button still needs its place
    // and scale and the new one its type.
    const Vector3 scale = newOne->transform()->localScale;
    const Vector3 at = newOne->transform()->position();
    const Powerup::Types type = newOne->powerupId;
    PowerupManager* inventory = PowerupManager::Instance();
    const std::string path = inventory->GetPowerupPrefab(PowerupManager::GetPowerupType(type));

    BoardVisuals* v = boardVisuals.get();
    UIPowerupManager* current = CurrentPowerupBar();
    UIPowerupManager* other = v ? (current == v->powerupMenuLandscape.get() ? v->powerupMenuPortrait.get()
                                                                            : v->powerupMenuLandscape.get())
                                : nullptr;
    if (current) current->ForceUiPowerUp(nullptr, 2);
    // The bar of the other orientation gets the same power-up, so turning the screen keeps the
    // choice.
    if (other) other->SetUiPowerUp(path, 2);
    UIPowerup* fresh = current ? current->SetUiPowerUp(path, 2) : nullptr;
    // The old button stays for the menu: only the new slot button took its place.
    if (!fresh) {
        if (current) current->ForceUiPowerUp(old, 2);
        return;
    }

    newOne->transform()->SetParent(nullptr, true);
    Destroy(newOne->gameObject());
    old->transform()->SetParent(menu->transform(), true);
    old->transform()->SetPosition(at);
    // Set after the change of parent, since the local scale is relative to the menu from then on.
    old->transform()->localScale = scale;
    for (const char* hidden : {"Circle", "PowerupCount"})
        if (Transform* c = old->transform()->Find(hidden)) c->gameObject()->SetActive(false);

    for (const char* shown : {"Circle", "PowerupCount"})
        if (Transform* c = fresh->transform()->Find(shown)) c->gameObject()->SetActive(true);
    fresh->UpdateCount();
    currentPowerup.reset();
    // With none owned the new button fills the slot but is not armed, and nothing is selected.
    if (inventory->GetPowerupCount(type) > 0) {
        fresh->ActivateIcon(true);
        ActivatePowerup(fresh);
    }
    fresh->SwitchIcon();
    old->SwitchIcon();
    menuTouchedPuwerup = Ref<UIPowerup>(fresh);
    ShowPowerupText(fresh, true);
}

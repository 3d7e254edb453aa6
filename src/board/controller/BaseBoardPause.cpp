// The board controller's pause button and back key, the closing of the power-up text panel
// and context menu, and the re-layout after a change of screen size or orientation.
#include "app/input/UIInputEvent.h"
#include "app/input/UIInputManager.h"
#include "board/controller/BaseBoard.h"
#include "board/level/LevelData.h"
#include "board/look/BoardVisuals.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "play/PowerupContextMenu.h"
#include "play/UIPowerup.h"
#include "play/UIPowerupManager.h"
#include "ui/buttons/UIButton.h"
#include "ui/menus/InGameMenu.h"

namespace {
// Both layouts' pause buttons are matched by name, and the object must also carry a UIButton.
// Callers rely on that and use the component without testing it again.
bool IsPauseObject(const GameObject* go) {
    return go && (go->name == "UI_PauseLandscape" || go->name == "UI_PausePortrait") && go->GetComponent<UIButton>();
}
}  // namespace

// Returns true in the frame in which a pause is asked for, by a click on the button or by the back
// key; it doesn't open the menu itself. With a menu, a context menu or a selected power-up present
// it returns at once, so the back key does nothing here either.
bool BaseBoard::InGameMenuPressed() {
    if (menu_active || powerupContextMenuRoot || currentPowerup) return false;

    if (UIInputEvent* down = UIInputManager::GetDownEvent()) {
        GameObject* hit = HitObject(down);
        if (IsPauseObject(hit)) {
            UIInputManager::ConsumeEvent(down);
            // Kept after the press so that a later drag or release can take the pressed look off,
            // even when the pointer is no longer over the button.
            pauseButton = Ref<UIButton>(hit->GetComponent<UIButton>());
            pauseButton->OnDown();
        }
    }
    if (UIInputEvent* drag = UIInputManager::GetDragEvent()) {
        // Off the button the pressed look goes; back on it a release still clicks.
        if (!IsPauseObject(HitObject(drag)) && pauseButton) pauseButton->OnCancel();
    }
    // Runs before the click test. Clearing pauseButton here loses no click of the same frame,
    // because the click finds its button by its own hit.
    if (UIInputManager::GetUpEvent() && pauseButton) {
        pauseButton->OnCancel();
        pauseButton.reset();
    }
    if (UIInputEvent* click = UIInputManager::GetClickEvent()) {
        GameObject* hit = HitObject(click);
        if (IsPauseObject(hit)) {
            hit->GetComponent<UIButton>()->OnCancel();
            UIInputManager::ConsumeEvent(click);
            pauseButton.reset();
            return true;
        }
    }
    return Input::GetKeyDown(KeyCode::Escape);
}

// Stops the timer and raises menu_active, and the callback handed to the menu undoes both. The
// callback holds a Ref rather than a bare pointer and does nothing when the board is gone by then.
void BaseBoard::OpenInGameMenu() {
    timerPaused = true;
    menu_active = true;
    Ref<BaseBoard> self(this);
    InGameMenu::ShowInGameMenu(0, [self] {
        BaseBoard* b = self.get();
        if (!b) return;
        // The power-up state shown before the pause comes back.
        if (UIPowerup* p = b->currentPowerup.get()) {
            p->ActivateIcon(true);
            p->Activate(b);
            if (b->hasContextMenu(p)) {
                b->ShowPowerupContextMenu(p);
            } else {
                Transform* parent = p->transform()->parent();
                b->ShowPowerupDimming(parent ? parent->gameObject() : p->gameObject());
                b->ShowPowerupText(p, false);
            }
        }
        // Lowered before the tutorial is looked at: while menu_active is set, UpdateTutorialStep
        // doesn't advance and only notes check_tutorial.
        b->menu_active = false;
        b->CheckTutorial();
        b->check_tutorial = false;
        b->timerPaused = false;
    });
}

// Expects p two levels below the object that holds Title and Description. With a null p, or with
// no grandparent, no text is hidden, but the dimming still goes and screen rotation is still set
// from bIsUsingPowerup.
void BaseBoard::ClosePowerUpText(GameObject* p) {
    if (p) {
        Transform* parent = p->transform()->parent();
        Transform* grand = parent ? parent->parent() : nullptr;
        if (grand) {
            for (const char* name : {"Title", "Description"})
                if (Transform* t = grand->Find(name)) t->gameObject()->SetActive(false);
        }
    }
    HidePowerupDimming();
    UIInputManager::EnableScreenRotation(!bIsUsingPowerup);
}

// With immediate set, the menu goes at once and can't refuse, as the re-layout needs. Otherwise
// PrepareToHide may turn the close down, and the menu's Ref stays set.
void BaseBoard::ClosePowerupContextMenu(bool immediate) {
    GameObject* menu = powerupContextMenuRoot.get();
    if (!menu) return;
    touchedPowerup = menuTouchedPuwerup;
    // A busy menu (its entries still flying in, or its hide under way) refuses and stays.
    PowerupContextMenu* m = immediate ? nullptr : menu->GetComponent<PowerupContextMenu>();
    if (m && !m->PrepareToHide()) return;
    if (immediate) {
        Destroy(menu);
        if (UIPowerup* t = touchedPowerup.get()) t->ActivateIcon(false);
    } else {
        Destroy(menu, 1);
    }
    ClosePowerUpText(menu);
    // Emptied before the tutorial part below, because SetTutorialVisuals(false) leaves the mask
    // alone for as long as this Ref is set.
    powerupContextMenuRoot.reset();
    menuTouchedPuwerup.reset();

    const TutorialStepData* step = tutorialActive && levelData ? levelData->CurrentTutorialData() : nullptr;
    if (step && step->forceChangePowerUp) {
        // An immediate close shows the same step again, while an ordinary one counts as the player
        // having done the step: its visuals go and the next step comes.
        if (immediate) {
            SetTutorialVisuals(true);
        } else {
            SetTutorialVisuals(false);
            UpdateTutorialStep();
        }
    }
}

void BaseBoard::OnScreenSizeChanged(int w, int h) {
    if (BoardVisuals* v = boardVisuals.get()) v->ScaleToScreen(false);
}

void BaseBoard::OnScreenSizeChanged2nd(int w, int h) {
    // Both flags are read before the rebuild, which destroys the pointer and makes a new one; the
    // last line needs to know how the old one stood.
    bool pointer = HasTutorialPointer();
    bool pointerWasFrozen = pointer && IsTutorialPointerFrozen();
    if (pointer || tutorialText) {
        // Rebuilt for the new layout without the overlay fading out and in.
        FreezeTutorialMask(true);
        SetTutorialVisuals(false);
        SetTutorialVisuals(true);
        FreezeTutorialMask(false);
    }

    BoardVisuals* v = boardVisuals.get();
    // A width of 1920 and a height of 1080 pick the landscape bar; a square screen picks the
    // portrait one.
    UIPowerupManager* bar = v ? (h < w ? v->powerupMenuLandscape.get() : v->powerupMenuPortrait.get()) : nullptr;
    if (bar) bar->UpdatePowerupCount();

    if (UIPowerup* old = currentPowerup.get()) {
        // The type is read and the old text closed while the old button is still at hand, since
        // currentPowerup is about to point into the other bar.
        Powerup::Types type = old->powerupId;
        old->ActivateIcon(false);
        ClosePowerUpText(old->gameObject());
        // The same power-up on the other bar; none when that bar lacks it.
        currentPowerup = Ref<UIPowerup>(bar ? bar->GetUiPowerUp(type) : nullptr);
        // With the in-game menu open the button isn't activated here. The callback in
        // OpenInGameMenu does it for currentPowerup when the menu closes.
        if (UIPowerup* now = currentPowerup.get(); now && !menu_active) {
            now->Activate(this);
            if (!powerupContextMenuRoot) {
                Transform* parent = now->transform()->parent();
                ShowPowerupDimming(parent ? parent->gameObject() : now->gameObject());
                ShowPowerupText(now, false);
            }
        }
    }

    if (powerupContextMenuRoot) {
        ClosePowerupContextMenu(true);
        // Has to follow the close, which overwrites touchedPowerup with the button the old menu
        // was opened from.
        touchedPowerup = Ref<UIPowerup>(bar ? bar->GetUiPowerUp(2) : nullptr);
        ShowPowerupContextMenu(touchedPowerup.get());
    }

    // The rebuild may have frozen the new pointer over a button. When the old one wasn't frozen
    // and a power-up is still selected, it is restarted.
    if (pointer && !pointerWasFrozen && currentPowerup) RestartTutorialPointer();
}

/*
 * Runs a power-up button that is either chosen (Down) or not (Up) and may be unavailable. A press
 * first gives a passing look: OnDown grows the icon and lights the glow, and OnCancel or OnPressed
 * takes that back through Release. The lasting look changes only in SetState, which outside code
 * calls. SetObjects looks up the parts by name before they are used, and the available flag
 * decides which of these paths are open.
 */
#include "ui/buttons/MousePowerUpDualStateButton.h"
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/text/Locale.h"
#include "board/look/ShineMask.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/UIManager.h"

void MousePowerUpDualStateButton::Awake() {
    UIDualStateButton::Awake();
    SetObjects();
    // Comes after SetObjects, because without an icon the call does nothing.
    SetEffectAmount(kEffectNotChosen);
}

void MousePowerUpDualStateButton::SetObjects() {
    GameObject* self = gameObject();
    if (!animator) animator = self->GetComponentInChildren<Animator>(true);
    if (!icon)
        if (GameObject* m = self->FindChild("MouseIcon")) icon = m;
    if (!fond)
        if (GameObject* f = self->FindChild("MouseIcon/PowerFond")) fond = f->GetComponent<SpriteRenderer>();
    // Without a visible, animated mouse icon the plain one is used. If there is no separate gray
    // icon, gray_icon and icon then refer to the same object.
    if (!icon || !icon->activeSelf() || !animator) {
        icon = self->FindChild("PowerupIcon");
        GameObject* gray = self->FindChild("GrayIcon");
        gray_icon = gray ? gray : icon.get();
    } else {
        // An animated mouse icon: the plain icon stands for the unavailable look.
        gray_icon = self->FindChild("PowerupIcon");
    }
}

void MousePowerUpDualStateButton::SetAvailable(bool isAvailable, bool isLocked) {
    SetObjects();
    available = isAvailable;
    locked = isLocked;
    const Color tint = available ? Color(1, 1, 1, 1) : Color(0.25f, 0.25f, 0.25f, 1);
    if (available) {
        // Gray goes off before the icon goes on. Where both are the same object, the reverse order
        // would leave it hidden.
        if (gray_icon) gray_icon->SetActive(false);
        if (background) background->SetActive(true);
        if (icon) icon->SetActive(true);
    } else {
        if (gray_icon) gray_icon->SetActive(true);
        if (background) background->SetActive(false);
        if (icon) icon->SetActive(false);
    }
    // Inactive children are tinted too, so they have the right colour when they are shown later.
    if (icon)
        for (SpriteRenderer* sr : icon->GetComponentsInChildren<SpriteRenderer>(true)) sr->color = tint;
    // Speed 0 freezes the animation at its current frame.
    if (animator) animator->speed = available ? 1.0f : 0.0f;
}

// The object's name has to be spelled just like this; a corrected spelling would find nothing.
GameObject* MousePowerUpDualStateButton::Glow() const { return gameObject()->FindChild("PoweupGlow"); }

void MousePowerUpDualStateButton::SetEffectAmount(float value) {
    if (!icon) return;
    SpriteRenderer* sr = icon->GetComponent<SpriteRenderer>();
    if (!sr) return;
    if (!sr->sharedMaterial) sr->sharedMaterial = Material::Create("powerup_icon");
    sr->material()->SetFloat("_EffectAmount", value);
}

// Adds to the scale instead of setting it, so each +0.1 needs its -0.1: 1.0 goes to 1.1 and back.
// An unmatched call would leave the icon at the wrong size for good.
void MousePowerUpDualStateButton::GrowIcon(float by) {
    if (!icon) return;
    Vector3& s = icon->transform()->localScale;
    s = {s.x + by, s.y + by, s.z};
}

void MousePowerUpDualStateButton::SetShine(GameObject* glow, bool on) {
    ShineMask* shine = glow ? glow->GetComponent<ShineMask>() : nullptr;
    if (!shine) return;
    if (on)
        shine->StartShine();
    else
        shine->StopShine();
}

void MousePowerUpDualStateButton::SetState(State newState) {
    if (!available) return;
    SetObjects();
    // Besides saving work, this keeps the icon from growing or shrinking twice for one change.
    if (newState == state) return;
    GameObject* glow = Glow();
    GameObject* circle = gameObject()->FindChild("Circle");
    Animator* anim = animator.get();
    if (newState == State::Up) {
        GrowIcon(-0.1f);
        SetShine(glow, false);
        if (glow) glow->SetActive(false);
        SetEffectAmount(kEffectNotChosen);
        if (circle) circle->SetActive(false);
        if (anim) {
            anim->SetBool("Start_Power_Up", false);
            anim->SetBool("End_Power_Up", true);
        }
    } else if (newState == State::Down) {
        GrowIcon(0.1f);
        // The glow is switched on before its shine starts, and on the way back the shine stops
        // before the glow goes off.
        if (glow) glow->SetActive(true);
        SetShine(glow, true);
        SetEffectAmount(0);
        if (circle) circle->SetActive(true);
        if (anim) {
            anim->SetBool("Start_Power_Up", true);
            anim->SetBool("End_Power_Up", false);
        }
    } else {
        return;
    }
    state = newState;
}

void MousePowerUpDualStateButton::OnDown() {
    if (!available) return;
    SetObjects();
    // A chosen button already has the grown look, and a second touch while held must not grow the
    // icon again.
    if (state != State::Up || down) return;
    down = true;
    GrowIcon(0.1f);
    GameObject* glow = Glow();
    if (glow) glow->SetActive(true);
    SetShine(glow, true);
}

// Exact reverse of OnDown, so it may run only while down is set; both callers check that first.
void MousePowerUpDualStateButton::Release() {
    down = false;
    GrowIcon(-0.1f);
    GameObject* glow = Glow();
    SetShine(glow, false);
    if (glow) glow->SetActive(false);
}

void MousePowerUpDualStateButton::OnCancel() {
    if (!available) return;
    SetObjects();
    if (state == State::Up && down) Release();
}

void MousePowerUpDualStateButton::OnPressed() {
    UIManager* ui = UIManager::Instance();
    if (available) {
        SetObjects();
        // Pressing a chosen button shows its description for 3 s. For one not chosen, the passing
        // look is undone before OnPress runs, so a listener that calls SetState starts from the
        // normal size.
        if (state == State::Down && ui) ui->ShowTimedMessage(desc, nullptr, "Numbers", 0, 3);
        else if (state == State::Up && down) Release();
        if (AudioManager* am = AudioManager::Instance()) am->PlaySfx(AudioManager::SoundList->button_sfx, false, 1);
        OnPress.Invoke();
        return;
    }
    // An unavailable button that can be bought still reports the press, but without the sound.
    if (buy) {
        OnPress.Invoke();
        return;
    }
    const char* key = locked ? "POWERUP_LOCKED" : "COMPANION_UNAVAILABLE";
    // Duration 0 keeps the message's own time.
    if (ui) ui->ShowTimedMessage(Locale::GetWrappedString(key, 24, false), nullptr, "Numbers", 0, 0);
}

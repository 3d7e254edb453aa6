/*
 * Adds a label to the press handling of the base button. Without an animator, a press whitens the
 * label and the release gives its colour back; both ways of ending a press share ReleasedLook, so
 * they restore the same things.
 */
#include "ui/buttons/UITextButton.h"
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

void UITextButton::Awake() {
    // A label set beforehand is kept; the child is looked up only when there is none.
    if (!buttonText)
        if (GameObject* t = gameObject()->FindChild("Text")) buttonText = t->GetComponent<TextMesh>();
    UIButton::Awake();
}

void UITextButton::OnDown() {
    if (pressing || down) return;   // the position recorded at creation stays
    down = true;
    if (Animator* a = OwnAnimator()) {
        SetAnimation(a, true);
        return;
    }
    if (!pinOnPress) Grow(0.1f);
    SetSpriteColor(downSprite, kPressedTint);
    if (TextMesh* t = buttonText.get()) {
        // Reached only on the first OnDown of a press; a repeat would save white as the old
        // colour.
        oldColor = t->color;
        t->color = Color::white();
    }
}

void UITextButton::ReleasedLook() {
    if (Animator* a = OwnAnimator()) {
        SetAnimation(a, false);
        return;
    }
    if (!pinOnPress) Grow(-0.1f);
    SetSpriteColor(upSprite, Color::white());
    if (TextMesh* t = buttonText.get()) t->color = oldColor;
}

void UITextButton::OnCancel() {
    if (pressing || !down) return;
    down = false;
    ReleasedLook();
}

void UITextButton::OnPressed() {
    if (pressing || !down) return;
    down = false;
    ReleasedLook();
    if (AudioManager::SoundList())
        if (AudioManager* am = AudioManager::Instance()) am->PlaySfx(AudioManager::SoundList->button_sfx, false, 1);
    RunPressAction();
}

void UITextButton::SetText(const std::string& text) {
    TextMesh* label = buttonText.get();
    if (!label) return;
    label->text = text;
    SpriteRenderer* sr = GetComponentInChildren<SpriteRenderer>();
    if (!sr) return;
    Vector2 tsize = label->WorldSize();
    Vector2 ssize = sr->WorldSize();
    if (tsize.x <= 0 || tsize.y <= 0) return;
    // The factor 1.2 leaves the margin. A label of 4 by 0.5 on a sprite of 3 by 1 gives min(0.625,
    // 1.67), so it shrinks to 0.625.
    float f = std::min(ssize.x / (1.2f * tsize.x), ssize.y / (1.2f * tsize.y));
    if (f < 1) label->transform()->localScale *= f;
}

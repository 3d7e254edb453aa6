/*
 * Shows a state on the icon by swapping its sprite or, where none is named, tinting its material.
 * Without an icon, SetState does nothing.
 */
#include "ui/buttons/UIDualStateButton.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

void UIDualStateButton::Awake() {
    UITextButton::Awake();
    if (GameObject* icon = gameObject()->FindChild("PowerupIcon")) iconSR = icon->GetComponent<SpriteRenderer>();
}

void UIDualStateButton::SetState(State state) {
    SpriteRenderer* icon = iconSR.get();
    if (!icon) return;
    auto tint = [icon](const Color& c) {
        // The tint goes to the material, while a press tints the renderer's colour, so releasing
        // the button does not wipe the state.
        if (!icon->sharedMaterial) icon->sharedMaterial = Material::Create("icon");
        icon->material()->SetColor(c);
    };
    if (state == State::Up) {
        if (!inactiveSprite.empty())
            icon->sprite = inactiveSprite;
        else
            tint({1, 1, 1, 1});
    } else if (state == State::Down) {
        if (!activeSprite.empty())
            icon->sprite = activeSprite;
        else
            tint({0.5f, 0.5f, 0.5f, 1});
    }
}

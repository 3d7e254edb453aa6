#pragma once
#include <memory>
#include <string>
#include "play/Powerup.h"
#include "play/UIPowerup.h"

class GameObject;

// The heads-up power-up bars ("BoardVisuals/PowerupMenuLandscape", "...Portrait"), the
// context menu ("Powerups/PowerupContextMenu") and a button look for every power-up type
// ("Powerups/" plus the button class).
namespace UIPowerupTemplates {
// The button look of a type around a power-up behaviour: the icon and its collider on the
// root, "Circle", "PoweupGlow" and "PowerupCount" children. The power-up kinds use it for
// their own templates.
GameObject* BuildButton(Powerup::Types type, std::unique_ptr<UIPowerup> behaviour);
template <class T>
GameObject* BuildButtonWith(Powerup::Types type) {
    return BuildButton(type, std::make_unique<T>());
}

// The sprite of a type's button icon.
std::string IconSprite(Powerup::Types type);

// Registers the bars, the context menu, the icon sprites and a plain button template for
// every type that has none yet.
void Register();
}  // namespace UIPowerupTemplates

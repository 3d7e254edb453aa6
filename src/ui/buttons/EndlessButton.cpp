/*
 * Swaps the picture and ignores the colour. A SpriteRenderer takes precedence over a UIImage; an
 * empty name changes nothing.
 */
#include "ui/buttons/EndlessButton.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"

void EndlessButton::SetSpriteColor(const std::string& sprite, const Color&) {
    if (sprite.empty()) return;
    if (SpriteRenderer* sr = GetComponentInChildren<SpriteRenderer>())
        sr->sprite = sprite;
    else if (UIImage* img = GetComponent<UIImage>())
        img->sprite = sprite;
}

/*
 * Swaps the sprite of the first renderer, or of an image if there is none; the colour is ignored,
 * so pressing never tints.
 */
#include "ui/buttons/SaleButton.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"

void SaleButton::SetSpriteColor(const std::string& sprite, const Color&) {
    if (sprite.empty()) return;
    if (SpriteRenderer* sr = GetComponentInChildren<SpriteRenderer>())
        sr->sprite = sprite;
    else if (UIImage* img = GetComponent<UIImage>())
        img->sprite = sprite;
}

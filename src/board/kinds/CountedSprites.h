#pragma once
#include <string>
#include <vector>
#include "engine/render/SpriteRenderer.h"

// Shows sprites[count - 1] on a renderer; nothing for a count outside the list.
inline void ShowCountedSprite(SpriteRenderer* sr, const std::vector<std::string>& sprites, int count) {
    if (sr && count > 0 && count <= static_cast<int>(sprites.size())) sr->sprite = sprites[static_cast<size_t>(count - 1)];
}

#pragma once
#include <string>
#include "engine/audio/AudioClip.h"

class NormalSlot;

// What the breakable slot kinds share when they break.
namespace SlotBreaking {
// An object from the template at the slot's world x and y, z -2 (nothing for an empty path).
void ShowEffect(const NormalSlot& slot, const std::string& effectTemplate);
// A plain slot takes the cell in the slot grid.
void ReplaceWithPlainSlot(const NormalSlot& slot);
void Play(const AudioClipPtr& clip);
}  // namespace SlotBreaking

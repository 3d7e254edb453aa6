/*
 * Plays out a soot slot's break: effect and sound first, a plain slot spawned into the cell, then
 * this object destroyed and the board told last.
 */
#include "board/objects/BreakableSlot.h"
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "board/controller/BaseBoard.h"
#include "board/objects/SlotBreaking.h"
#include "engine/GameObject.h"

void BreakableSlot::Break() {
    SlotBreaking::ShowEffect(*this, breakEffect);
    SlotBreaking::Play(AudioManager::SoundList->soot_slot_removed_sfx);
    SlotBreaking::ReplaceWithPlainSlot(*this);
    Destroy(gameObject());
    if (BaseBoard* bb = baseBoard.get()) bb->OnBoardObjectDestroyed(this);
}

/*
 * Plays a spreading slot's effect and sound; no slot is placed in the grid here.
 */
#include "board/objects/SpreadableSlot.h"
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "board/objects/SlotBreaking.h"

void SpreadableSlot::Spread() {
    SlotBreaking::ShowEffect(*this, spawnEffect);
    SlotBreaking::Play(AudioManager::SoundList->soot_slot_removed_sfx);
}

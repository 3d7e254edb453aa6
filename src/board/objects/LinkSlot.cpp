/*
 * Swaps a sew slot for a plain one with an effect, destroys it and tells the board, without a
 * sound.
 */
#include "board/objects/LinkSlot.h"
#include "board/controller/BaseBoard.h"
#include "board/objects/SlotBreaking.h"
#include "engine/GameObject.h"

void LinkSlot::Break() {
    SlotBreaking::ShowEffect(*this, breakEffect);
    SlotBreaking::ReplaceWithPlainSlot(*this);
    Destroy(gameObject());
    if (BaseBoard* bb = baseBoard.get()) bb->OnBoardObjectDestroyed(this);
}

/*
 * Collects a drop item on the bottom active row, with a sound, and otherwise leaves falling to
 * NormalTile.
 */
#include "board/kinds/GoalTile.h"
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "board/kinds/PortalTileIn.h"
#include "board/level/Board.h"

bool GoalTile::CheckForFall(bool heavy) {
    Board* b = board.get();
    if (isBeingDestroyed) return true;
    // With first active row 3 and 9 active rows this is row 11; a portal entrance there prevents
    // collection.
    if (b && GridPos.row == b->StartActiveRows() + b->ActiveRows() - 1 &&
        !dynamic_cast<PortalTileIn*>(b->Get(GridPos))) {
        // Collected once: the report counts it for its goal.
        isBeingDestroyed = true;
        if (AudioManager::HasInstance())
            if (AudioManager* a = AudioManager::Instance()) a->PlaySfx(AudioManager::SoundList->drop_tile_remove_sfx, false, 1);
        FinalDestruction();
        return true;
    }
    return NormalTile::CheckForFall(heavy);
}

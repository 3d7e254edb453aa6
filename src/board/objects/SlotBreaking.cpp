/*
 * Holds the effect, replacement and sound steps that slots call while breaking; each quietly does
 * nothing when its template, board or audio manager is missing.
 */
#include "board/objects/SlotBreaking.h"
#include "app/audio/AudioManager.h"
#include "board/controller/BaseBoard.h"
#include "board/objects/NormalSlot.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace SlotBreaking {

void ShowEffect(const NormalSlot& slot, const std::string& effectTemplate) {
    if (effectTemplate.empty() || !Templates::Exists(effectTemplate) || !slot.transform()) return;
    Vector3 p = slot.transform()->position();
    Instantiate(effectTemplate, Vector3(p.x, p.y, -2), Vector3(0, 0, 0));
}

// Reads the cell from the slot, so call it while the slot still exists; destroying the old object
// stays the caller's job.
void ReplaceWithPlainSlot(const NormalSlot& slot) {
    if (BaseBoard* bb = slot.baseBoard.get())
        bb->SpawnTileSlot<NormalSlot>(slot.GridPos.row, slot.GridPos.col, TileColors::None);
}

void Play(const AudioClipPtr& clip) {
    if (AudioManager* am = AudioManager::Instance()) am->PlaySfx(clip, false, 1);
}

}  // namespace SlotBreaking

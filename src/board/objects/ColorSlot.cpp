/*
 * Breaks a match slot with an effect, a puff and a sound, putting a plain slot in its cell at once
 * while the old object fades out.
 */
#include "board/objects/ColorSlot.h"
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "board/controller/BaseBoard.h"
#include "board/objects/SlotBreaking.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenService.h"

void ColorSlot::Awake() {
    NormalSlot::Awake();
    breakPuff.reset();
    if (Transform* t = transform())
        if (Transform* p = t->Find("puff")) breakPuff = Ref<ParticleSystem>(p->gameObject()->GetComponent<ParticleSystem>());
}

void ColorSlot::Break() {
    SlotBreaking::ShowEffect(*this, breakEffect);
    if (ParticleSystem* puff = breakPuff.get()) puff->Emit(12);
    TweenService::Alpha(gameObject(), 0, 1);
    SlotBreaking::Play(AudioManager::SoundList->match_slot_removed_sfx);
    SlotBreaking::ReplaceWithPlainSlot(*this);
    // The delay of 2 keeps the object alive for the alpha tween and the puff, which an immediate
    // destroy would cut off.
    Destroy(gameObject(), 2);
    if (BaseBoard* bb = baseBoard.get()) bb->OnBoardObjectDestroyed(this);
}

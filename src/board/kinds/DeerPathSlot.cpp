/*
 * Awake finds the two child sprites of a path slot, and SetSprite then picks the picture,
 * mirroring and turn for its cell and shows or hides the tree; without a path sprite it changes
 * nothing.
 */
#include "board/kinds/DeerPathSlot.h"
#include "board/level/LevelData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace {
SpriteRenderer* PathChildSprite(Transform* t, const char* name) {
    Transform* c = t ? t->Find(name) : nullptr;
    return c ? c->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
}
}  // namespace

void DeerPathSlot::Awake() {
    NormalSlot::Awake();
    pathSpriteRenderer = Ref<SpriteRenderer>(PathChildSprite(transform(), "path"));
    treeSpriteRenderer = Ref<SpriteRenderer>(PathChildSprite(transform(), "tree"));
}

void DeerPathSlot::SetSprite(uint32_t type, uint32_t flags) {
    SpriteRenderer* piece = pathSpriteRenderer.get();
    if (!piece) return;
    bool end = type != LevelData::DEER_PATH_CORNER && type != LevelData::DEER_PATH_NORMAL;
    piece->sprite = type == LevelData::DEER_PATH_CORNER ? cornerSprite : type == LevelData::DEER_PATH_NORMAL ? lineSprite : endSprite;
    piece->SetEnabled(true);
    if (SpriteRenderer* tree = treeSpriteRenderer.get()) tree->SetEnabled(end);

    float x = (flags & kFlipX) ? -1.0f : 1.0f;
    float y = (flags & kFlipY) ? -1.0f : 1.0f;
    Transform* t = piece->transform();
    // Cleared first, so a turn from an earlier call does not stay.
    t->localEulerAngles.z = 0;
    // A turn also swaps the y mirroring: kTurn alone gives 90 degrees and scale (1, -1), kTurn
    // with kFlipY gives 90 degrees and (1, 1).
    if (flags & kTurn) {
        t->localEulerAngles.z = 90;
        y = -y;
    }
    t->localScale = Vector3(x, y, 1);
}

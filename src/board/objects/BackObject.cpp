/*
 * Falls back to the object's own sprite renderer when none was set before Start.
 */
#include "board/objects/BackObject.h"
#include "engine/render/SpriteRenderer.h"

void BackObject::Start() {
    if (!mainSprite) mainSprite = Ref<SpriteRenderer>(OwnSprite());
}

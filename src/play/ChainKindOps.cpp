#include "play/ChainKindOps.h"
#include "board/kinds/LineDestroyEffect.h"
#include "board/objects/BaseTile.h"

LineDestroyEffect* ChainKindOps::AttachedDestroyer(const BaseTile* t) {
    return t ? dynamic_cast<LineDestroyEffect*>(t->attachedEffect.get()) : nullptr;
}

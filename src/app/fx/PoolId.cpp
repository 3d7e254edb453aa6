/*
 * Maps a pool id to the text that ObjectPoolManager appends to "ObjectPool_" when it names a new
 * root.
 */
#include "app/fx/PoolId.h"

std::string PoolIdName(PoolId id) {
    switch (id) {
        case PoolId::FloatingText: return "FloatingText";
        case PoolId::ButterflyTrail: return "ButterflyTrail";
        case PoolId::NormalTileExplosion: return "NormalTileExplosion";
        case PoolId::LineDestroyer: return "LineDestroyer";
        case PoolId::SelectionSegment: return "SelectionSegment";
        case PoolId::ColorBombArrow: return "ColorBombArrow";
        case PoolId::LineDestroyerEffect: return "LineDestroyerEffect";
        case PoolId::BigFloatingText: return "BigFloatingText";
        case PoolId::TemporarySubstitutionEffect: return "TemporarySubstitutionEffect";
        case PoolId::Butterfly: return "Butterfly";
    }
    // Reached when no case matches, so a cast value such as 12 gives "12". A new id needs its own
    // case to get a name.
    return std::to_string(static_cast<int32_t>(id));
}

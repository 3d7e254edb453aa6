#pragma once
#include <string>
#include "app/fx/PoolId.h"
#include "engine/Math.h"

class BaseBoard;
class GameObject;
class Transform;

// The pools the board's effects and special tiles draw from. A board scene that names no
// template for one of them still gets it, made on first use from the effect's own template
// (under the board's tile container where the effect moves in board space).
namespace EffectPools {
constexpr const char* kLineDestroyerTrail = "Effects/LineDestroyerTrail";
constexpr const char* kColorBombArrow = "Effects/ColorBombArrow";
constexpr const char* kColorBombPuff = "Effects/ColorBombPuff";
constexpr const char* kBlockerLayerBreak = "Effects/BlockerLayerBreak";
constexpr const char* kCoachAppear = "Effects/CoachAppear";
constexpr const char* kButterfly = "Effects/Butterfly";
constexpr const char* kTemporarySubstitution = "BoardObjects/TemporarySubstitutionEffect";

// A copy from the pool at a world position and rotation (a new copy when the pool is empty);
// none when the pool is missing and cannot be made.
GameObject* Spawn(PoolId id, const Vector3& position, const Vector3& rotation, BaseBoard* board);
// Gives a copy back to its pool; a copy that came from no pool is destroyed.
void Return(PoolId id, GameObject* obj);
// Whether the copy is one of the pool's.
bool IsPooled(PoolId id, const GameObject* obj);
// An object made from a template at a world position, destroyed after life seconds; none
// (quietly) for an empty or unknown path.
GameObject* SpawnTimed(const std::string& path, const Vector3& position, float life);
}  // namespace EffectPools

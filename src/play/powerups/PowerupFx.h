#pragma once
#include <string>
#include <vector>
#include "app/audio/AudioManager.h"
#include "engine/Math.h"
#include "engine/Object.h"

class BaseBoard;
class BaseTile;
class ConnectGame;
class GameObject;

// What the power-up kinds share: their art made from templates, sounds, and the hit every
// striking power-up deals to a tile.
#include "board/level/BoardObjectKind.h"

namespace PowerupFx {
// A copy of the template at a world point; none for an empty or missing template.
GameObject* Spawn(const std::string& templatePath, const Vector3& position);
void Kill(GameObject* go);
// Plays the first particle system on the object or among its children; nothing without one.
void PlayFirstParticles(GameObject* go);
void PlaySfx(const AudioClipPtr& clip, bool force = false);
// One clip of a list; nothing for an empty list or an index outside it.
void PlaySfx(const std::vector<AudioClipPtr>& clips, int index, bool force = false);
Vector3 Pos(const BaseTile* t);
// The tile is of exactly this kind (not one derived from it).
bool Exactly(const BaseTile* t, BoardObjectKind k);
// A plain coloured tile that can be destroyed and carries no effect.
bool PlainTile(const BaseTile* t);

// How a striking power-up deals with the kinds that do not simply break.
struct HitRules {
    bool unmark = false;            // the mouse unmarks the tiles it acts on
    bool breakMirrors = false;      // a mirror is broken (with its reflection) instead of fired
};
// One hit on a tile: a pumpkin swells to its maximum, a coach loses a connection, a mirror
// fires (or breaks), layered blockers and webs come down to their last layer, then a tile that
// can be destroyed (or a spider) is broken.
void Hit(BaseBoard* board, BaseTile* t, HitRules rules);

// The level controller of the scene ("Board").
ConnectGame* Controller();
}  // namespace PowerupFx

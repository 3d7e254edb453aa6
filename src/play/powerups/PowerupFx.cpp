/*
 * Gives the power-ups their common helpers for props, sounds, tile tests and strikes. None keeps
 * state, and a missing object, template or clip makes a call do nothing or return an empty result,
 * so routines can pass on whatever a wait has left them. Hit is the one that changes tiles: it
 * settles special kinds first and passes the rest to BreakTile.
 */
#include "play/powerups/PowerupFx.h"
#include "board/controller/BaseBoard.h"
#include "board/kinds/BlockerBreakTile.h"
#include "board/kinds/Coach.h"
#include "board/kinds/PumpkinTile.h"
#include "board/kinds/ReflectiveTile.h"
#include "board/kinds/SpiderTile.h"
#include "board/kinds/TrappedTile.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "play/ConnectGame.h"

namespace PowerupFx {

GameObject* Spawn(const std::string& templatePath, const Vector3& position) {
    if (templatePath.empty() || !Templates::Exists(templatePath)) return nullptr;
    return Instantiate(templatePath, position, Vector3(0, 0, 0));
}

void Kill(GameObject* go) {
    if (go) Destroy(go);
}

void PlayFirstParticles(GameObject* go) {
    if (!go) return;
    if (auto* ps = go->GetComponentInChildren<ParticleSystem>(true)) ps->Play();
}

void PlaySfx(const AudioClipPtr& clip, bool force) {
    if (clip && AudioManager::HasInstance())
        if (AudioManager* a = AudioManager::Instance()) a->PlaySfx(clip, force, 1);
}

void PlaySfx(const std::vector<AudioClipPtr>& clips, int index, bool force) {
    // The range is checked before the cast, as a negative index would become a huge unsigned one.
    if (index >= 0 && index < static_cast<int>(clips.size())) PlaySfx(clips[static_cast<size_t>(index)], force);
}

Vector3 Pos(const BaseTile* t) { return t ? t->transform()->position() : Vector3(0, 0, 0); }

bool Exactly(const BaseTile* t, BoardObjectKind k) { return t && t->Kind() == k; }

bool PlainTile(const BaseTile* t) {
    return t && t->canBeDestroyed && !t->attachedEffect && t->TileColor() != TileColors::None &&
           Exactly(t, BoardObjectKind::NormalTile);
}

void Hit(BaseBoard* board, BaseTile* t, HitRules rules) {
    if (!board || !t || t->IsDestroyPending()) return;
    if (auto* p = dynamic_cast<PumpkinTile*>(t)) {
        p->Puff();
        if (rules.unmark) p->Selected(false);
        return;
    }
    if (auto* c = dynamic_cast<Coach*>(t)) {
        c->SubstractConnections(1);
        if (rules.unmark) c->Selected(false);
        return;
    }
    auto* mirror = dynamic_cast<ReflectiveTile*>(t);
    if (mirror && !rules.breakMirrors) {
        mirror->Reflect(TileColors::Blue);
        return;
    }
    if (auto* b = dynamic_cast<BlockerBreakTile*>(t)) {
        // There is no return here: a blocker with 3 hit points drops to 1 and goes on to the
        // BreakTile test below, so one strike reaches its last layer. The web count works the same
        // way.
        b->hitPoints = 1;
        if (rules.unmark) b->Selected(false);
    }
    if (auto* tr = dynamic_cast<TrappedTile*>(t)) {
        tr->trapCount = 1;
        if (rules.unmark) tr->Selected(false);
    }
    // A spider is broken even when canBeDestroyed is false. A mirror gets this far only with
    // breakMirrors, which the last argument passes on.
    const bool spider = dynamic_cast<SpiderTile*>(t) != nullptr;
    if (t->canBeDestroyed || spider || (mirror && rules.breakMirrors))
        board->BreakTile(t, false, false, false, true, false, mirror != nullptr && rules.breakMirrors);
}

ConnectGame* Controller() {
    GameObject* go = GameObject::Find("Board");
    return go ? go->GetComponent<ConnectGame>() : nullptr;
}

}  // namespace PowerupFx

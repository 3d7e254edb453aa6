/*
 * Registers, under string keys, small functions that each build one game object: the egg tile,
 * board effects and one-shot particle puffs. RegisterKindTemplates is the entry point and forwards
 * to RegisterTemplates in the unnamed namespace. The lambdas capture nothing, so they depend on no
 * state of the registering call. The puffs share Burst, and the explicit sorting orders run from
 * 19 for sweep sparks to 25 for bursts, so a change to one has to be weighed against the others.
 */
#include "board/kinds/KindTemplates.h"
#include <string>
#include "board/kinds/EggTile.h"
#include "board/objects/TileFlags.h"
#include "board/objects/effects/EffectPools.h"
#include "board/objects/effects/TemporarySubstitutionEffect.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {

struct ArrowLook {
    const char* name;
    Color color;
};
const ArrowLook kArrows[] = {{"Orange", Color::FromBytes(255, 150, 30)}, {"Red", Color::FromBytes(235, 50, 70)},
                             {"Purple", Color::FromBytes(165, 85, 225)}, {"Green", Color::FromBytes(70, 200, 90)},
                             {"Blue", Color::FromBytes(50, 140, 240)}};

ParticleSystem* Burst(GameObject* go, Color color, int count, float speed) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->startColor = color;
    ps->emissionRate = 0;
    ps->loop = false;
    ps->startSpeed = speed;
    ps->startSize = 0.3f;
    ps->startLifetime = 0.6f;
    ps->sortingOrder = 25;
    ps->Emit(count);
    return ps;
}

void RegisterTemplates() {
    Templates::Register("BoardObjects/EggTile", [] {
        GameObject* go = GameObject::Create("EggTile");
        go->AddComponent<SpriteRenderer>("Board/Egg");
        go->AddComponent<BoxCollider2D>()->size = Vector2(1.5f, 1.5f);
        auto* egg = go->AddComponent<EggTile>();
        // The egg itself has no colour; the colour of what hatches is kept apart in spawnColor.
        egg->SetTileColor(TileColors::None);
        ApplyTileFlags(*egg, EggTile::kKind);
        egg->fadeAwayTime = 0.3f;
        egg->hatchTime = 0.5f;
        return go;
    });
    Templates::Register(EffectPools::kTemporarySubstitution, [] {
        GameObject* go = GameObject::Create("TemporarySubstitutionEffect");
        go->AddComponent<TemporarySubstitutionEffect>();
        // The picture sits on a child, so the ring's offset does not shift the root that carries
        // the effect.
        GameObject* ring = GameObject::Create("ring", go->transform());
        ring->transform()->localPosition = Vector3(0, 0, -0.5f);
        ring->AddComponent<SpriteRenderer>("Board/Substitution");
        return go;
    });
    Templates::Register(EffectPools::kLineDestroyerTrail, [] {
        GameObject* go = GameObject::Create("LineDestroyerTrail");
        go->AddComponent<SpriteRenderer>("Board/SweepHead")->sortingOrder = 20;
        GameObject* sparks = GameObject::Create("Sparks", go->transform());
        auto* ps = sparks->AddComponent<ParticleSystem>();
        ps->startColor = Color(1, 0.9f, 0.5f, 1);
        // 60 sparks a second living 0.35 s leave about 21 alive at once; world space keeps them
        // where they were emitted while the head moves on, and order 19 puts them under the head's
        // 20.
        ps->emissionRate = 60;
        ps->startSpeed = 0.6f;
        ps->startSize = 0.25f;
        ps->startLifetime = 0.35f;
        ps->simulationSpace = ParticleSystem::SimulationSpace::World;
        ps->sortingOrder = 19;
        return go;
    });
    Templates::Register(EffectPools::kColorBombArrow, [] {
        GameObject* go = GameObject::Create("ColorBombArrow");
        go->AddComponent<SpriteRenderer>("Board/BombArrowOrange")->sortingOrder = 22;
        GameObject* sub = GameObject::Create("SubEmitter", go->transform());
        auto* ps = sub->AddComponent<ParticleSystem>();
        // About 16 particles are alive at once, 40 a second for 0.4 s, drawn just beneath the
        // arrow's order 22.
        ps->emissionRate = 40;
        ps->startSpeed = 0.3f;
        ps->startSize = 0.2f;
        ps->startLifetime = 0.4f;
        ps->simulationSpace = ParticleSystem::SimulationSpace::World;
        ps->sortingOrder = 21;
        return go;
    });
    Templates::Register(EffectPools::kColorBombPuff, [] {
        GameObject* go = GameObject::Create("ColorBombPuff");
        Burst(go, Color(1, 1, 1, 0.9f), 30, 3.5f);
        return go;
    });
    Templates::Register(EffectPools::kBlockerLayerBreak, [] {
        GameObject* go = GameObject::Create("BlockerLayerBreak");
        Burst(go, Color::FromBytes(170, 170, 180), 14, 2.5f);
        return go;
    });
    Templates::Register(EffectPools::kCoachAppear, [] {
        GameObject* go = GameObject::Create("CoachAppear");
        Burst(go, Color::FromBytes(255, 220, 120), 24, 3);
        return go;
    });
    // The pumpkin's puff as it leaves, the meeting of the prince and the heroine, a paw
    // settling and a paw destroyed.
    Templates::Register("Effects/PumpkinPuff", [] {
        GameObject* go = GameObject::Create("PumpkinPuff");
        Burst(go, Color::FromBytes(255, 150, 40), 36, 4);
        return go;
    });
    // The keys of these puffs are plain strings rather than EffectPools constants, so a rename
    // must also reach whoever asks for the template by name.
    Templates::Register("Effects/PrincePuff", [] {
        GameObject* go = GameObject::Create("PrincePuff");
        Burst(go, Color::FromBytes(255, 170, 210), 40, 3);
        return go;
    });
    Templates::Register("Effects/PawSpawn", [] {
        GameObject* go = GameObject::Create("PawSpawn");
        Burst(go, Color::FromBytes(150, 100, 60), 14, 2);
        return go;
    });
    Templates::Register("Effects/PawRemoved", [] {
        GameObject* go = GameObject::Create("PawRemoved");
        Burst(go, Color::FromBytes(200, 160, 110), 20, 3);
        return go;
    });
    Templates::Register(EffectPools::kButterfly, [] {
        GameObject* go = GameObject::Create("Butterfly");
        // Order 24 puts the butterfly over the arrows at 22 and the sweep head at 20, but under
        // the bursts at 25.
        go->AddComponent<SpriteRenderer>("Board/Butterfly")->sortingOrder = 24;
        return go;
    });
}

}  // namespace

void RegisterKindTemplates() {
    RegisterTemplates();
}

/*
 * Places a deer, a stag and a swarm of fireflies beside a chapter's road. AddTo picks the spots
 * from the road's bends; the animals share Creature for their object and Moves for their
 * animation, and the fireflies drift along a path of points. Each move is tied to a bool parameter
 * of the same name, which starts it from the rest state.
 */
#include "saga/MapDecorations.h"
#include <cmath>
#include <memory>
#include "effects/ParticlePathFlow.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "saga/ChapterLayouts.h"
#include "saga/Deer.h"
#include "saga/Stag.h"

namespace MapDecorations {
namespace {
using M = AnimCondition::Mode;
// Shared by both animals; the fireflies use one more, so they are drawn over them.
constexpr int kOrder = -20;

// A rest state and one short move per parameter, each back to rest when it has played.
std::shared_ptr<AnimatorController> Moves(const char* rest, const std::vector<std::pair<const char*, AnimState>>& moves) {
    auto c = std::make_shared<AnimatorController>();
    // The looping rest state is a slow breath: the height grows by 3% and returns within 2
    // seconds.
    c->AddState(rest, 2.0f, true).Track(AnimProperty::ScaleY, {{0, 1}, {1, 1.03f}, {2, 1}});
    c->SetDefaultState(rest);
    for (const auto& [param, state] : moves) {
        c->AddParameter(param, AnimParamType::Bool);
        AnimState& s = c->AddState(state.name, state.length, false);
        s.tracks = state.tracks;
        s.events = state.events;
        // The move starts while its parameter is true and returns after one full play. A parameter
        // that is still true by then starts the move again, so it has to be cleared during the
        // move.
        c->AddTransition(rest, state.name).When(param, M::If);
        c->AddTransition(state.name, rest).ExitTime(1);
    }
    return c;
}

AnimState Move(const char* name, float length, AnimProperty property, std::vector<AnimKeyframe> keys) {
    AnimState s;
    s.name = name;
    s.length = length;
    s.Track(property, std::move(keys));
    return s;
}

GameObject* Creature(const char* name, Transform* parent, Vector3 at, const char* sprite) {
    GameObject* go = GameObject::Create(name, parent);
    // Position tracks written for this object must use the same local y, or it would jump when a
    // move starts.
    go->transform()->localPosition = at;
    go->AddComponent<SpriteRenderer>(sprite)->sortingOrder = kOrder;
    go->AddComponent<BoxCollider2D>()->size = Vector2(1.6f, 1.6f);
    return go;
}

void AddDeer(Transform* parent, Vector3 at) {
    GameObject* go = Creature("Deer", parent, at, "Saga/Deer");
    // Turning and nodding keys are relative to a neutral pose, but PositionY keys are absolute
    // heights, so they are built from at.y. For a deer at y 3, idle_head goes from 3 to 3.25 and
    // back.
    go->AddComponent<Animator>()->controller = Moves(
        "idle_base", {{"eat", Move("eat", 1.2f, AnimProperty::RotationZ, {{0, 0}, {0.3f, -25}, {0.9f, -25}, {1.2f, 0}})},
                      {"look_left", Move("look_left", 1.0f, AnimProperty::ScaleX, {{0, 1}, {0.2f, -1}, {0.8f, -1}, {1.0f, 1}})},
                      {"look_right", Move("look_right", 1.0f, AnimProperty::RotationZ, {{0, 0}, {0.3f, 10}, {0.7f, 10}, {1.0f, 0}})},
                      {"idle_head", Move("idle_head", 0.8f, AnimProperty::PositionY, {{0, at.y}, {0.3f, at.y + 0.25f}, {0.8f, at.y}})}});
    auto* deer = go->AddComponent<Deer>();
    // The collider was added by Creature, so it already exists when it is handed to the Deer
    // component.
    deer->collider = Ref<Collider2D>(go->GetComponent<BoxCollider2D>());
}

void AddStag(Transform* parent, Vector3 at) {
    GameObject* go = Creature("Stag", parent, at, "Saga/Stag");
    // The jump peaks 0.8 above the stag's own height at 0.35 s and lands at 0.9 s. The event at
    // 0.85 s falls before that end, so the rest state does not find "poke" still set and repeat
    // the jump.
    AnimState poke = Move("poke", 0.9f, AnimProperty::PositionY, {{0, at.y}, {0.35f, at.y + 0.8f}, {0.9f, at.y}});
    // The rear clears its own trigger when it ends.
    poke.Event(0.85f, [](GameObject* g) {
        if (auto* a = g->GetComponent<Animator>()) a->SetBool("poke", false);
    });
    go->AddComponent<Animator>()->controller =
        Moves("idle_01", {{"idle_2", Move("idle_2", 1.0f, AnimProperty::RotationZ, {{0, 0}, {0.5f, -8}, {1.0f, 0}})},
                          {"poke", poke}});
    auto* stag = go->AddComponent<Stag>();
    stag->collider = Ref<Collider2D>(go->GetComponent<BoxCollider2D>());
}

void AddFireflies(Transform* parent, Vector3 from) {
    GameObject* go = GameObject::Create("Fireflies", parent);
    // Stays inactive while the particle system, path points and flow are put together, and is
    // switched on when all of them are in place.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->maxParticles = 30;
    ps->startLifetime = 5;
    ps->startSize = 0.22f;
    ps->startColor = Color(1, 0.95f, 0.55f, 0.9f);
    ps->alphaOverLifetimeEnd = 0.2f;
    ps->sortingOrder = kOrder + 1;
    for (int k = 0; k < 5; ++k) {
        GameObject* p = GameObject::Create("point", go->transform());
        // Five points spread from 2.8 left to 2.8 right of the centre, 1.4 apart. The sine makes
        // the path wavy: point 0 lies at the given height and point 1 about 0.87 above it.
        p->transform()->localPosition = Vector3(from.x + (k - 2) * 1.4f, from.y + std::sin(k * 1.3f) * 0.9f, 0);
    }
    auto* flow = go->AddComponent<ParticlePathFlow>();
    flow->emissionRate = 4;
    flow->pathWidth = 0.45f;
    go->SetActive(true);
}
}  // namespace

void AddTo(GameObject* chapterRoot, const ChapterLayout& layout) {
    const auto& turns = layout.turns;
    // The stag uses the third bend, so at least three are needed; a shorter road gets no
    // decorations at all.
    if (!chapterRoot || turns.size() < 3) return;
    GameObject* root = GameObject::Create("Decorations", chapterRoot->transform());
    // Beyond the side of the road opposite a bend, where no level icon stands.
    auto across = [&](size_t bend) { return Vector3(-1.3f * turns[bend].x, turns[bend].y, -0.5f); };
    // A bend at x 2 puts the deer at x -2.6, on the other side and a little further out. The
    // fireflies are placed from the same spot, 2.2 higher.
    Vector3 deerAt = across(0);
    AddDeer(root->transform(), deerAt);
    AddStag(root->transform(), across(2));
    AddFireflies(root->transform(), Vector3(deerAt.x, deerAt.y + 2.2f, -0.5f));
}
}  // namespace MapDecorations

/*
 * Assembles the object trees of the story tiles in code, each builder creating a root, hanging its
 * pictures and numbers below it and handing the root back. The coach, the deer and the spider
 * share one recipe for a tile root, while the path slot and the dress fragment put theirs together
 * by hand. Parts that appear only at certain moments are built in place but switched off. The
 * spider knows its puff only by a registered name, so the effects have to be registered before
 * that name is looked up.
 */
#include "board/templates/StoryKindTemplates.h"
#include <memory>
#include <string>
#include "board/kinds/Coach.h"
#include "board/kinds/DeerPathSlot.h"
#include "board/kinds/DeerTile.h"
#include "board/kinds/DressFragment.h"
#include "board/kinds/SpiderTile.h"
#include "board/objects/TileFlags.h"
#include "board/templates/BoardSprites.h"
#include "effects/RotateMe.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {

constexpr const char* kSpiderPuff = "Effects/SpiderPuff";
// Coach() fills its sprite list in this order, so the order fixes the indexes: 0 is the orange
// picture and 4 the blue one.
constexpr TileColors kStoryRealColors[] = {TileColors::Orange, TileColors::Red, TileColors::Purple, TileColors::Green,
                                      TileColors::Blue};

GameObject* StoryChild(GameObject* parent, const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->localPosition = at;
    return go;
}

// With shown false only the renderer is off; the object itself stays active, so enabling the
// renderer is enough to show it.
SpriteRenderer* SpriteChild(GameObject* parent, const char* name, const std::string& sprite, Vector3 at, bool shown = true) {
    auto* sr = StoryChild(parent, name, at)->AddComponent<SpriteRenderer>(sprite);
    sr->SetEnabled(shown);
    return sr;
}

// The child is called "number" for every tile that has one. The font size is fixed at 32, and
// callers set how large the digits look through characterSize.
TextMesh* NumberChild(GameObject* parent, Vector3 at, float size, Color color) {
    auto* text = StoryChild(parent, "number", at)->AddComponent<TextMesh>();
    text->font = "DejaVuSans-Bold";
    text->fontSize = 32;
    text->characterSize = size;
    text->color = color;
    return text;
}

// Makes the root of a tile: a 1.5 by 1.5 collider, the kind's component with no colour, and the
// flags belonging to T::kKind. An empty sprite name leaves the root without a renderer, for tiles
// whose picture sits on a child. It returns the component, from which callers reach the object.
template <class T>
T* TileObject(const char* name, const std::string& sprite) {
    GameObject* go = GameObject::Create(name);
    if (!sprite.empty()) go->AddComponent<SpriteRenderer>(sprite);
    go->AddComponent<BoxCollider2D>()->size = Vector2(1.5f, 1.5f);
    T* t = go->AddComponent<T>();
    t->SetTileColor(TileColors::None);
    ApplyTileFlags(*t, T::kKind);
    return t;
}

// Idle and run swap only on their triggers, and both loop by ending on the value they began with.
// The run keys the height itself (0 to 0.14 and back in 0.2 seconds), so the animator belongs on a
// child resting at height 0, not on the tile root, whose place on the board it would overwrite.
std::shared_ptr<AnimatorController> StagMoves() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("run", AnimParamType::Trigger, 0);
    c->AddParameter("idle", AnimParamType::Trigger, 0);
    c->AddState("idle", 1.6f, true).Track(AnimProperty::ScaleXY, {{0, 1}, {0.8f, 1.04f}, {1.6f, 1}});
    c->AddState("run", 0.2f, true).Track(AnimProperty::PositionY, {{0, 0}, {0.1f, 0.14f}, {0.2f, 0}});
    c->AddTransition("idle", "run").When("run");
    c->AddTransition("run", "idle").When("idle");
    c->SetDefaultState("idle");
    return c;
}

// A single looping state without triggers, so switching the Animator component on or off is what
// starts or stops the pulse.
std::shared_ptr<AnimatorController> GlowPulse() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("glow", 0.45f, true).Track(AnimProperty::ScaleXY, {{0, 1}, {0.22f, 1.25f}, {0.45f, 1}});
    c->SetDefaultState("glow");
    return c;
}

}  // namespace

namespace StoryKindTemplates {

void RegisterEffects() {
    Templates::Register(kSpiderPuff, [] {
        GameObject* go = GameObject::Create("SpiderPuff");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->startColor = Color(0.95f, 0.95f, 1, 0.9f);
        ps->emissionRate = 0;
        ps->loop = false;
        ps->startSpeed = 2;
        ps->startSize = 0.35f;
        ps->startLifetime = 0.5f;
        ps->sortingOrder = 25;
        // With no emission rate and no looping, these 20 particles are the whole puff.
        ps->Emit(20);
        return go;
    });
}

// The leading :: picks the component class, because inside this namespace the plain name means
// this function.
GameObject* Coach() {
    auto* t = TileObject<::Coach>("Coach", "Board/CoachBody");
    GameObject* go = t->gameObject();
    for (TileColors c : kStoryRealColors) t->sprites.push_back(BoardSprites::Coach(c));
    t->neutralSprite = BoardSprites::Coach(TileColors::None);
    // A smaller z lies nearer the viewer: both glows sit behind the body at 0, the number at -0.2
    // lies over its plate at -0.15, and the slipper at -0.5 covers them all.
    SpriteChild(go, "glow", "Board/Glow", Vector3(0, 0, 0.1f), false);
    SpriteChild(go, "colorGlow", t->neutralSprite, Vector3(0, 0, 0.05f));
    // The count on its pill at the coach's foot, inside the cell.
    SpriteChild(go, "numberPlate", "Board/CoachPlate", Vector3(0, -0.48f, -0.15f));
    NumberChild(go, Vector3(0, -0.48f, -0.2f), 0.13f, Color::FromBytes(60, 35, 10));
    GameObject* slipper = StoryChild(go, "slipper", Vector3(0, 0, -0.5f));
    // Here the object itself is inactive, not just its renderer, so activating the slipper does
    // not bring the mask up; it has to be activated separately.
    SpriteChild(slipper, "slipperMask", "Board/SlipperMask", Vector3(0, 0, 0.05f))->gameObject()->SetActive(false);
    GameObject* model = SpriteChild(slipper, "slipperModel", "Board/Slipper", Vector3(0, 0, 0))->gameObject();
    model->AddComponent<RotateMe>()->SetEnabled(false);
    model->transform()->localScale = Vector3(0.5f, 0.5f, 1);
    GameObject* shine = StoryChild(slipper, "shine", Vector3(0, 0, 0.02f));
    auto* ps = shine->AddComponent<ParticleSystem>();
    // Activating the slipper does not start the shine; it has to be played explicitly.
    ps->playOnAwake = false;
    ps->startColor = Color(1, 0.95f, 0.6f, 1);
    ps->emissionRate = 30;
    ps->startSpeed = 1.2f;
    ps->startSize = 0.2f;
    ps->startLifetime = 0.5f;
    ps->sortingOrder = 24;
    shine->AddComponent<RotateMe>()->SetEnabled(false);
    // Switched off last, with its whole subtree; the parts keep their own on and off settings for
    // when it is activated.
    slipper->SetActive(false);
    return go;
}

// The collider and the tile component stay on the root, while picture and animator sit on the
// "stag" child, so the hop moves the picture and leaves the tile where it is.
GameObject* Deer() {
    auto* t = TileObject<DeerTile>("DeerTile", "");
    GameObject* stag = StoryChild(t->gameObject(), "stag", Vector3(0, 0, 0));
    stag->AddComponent<SpriteRenderer>("Board/Deer");
    stag->AddComponent<Animator>()->controller = StagMoves();
    return t->gameObject();
}

// Built without TileObject, so it gets neither a collider nor tile flags here. Path, tree and
// arrow start hidden; only the ground and the grid show.
GameObject* DeerPathSlot() {
    GameObject* go = GameObject::Create("DeerPathSlot");
    go->AddComponent<SpriteRenderer>("Board/DeerPathGround");
    SpriteChild(go, "grid", "Board/Grid", Vector3(0, 0, -0.05f));
    SpriteChild(go, "path", "Board/DeerPathLine", Vector3(0, 0, -0.03f), false);
    SpriteChild(go, "tree", "Board/DeerTree", Vector3(0.45f, 0.45f, -0.04f), false);
    SpriteRenderer* arrow = SpriteChild(go, "arrow", "Board/Arrow", Vector3(0, -0.75f, -2.7f), false);
    arrow->flipY = true;
    auto* s = go->AddComponent<::DeerPathSlot>();
    s->SetTileColor(TileColors::None);
    s->normalGridSprite = "Board/Grid";
    s->litGridSprite = "Board/GridLit";
    s->lineSprite = "Board/DeerPathLine";
    s->cornerSprite = "Board/DeerPathCorner";
    s->endSprite = "Board/DeerPathEnd";
    return go;
}

GameObject* Spider() {
    auto* t = TileObject<SpiderTile>("SpiderTile", "Board/SpiderCalm");
    // The order matters to whatever indexes this list; the calm picture, which the root starts
    // with, is last.
    t->sprites = {"Board/SpiderReady", "Board/SpiderAlert", "Board/SpiderCalm"};
    t->puffPrefab = kSpiderPuff;
    SpriteChild(t->gameObject(), "numberPlate", "Board/SpiderPlate", Vector3(0.45f, -0.45f, -0.15f));
    NumberChild(t->gameObject(), Vector3(0.45f, -0.45f, -0.2f), 0.13f, Color(0, 0, 0, 1));
    return t->gameObject();
}

GameObject* DressFragment() {
    GameObject* go = GameObject::Create("DressFragment");
    go->AddComponent<::DressFragment>();
    // Between the slots and the tiles; the glow in front of its picture.
    for (const char* name : {"spool", "cloth", "ribbon"}) {
        // Capitalises the first letter to get the sprite name: "spool" gives 'S' plus "pool",
        // hence "Board/Spool". This works only for names starting with a lowercase ASCII letter.
        std::string sprite = std::string("Board/") + static_cast<char>(name[0] - 'a' + 'A') + (name + 1);
        GameObject* picture = SpriteChild(go, name, sprite, Vector3(0, 0, 0.3f))->gameObject();
        // The glow carries the same name as its picture, so its path is "spool/spool"; a search by
        // name alone could meet either of them.
        SpriteRenderer* glow = SpriteChild(picture, name, "Board/DressGlow", Vector3(0, 0, -0.05f));
        // The renderer is on but fully transparent, and the pulse is off below, so a visible,
        // beating glow needs both its alpha raised and its animator enabled.
        glow->color = Color(1, 1, 1, 0);
        auto* anim = glow->gameObject()->AddComponent<Animator>();
        anim->controller = GlowPulse();
        anim->SetEnabled(false);
    }
    return go;
}

}  // namespace StoryKindTemplates

/*
 * Registers, under string paths, the recipes from which power-up buttons and their props are
 * built. Register only stores lambdas; the objects come into being when a template is
 * instantiated. Button makes the behaviour, fills its prefab paths through tune, hands it to
 * UIPowerupTemplates::BuildButton and then adds extra icon art. Those prefab paths must equal the
 * ones RegisterArt uses, since PowerupFx::Spawn returns null for an unknown path. Child names
 * matter as much: the behaviours look up nodes such as WaveSprite, MouseStartTrail and PoweupGlow1
 * by name.
 */
#include "play/powerups/PowerupTemplates.h"
#include <functional>
#include <memory>
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "play/PowerUpAnimator.h"
#include "play/PowerupManager.h"
#include "play/UIPowerupTemplates.h"
#include "play/powerups/CoatOfArmsPowerup.h"
#include "play/powerups/MousePowerup.h"
#include "play/powerups/PumpkinPowerup.h"
#include "play/powerups/SimplePowerups.h"
#include "play/powerups/SwordPowerup.h"
#include "ui/widgets/FillBar.h"

namespace PowerupTemplates {
namespace {

using T = Powerup::Types;
const std::string kArt = "PowerupArt/";

GameObject* Node(const std::string& name, Transform* parent, Vector3 at = Vector3(0, 0, 0)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = at;
    return go;
}

SpriteRenderer* Sprite(GameObject* go, const std::string& sprite, int order) {
    auto* sr = go->AddComponent<SpriteRenderer>(sprite);
    sr->sortingOrder = order;
    return sr;
}

ParticleSystem* Sparkles(GameObject* go, Color colour, float size, float speed, float life, int burst) {
    auto* ps = go->AddComponent<ParticleSystem>();
    // Nothing plays by itself; a caller such as PowerupFx::PlayFirstParticles or ShowTrails starts
    // it, so a spawned prop stays quiet until its moment.
    ps->playOnAwake = false;
    ps->loop = false;
    // A short puff: the whole burst within a quarter second.
    ps->duration = 0.25f;
    // Four times the burst per second over the 0.25 s duration emits the burst once: 20 gives 80
    // per second and so 20 particles. Change the duration and this factor together; maxParticles
    // caps what is alive at 64.
    ps->emissionRate = static_cast<float>(burst) * 4;
    ps->startColor = colour;
    ps->startSize = size;
    ps->startSpeed = speed;
    ps->startLifetime = life;
    ps->maxParticles = 64;
    ps->sortingOrder = 26;
    return ps;
}

// A character or a prop: its picture and a burst of sparkles among its children.
GameObject* Figure(const std::string& name, const std::string& sprite, Color sparkle) {
    GameObject* root = GameObject::Create(name);
    Sprite(root, sprite, 24);
    Sparkles(Node("Sparkles", root->transform()), sparkle, 0.25f, 3, 0.6f, 16);
    return root;
}

void RegisterArt() {
    Templates::Register(kArt + "Puff", [] {
        GameObject* root = GameObject::Create("Puff");
        Sparkles(root, Color(1, 1, 1, 0.9f), 0.35f, 2.5f, 0.5f, 20);
        return root;
    });
    Templates::Register(kArt + "Trail", [] {
        GameObject* root = GameObject::Create("Trail");
        auto* ps = Sparkles(root, Color::FromBytes(255, 220, 150), 0.2f, 0.5f, 0.4f, 0);
        // A burst of 0 would emit nothing, so the rate is set by hand; looping at 40 per second
        // with a life of 0.4 s keeps about 16 particles alive while the trail flies.
        ps->emissionRate = 40;
        ps->loop = true;
        return root;
    });
    Templates::Register(kArt + "Mibbet", [] { return Figure("Mibbet", kArt + "Mibbet", Color::FromBytes(255, 200, 120)); });
    Templates::Register(kArt + "Teddy", [] { return Figure("Teddy", kArt + "Teddy", Color::FromBytes(255, 150, 180)); });
    Templates::Register(kArt + "Wand", [] {
        GameObject* root = GameObject::Create("Wand");
        Sprite(root, kArt + "Wand", 24);
        Sparkles(Node("Stars", root->transform()), Color::FromBytes(180, 200, 255), 0.2f, 3, 0.6f, 24);
        return root;
    });
    Templates::Register(kArt + "Wrenlowe", [] {
        GameObject* root = Figure("Wrenlowe", kArt + "Wrenlowe", Color::FromBytes(220, 200, 160));
        // The nesting spells the path wrenlowe/Bip001/WaveSprite that UpdateWrenloweWave passes to
        // FindChild; rename a node and the wave is no longer found. The drops hang below the wave,
        // where that routine looks for its particle system.
        GameObject* wave = Node("WaveSprite", Node("Bip001", Node("wrenlowe", root->transform())->transform())->transform(),
                                Vector3(0.6f, 0.8f, -0.1f));
        Sprite(wave, kArt + "Wave", 25);
        Sparkles(Node("Drops", wave->transform()), Color::FromBytes(150, 210, 255), 0.15f, 2, 0.5f, 10);
        return root;
    });
    Templates::Register(kArt + "Pimsey", [] {
        GameObject* root = GameObject::Create("Pimsey");
        Sprite(root, kArt + "Pimsey", 24);
        // ShowTrails tells the two systems apart by this name: MouseStartTrail plays before and
        // after the painting, RunTrail while the tiles are being painted.
        Sparkles(Node("MouseStartTrail", root->transform()), Color::FromBytes(255, 190, 230), 0.25f, 3, 0.6f, 20);
        Sparkles(Node("RunTrail", root->transform()), Color::FromBytes(255, 120, 200), 0.2f, 4, 0.4f, 24);
        return root;
    });
    Templates::Register(kArt + "Arrow", [] {
        GameObject* root = GameObject::Create("Arrow");
        Sprite(root, kArt + "Arrow", 24);
        return root;
    });
    Templates::Register(kArt + "Crack", [] {
        GameObject* root = GameObject::Create("Crack");
        Sprite(root, kArt + "Crack", 23);
        return root;
    });
    Templates::Register(kArt + "Sword", [] { return Figure("Sword", kArt + "Sword", Color::FromBytes(230, 235, 255)); });
    Templates::Register(kArt + "Star", [] { return Figure("Star", kArt + "Star", Color::FromBytes(255, 240, 150)); });
    Templates::Register(kArt + "Coat", [] {
        GameObject* root = GameObject::Create("Coat");
        Sprite(Node("FakeTile", root->transform(), Vector3(0, 0, 0.05f)), kArt + "FakeRed", 22)->color = Color(0, 0, 0, 1);
        Sparkles(Node("PoweupGlow", root->transform()), Color::FromBytes(255, 230, 140), 0.2f, 1.5f, 0.6f, 12);
        Sprite(Node("coat_of_arms", root->transform()), kArt + "Coat", 24);
        return root;
    });
    Templates::Register(kArt + "CoatProgress", [] {
        GameObject* root = GameObject::Create("CoatProgress");
        GameObject* items = Node("Items", root->transform());
        for (const char* name : {"Disabled", "Enabled"}) {
            // Enabled sits at -0.05 in depth and one sorting step higher, so its items cover the
            // Disabled ones at the same places.
            GameObject* bar = Node(name, items->transform(), Vector3(0, 0, name[0] == 'E' ? -0.05f : 0));
            for (int i = 0; i < 8; ++i) {
                // Eight items 0.4 apart, centred on the bar: item 0 lies at -1.4 and item 7 at
                // -1.4 + 2.8 = 1.4.
                GameObject* item = Node("Item" + std::to_string(i), bar->transform(), Vector3(-1.4f + 0.4f * i, 0, 0));
                item->transform()->localScale = Vector3(0.22f, 0.22f, 1);
                Sprite(item, kArt + "FakeRed", name[0] == 'E' ? 27 : 26);
            }
            bar->AddComponent<FillBar>();
        }
        return root;
    });
}

// The icon child a character button pops on a swap: "MouseIconMibbet/mibbet" and so on.
void AddMouseIcon(GameObject* button, const char* path, Powerup::Types type, float scale) {
    std::string p = path;
    // The path is cut at the slash: MouseIconMibbet/mibbet gives a holder MouseIconMibbet with a
    // child mibbet. The same string is the behaviour's iconChild, so the two must agree or
    // TweenIcon finds no icon.
    size_t slash = p.find('/');
    GameObject* holder = Node(p.substr(0, slash), button->transform(), Vector3(0, 0, -0.05f));
    GameObject* icon = Node(p.substr(slash + 1), holder->transform());
    icon->transform()->localScale = Vector3(scale, scale, scale);
    Sprite(icon, UIPowerupTemplates::IconSprite(type), 10)->color = Color(1, 1, 1, 0);
    GameObject* glow1 = Node("PoweupGlow1", button->transform(), Vector3(0, 0, 0.06f));
    Sprite(glow1, "Hud/PowerGlow", 9);
    // Hidden until MousePowerup::ActivateIcon switches it on under this exact name.
    glow1->SetActive(false);
}

// The butterfly button's art: a small butterfly that hovers by the icon and now and then
// flits to one side; at the end of each hover its PowerUpAnimator picks the side.
void AddFlutter(GameObject* button) {
    GameObject* flutter = Node("Flutter", button->transform(), Vector3(0.55f, 0.5f, -0.08f));
    flutter->transform()->localScale = Vector3(0.45f, 0.45f, 1);
    Sprite(flutter, "Board/Butterfly", 11);
    auto anim = std::make_shared<AnimatorController>();
    anim->AddParameter("Left", AnimParamType::Bool, 0);
    AnimState& hover = anim->AddState("Hover", 2.4f, false);
    hover.Track(AnimProperty::PositionY, {{0, 0.5f}, {0.6f, 0.6f}, {1.2f, 0.5f}, {1.8f, 0.6f}, {2.4f, 0.5f}});
    // Fires 0.1 s before the 2.4 s hover ends, so the side is picked before the exit transitions
    // read Left. The search climbs the parents because the picker sits on the button, above this
    // node.
    hover.Event(2.3f, [](GameObject* g) {
        for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
            if (auto* picker = t->gameObject()->GetComponent<PowerUpAnimator>()) {
                picker->SetRandom();
                return;
            }
    });
    for (const char* side : {"FlitLeft", "FlitRight"}) {
        // The fifth letter, L or R, gives the direction. The track holds whole local positions and
        // not offsets, so the resting 0.55 is added: a left flit goes 0.55, 0.10, 0.55 and a right
        // one 0.55, 1.00, 0.55.
        const float dx = side[4] == 'L' ? -0.45f : 0.45f;
        AnimState& flit = anim->AddState(side, 0.9f, false);
        flit.Track(AnimProperty::PositionX, {{0, 0.55f}, {0.45f, 0.55f + dx}, {0.9f, 0.55f}});
        flit.Track(AnimProperty::RotationZ, {{0, 0}, {0.45f, dx > 0 ? -20.0f : 20.0f}, {0.9f, 0}});
        anim->AddTransition(side, "Hover").ExitTime(1);
    }
    // The two conditions are opposites, so a finished hover takes exactly one of them; each flit
    // returns to Hover when it ends, which closes the cycle.
    anim->AddTransition("Hover", "FlitLeft").ExitTime(1).When("Left", AnimCondition::Mode::If);
    anim->AddTransition("Hover", "FlitRight").ExitTime(1).When("Left", AnimCondition::Mode::IfNot);
    anim->SetDefaultState("Hover");
    flutter->AddComponent<Animator>()->controller = anim;
    button->AddComponent<PowerUpAnimator>();
}

// The stored lambda runs for each button built, so each gets its own behaviour, tuned before
// BuildButton takes ownership. The captures are copies, but mouseIcon is only a pointer: its text
// must outlive the registration, as the string literals in Register do.
template <class K>
void Button(Powerup::Types type, std::function<void(K&)> tune, const char* mouseIcon = nullptr, float iconScale = 1) {
    const std::string path = "Powerups/" + PowerupManager::GetPowerupType(type);
    Templates::Register(path, [type, tune, mouseIcon, iconScale] {
        auto behaviour = std::make_unique<K>();
        if (tune) tune(*behaviour);
        GameObject* root = UIPowerupTemplates::BuildButton(type, std::move(behaviour));
        if (mouseIcon) AddMouseIcon(root, mouseIcon, type, iconScale);
        if (type == T::ButterflyTile) AddFlutter(root);
        return root;
    });
}

}  // namespace

void Register() {
    RegisterArt();
    // Captured by value below, because the lambdas run after this local is gone; kArt lives at
    // namespace scope and needs no capture.
    const std::string puff = kArt + "Puff";
    Button<ExtraMoves>(T::AddMoves, nullptr);
    Button<ExtraTime>(T::AddTime, nullptr);
    Button<WishMagic>(T::WishMagicTile, [puff](WishMagic& w) {
        w.wandPrefab = kArt + "Wand";
        w.puffPrefab = puff;
    });
    Button<Butterfly>(T::ButterflyTile, nullptr);
    Button<Arrows>(T::Arrows, [puff](Arrows& a) {
        a.arrowPrefab = kArt + "Arrow";
        a.crackPrefab = kArt + "Crack";
        a.puffPrefab = puff;
    });
    Button<Mibbet>(T::Mibbet, [puff](Mibbet& m) {
        m.mibbetPrefab = kArt + "Mibbet";
        m.puffPrefab = puff;
    }, "MouseIconMibbet/mibbet", 1);
    Button<Wrenlowe>(T::Wrenlowe, [](Wrenlowe& w) { w.wrenlowePrefab = kArt + "Wrenlowe"; }, "MouseIconWrenly/wrenlowe", 1);
    // The 0.84 repeats iconRestScale from Pimsey's constructor; a different value here would leave
    // the icon at another size after its first tween back to rest.
    Button<Pimsey>(T::Pimsy, [](Pimsey& p) { p.pimseyPrefab = kArt + "Pimsey"; }, "MouseIconPimsy/pimsy", 0.84f);
    Button<Teddy>(T::Teddy, [puff](Teddy& t) {
        t.teddyPrefab = kArt + "Teddy";
        t.puffPrefab = puff;
        t.trailPrefab = kArt + "Trail";
    }, "MouseIconTeddy/teddy", 0.84f);
    Button<Sword>(T::Sword, [](Sword& s) { s.swoardPrefab = kArt + "Sword"; });
    Button<CoatOfArms>(T::CoatOfArms, [](CoatOfArms& c) {
        c.coatPrefab = kArt + "Coat";
        c.progressIndicatorPrefab = kArt + "CoatProgress";
        // The order counts: fake_tile_sprites is indexed by colour - 1, so Orange serves colour 1
        // and Blue colour 5.
        for (const char* colour : {"Orange", "Red", "Purple", "Green", "Blue"}) c.fake_tile_sprites.push_back(kArt + "Fake" + colour);
    });
    Button<Pumpkin>(T::Pumpkin, [puff](Pumpkin& p) {
        p.puffPrefab = puff;
        p.starPrefab = kArt + "Star";
        p.crackPrefab = kArt + "Crack";
    });
}

}  // namespace PowerupTemplates

#include "store/SpinWheelDecor.h"
#include <cmath>
#include <string>
#include "effects/ExplodeWithGravityPull.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "store/SpinWheelStage2.h"

namespace SpinWheelDecor {
namespace {

constexpr int kBurstTrails = 8;

GameObject* DecorChild(GameObject* parent, const std::string& name, Vector3 at) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->transform()->localPosition = at;
    return go;
}

SpriteRenderer* DecorSpriteAt(GameObject* parent, const std::string& name, const std::string& sprite, Vector3 at, int order) {
    auto* sr = DecorChild(parent, name, at)->AddComponent<SpriteRenderer>(sprite);
    sr->sortingOrder = order;
    return sr;
}

ParticleSystem* Sparks(GameObject* go, Color color, float size, float speed, float life, float rate, int order) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startColor = color;
    ps->startSize = size;
    ps->startSpeed = speed;
    ps->startLifetime = life;
    ps->emissionRate = rate;
    ps->sortingOrder = order;
    return ps;
}

// A golden arc of leaves about the wheel: `from` and `to` are degrees round the hub.
void GoldArc(GameObject* parent, const std::string& name, float from, float to, bool active) {
    GameObject* arc = DecorChild(parent, name, {0, 0, 0.04f});
    const int leaves = 5;
    for (int i = 0; i < leaves; ++i) {
        const float a = (from + (to - from) * static_cast<float>(i) / (leaves - 1)) * Mathf::Deg2Rad;
        const float r = 4.05f;
        SpriteRenderer* leaf = DecorSpriteAt(arc, "Leaf" + std::to_string(i), "Wheel/Leaf", {r * std::cos(a), r * std::sin(a), 0}, -1);
        leaf->transform()->localEulerAngles = {0, 0, a * Mathf::Rad2Deg - 90};
    }
    arc->SetActive(active);
}

}  // namespace

void AddTo(GameObject* window, GameObject* wheel, SpinWheelStage2* w) {
    // The reward burst: sparks of fairy dust that leave the wheel's centre in a pie and curve
    // into the map's fairy-dust button.
    GameObject* burstGo = DecorChild(window, "FinalPrizeExplosion", {0, 0.4f, -4.8f});
    auto* burst = burstGo->AddComponent<ExplodeWithGravityPull>();
    burst->duration = 1.5f;
    for (int i = 0; i < kBurstTrails; ++i) {
        GameObject* trail = DecorChild(burstGo, "Trail" + std::to_string(i), {0, 0, 0});
        trail->AddComponent<SpriteRenderer>("Wheel/DustSpark")->sortingOrder = 18;
        ParticleSystem* ps = Sparks(trail, Color::FromBytes(220, 200, 255), 0.22f, 0.2f, 0.5f, 30, 17);
        ps->simulationSpace = ParticleSystem::SimulationSpace::World;
        trail->SetActive(false);   // each shows at its own launch
    }
    burstGo->SetActive(false);
    w->finalPrizeExplosion = burstGo;

    // The big fireworks over the prize panel, for every prize.
    GameObject* big = DecorChild(window, "FireworksBig", {0, 0.4f, -4.6f});
    ParticleSystem* bigPs = Sparks(big, Color::FromBytes(255, 215, 110), 0.3f, 5, 1.1f, 0, 17);
    bigPs->loop = false;
    bigPs->duration = 0.4f;
    bigPs->emissionRate = 160;
    bigPs->gravityModifier = 0.5f;
    big->SetActive(false);

    // The flash copied where each spark reaches the dust button.
    GameObject* flash = DecorChild(window, "ChangeEffect", {0, 0, 0});
    ParticleSystem* flashPs = Sparks(flash, Color::white(), 0.5f, 1.5f, 0.4f, 0, 19);
    flashPs->loop = false;
    flashPs->duration = 0.2f;
    flashPs->emissionRate = 90;
    flash->SetActive(false);
    w->changeEffect = flash;

    // Where the unlock wand appears: over the hub.
    DecorChild(window, "MagicWand", {0.9f, 1.6f, -4.4f});

    // The mode looks: gold branches and a warm blur behind the daily wheel, one low branch and
    // a cool blur behind the extra-moves wheel.
    GameObject* inner = DecorChild(DecorChild(wheel, "Canvas", {0, 0, 0}), "Wheel", {0, 0, 0});
    GameObject* background = DecorChild(inner, "Background", {0, 0, 0});
    GameObject* branches = DecorChild(background, "GoldenBranches", {0, 0, 0});
    GoldArc(branches, "GoldBranch1", 150, 110, true);
    GoldArc(branches, "GoldBranch2", 30, 70, true);
    GoldArc(background, "GoldenBranch4", 235, 305, false);
    GameObject* blur = DecorChild(inner, "Blur", {0, 0, 0.35f});
    SpriteRenderer* red = DecorSpriteAt(blur, "ImageRed", "Wheel/Glow", {0, 0, 0}, -3);
    red->color = Color(1, 0.55f, 0.45f, 0.6f);
    SpriteRenderer* blue = DecorSpriteAt(blur, "ImageBlue", "Wheel/Glow", {0, 0, 0}, -3);
    blue->color = Color(0.45f, 0.7f, 1, 0.6f);
    blue->gameObject()->SetActive(false);
}

void RegisterUnlockWand() {
    Templates::Register(kUnlockWand, [] {
        GameObject* root = GameObject::Create("UnlockWheelWand");
        root->transform()->localEulerAngles = {0, 0, 35};
        DecorSpriteAt(root, "Stick", "Wheel/WandStick", {0, -0.6f, 0}, 20);
        DecorSpriteAt(root, "Star", "Wheel/Icons/wand", {0, 0.75f, -0.01f}, 21)->transform()->localScale = {1.2f, 1.2f, 1};
        GameObject* tip = DecorChild(root, "Sparkles", {0, 0.75f, -0.02f});
        ParticleSystem* ps = Sparks(tip, Color::FromBytes(255, 235, 150), 0.2f, 1.2f, 0.8f, 25, 21);
        ps->playOnAwake = true;
        ps->shapeRadius = 0.3f;
        DecorChild(root, "Sound", {0, 0, 0})->AddComponent<AudioSource>();
        return root;
    });
}

}  // namespace SpinWheelDecor

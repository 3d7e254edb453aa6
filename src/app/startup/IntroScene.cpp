#include "app/startup/IntroScene.h"
#include <string>
#include "app/screen/ScaleToScreen.h"
#include "app/startup/Intro.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {
const char* kLocales[] = {"en_US", "fr_FR", "de_DE", "it_IT", "es_ES", "es_LA", "pt_BR",
                          "ru_RU", "ja_JP", "ko_KR", "zh_CN", "zh_TW"};

// Drawing orders: the title scene stays under every window (windows draw at order 0), and
// the shine lies between a logo and its words.
constexpr int kBack = -30, kLogo = -20, kShine = -19, kLogoText = -18, kGems = -16, kWand = -12;

// The gems take the board's five tile colours.
const Color kGemColors[5] = {Color::FromBytes(255, 150, 40), Color::FromBytes(235, 60, 70), Color::FromBytes(160, 90, 220),
                             Color::FromBytes(80, 200, 90), Color::FromBytes(60, 150, 240)};

void RegisterSprites() {
    SpriteDesc banner;
    banner.shape = SpriteShape::RoundedRect;
    banner.fill = Color::FromBytes(250, 206, 96);
    banner.outline = Color::FromBytes(150, 92, 30);
    banner.outlineWidth = 0.08f;
    banner.cornerRadius = 0.5f;
    banner.size = {10, 2.4f};
    SpriteDesc small = banner;
    small.fill = Color::FromBytes(120, 200, 240);
    small.outline = Color::FromBytes(40, 90, 160);
    small.size = {6.4f, 1.5f};
    // Every locale shares the look; the words on it are the scene's texts.
    for (const char* loc : kLocales) {
        SpriteLibrary::Register(std::string("TitleSprites/Logo_") + loc, banner);
        SpriteLibrary::Register(std::string("TitleSprites/Small_logo_") + loc, small);
    }

    SpriteDesc maker;
    maker.shape = SpriteShape::Circle;
    maker.fill = Color::FromBytes(250, 250, 255);
    maker.outline = Color::FromBytes(110, 90, 170);
    maker.glyph = "V";
    maker.glyphColor = Color::FromBytes(110, 90, 170);
    maker.size = {1.3f, 1.3f};
    SpriteLibrary::Register("intro_maker_logo", maker);

    SpriteDesc glow;
    glow.shape = SpriteShape::Glow;
    glow.fill = Color(0.6f, 0.5f, 1.0f, 0.35f);
    glow.size = {12, 8};
    glow.sheen = false;
    SpriteLibrary::Register("intro_glow", glow);

    SpriteDesc star;
    star.shape = SpriteShape::Star;
    star.points = 4;
    star.innerRadius = 0.3f;
    star.fill = Color(1, 1, 0.9f, 0.8f);
    star.size = {0.3f, 0.3f};
    star.sheen = false;
    SpriteLibrary::Register("intro_star", star);

    for (int i = 0; i < 5; ++i) {
        SpriteDesc gem;
        gem.shape = SpriteShape::Hexagon;
        gem.fill = kGemColors[i];
        gem.outline = Color(kGemColors[i].r * 0.55f, kGemColors[i].g * 0.55f, kGemColors[i].b * 0.55f, 1);
        gem.outlineWidth = 0.09f;
        gem.size = {1.1f, 1.1f};
        SpriteLibrary::Register("intro_gem_" + std::to_string(i), gem);
    }

    SpriteDesc wing;
    wing.shape = SpriteShape::Heart;
    wing.fill = Color::FromBytes(255, 190, 240);
    wing.outline = Color::FromBytes(190, 90, 170);
    wing.size = {0.5f, 0.5f};
    SpriteLibrary::Register("intro_butterfly_wing", wing);

    SpriteDesc stick;
    stick.shape = SpriteShape::RoundedRect;
    stick.fill = Color::FromBytes(90, 60, 130);
    stick.outline = Color::FromBytes(50, 30, 80);
    stick.cornerRadius = 0.5f;
    stick.size = {0.16f, 2.2f};
    SpriteLibrary::Register("intro_wand_stick", stick);

    SpriteDesc tip;
    tip.shape = SpriteShape::Star;
    tip.points = 5;
    tip.fill = Color::FromBytes(255, 230, 110);
    tip.outline = Color::FromBytes(200, 150, 40);
    tip.size = {0.6f, 0.6f};
    SpriteLibrary::Register("intro_wand_tip", tip);

    SpriteDesc trail;
    trail.shape = SpriteShape::Glow;
    trail.fill = Color(1, 0.95f, 0.7f, 0.8f);
    trail.size = {0.8f, 0.8f};
    trail.sheen = false;
    SpriteLibrary::Register("intro_wand_trail", trail);
}

GameObject* Sprite(const std::string& name, const std::string& sprite, Transform* parent, Vector3 pos, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = pos;
    go->AddComponent<SpriteRenderer>(sprite)->sortingOrder = order;
    return go;
}

TextMesh* Text(const std::string& name, const std::string& text, Transform* parent, Vector3 pos, float size, Color color,
               int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = pos;
    auto* tm = go->AddComponent<TextMesh>();
    tm->text = text;
    tm->font = "DejaVuSans-Bold";
    tm->characterSize = size;
    tm->color = color;
    tm->sortingOrder = order;
    return tm;
}

GameObject* ParticleObject(const std::string& name, Transform* parent, Vector3 pos, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = pos;
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startLifetime = 0.7f;
    ps->startSpeed = 0.8f;
    ps->startSize = 0.22f;
    ps->emissionRate = 30;
    ps->shapeRadius = 0.15f;
    ps->sprite = "intro_star";
    ps->simulationSpace = ParticleSystem::SimulationSpace::World;
    // One swing's worth: the sparks die down once the wand has come to rest.
    ps->loop = false;
    ps->duration = 1.4f;
    ps->sortingOrder = order;
    return go;
}

void BuildIntro() {
    CreateMainCamera();
    // Everything is laid out in a square of +-7.68 that the fitting keeps on screen in both
    // orientations.
    GameObject* root = GameObject::Create("IntroRoot");
    root->AddComponent<ScaleToScreen>();
    Transform* rt = root->transform();

    Sprite("Glow", "intro_glow", rt, Vector3(0, 3.2f, 2), kBack);
    const Vector3 stars[] = {{-6.5f, 6.8f, 1}, {5.8f, 6.1f, 1}, {-5.2f, -1.5f, 1}, {6.6f, -0.8f, 1}, {-2.8f, 7.3f, 1},
                             {2.9f, 7.1f, 1}, {-7.0f, 2.4f, 1}, {7.1f, 3.2f, 1}};
    for (int i = 0; i < 8; ++i) Sprite("Star" + std::to_string(i), "intro_star", rt, stars[i], kBack + 1);

    auto* intro = GameObject::Create("Intro")->AddComponent<Intro>();

    GameObject* maker = Sprite("VessarLogo", "intro_maker_logo", rt, Vector3(-1.6f, 6.4f, 0), kLogo);
    Text("Name", "VESSAR", maker->transform(), Vector3(2.3f, 0, 0), 0.45f, Color::white(), kLogoText);
    intro->vessarLogoImage = maker;

    GameObject* logo = Sprite("LogoImage", "", rt, Vector3(0, 3.9f, 0), kLogo);
    Text("Title", "ORINTHAVEL", logo->transform(), Vector3(0, 0, 0), 0.62f, Color::FromBytes(110, 50, 20), kLogoText);
    intro->logoImage = logo;
    GameObject* shine = Sprite("ShineLogoImage", "", rt, Vector3(0, 3.9f, -0.1f), kShine);
    intro->shineLogoImage = shine;

    GameObject* smallLogo = Sprite("SmallLogoImage", "", rt, Vector3(0, 1.9f, 0), kLogo);
    Text("Title", "Glimrise", smallLogo->transform(), Vector3(0, 0, 0), 0.5f, Color::white(), kLogoText);
    intro->smallLogoImage = smallLogo;
    GameObject* smallShine = Sprite("ShineSmallLogoImage", "", rt, Vector3(0, 1.9f, -0.1f), kShine);
    intro->shineSmallLogoImage = smallShine;
    // The shine layers brighten the logos while the wand passes; their material carries the
    // sliding shine offset.
    for (GameObject* s : {shine, smallShine}) {
        auto* sr = s->GetComponent<SpriteRenderer>();
        sr->color = Color(1, 1, 1, 0.3f);
        sr->sharedMaterial = Material::Create("LogoShine");
        sr->sharedMaterial->SetVector("_ShineTex", Vector4(0.6f, -0.6f, 0, 0));
    }

    const Vector3 gemAt[5] = {{-4.4f, -0.2f, 0}, {-2.2f, 0.25f, 0}, {0, 0.4f, 0}, {2.2f, 0.25f, 0}, {4.4f, -0.2f, 0}};
    for (int i = 0; i < 5; ++i) {
        intro->gems.emplace_back(Sprite("Gem" + std::to_string(i), "intro_gem_" + std::to_string(i), rt, gemAt[i], kGems));
        GameObject* b = GameObject::Create("Butterfly" + std::to_string(i), rt);
        b->transform()->localPosition = gemAt[i] + Vector3(0.45f, 0.8f, -0.2f);
        Sprite("WingL", "intro_butterfly_wing", b->transform(), Vector3(-0.2f, 0, 0), kGems + 1)->transform()->localEulerAngles =
            Vector3(0, 0, 35);
        Sprite("WingR", "intro_butterfly_wing", b->transform(), Vector3(0.2f, 0, 0), kGems + 1)->transform()->localEulerAngles =
            Vector3(0, 0, -35);
        intro->butterflies.emplace_back(b);
    }

    // The wand swings from the right of the title to its left, its stick turning as it goes.
    GameObject* wand = GameObject::Create("Wand", rt);
    wand->transform()->localPosition = Vector3(6.2f, 2.9f, -0.5f);
    GameObject* stick = GameObject::Create("Stick", wand->transform());
    Sprite("Rod", "intro_wand_stick", stick->transform(), Vector3(0, 1.1f, 0), kWand);
    GameObject* tip = Sprite("Tip", "intro_wand_tip", stick->transform(), Vector3(0, 2.25f, -0.1f), kWand + 1);
    ParticleObject("Glitter", tip->transform(), Vector3(0, 0, 0), kWand + 1);
    GameObject* sparks = ParticleObject("SparksTime", wand->transform(), Vector3(0, 2.2f, 0), kWand + 1);
    sparks->GetComponent<ParticleSystem>()->emissionRate = 45;
    intro->wand = wand;
    intro->wandTrail = Sprite("WandTrail", "intro_wand_trail", rt, Vector3(-5.2f, 3.6f, -0.5f), kWand);
}
}  // namespace

GameObject* CreateMainCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->localPosition = Vector3(0, 0, -10);
    auto* cam = go->AddComponent<Camera>();
    // A 4:3 landscape screen shows the windows' design area (18.432 x 13.824) at scale 1.
    cam->orthographicSize = 6.912f;
    cam->backgroundColor = Color::FromBytes(52, 38, 104);
    return go;
}

void RegisterIntroScene() {
    RegisterSprites();
    SceneManager::Register("intro", BuildIntro);
}

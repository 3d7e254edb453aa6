#include "app/startup/IntroScene.h"
#include <string>
#include <tuple>
#include "app/screen/ScaleToScreen.h"
#include "app/startup/Intro.h"
#include "effects/Anchor.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/widgets/MainLogosPlacement.h"

namespace {
// Drawing orders: the title scene stays under every window (windows draw at order 0), and
// the shine lies between a logo and its words.
constexpr int kBack = -30, kLogo = -20, kShine = -19, kLogoText = -18, kGems = -16, kWand = -12;
// The title's plate (10 units wide) carries a star near either end: the name keeps between them.
constexpr float kTitleNameRoom = 6.1f;
// The title group's place in landscape: above the middle of the layout square.
const Vector3 kTitlesAt(0, 2.9f, 0);
// The key art's height above the middle: between the maker's badge and the gems in portrait.
constexpr float kKeyArtY = 3.1f;

GameObject* IntroSprite(const std::string& name, const std::string& sprite, Transform* parent, Vector3 pos, int order) {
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

    IntroSprite("Glow", "intro_glow", rt, Vector3(0, 3.2f, 2), kBack);
    const Vector3 stars[] = {{-6.5f, 6.8f, 1}, {5.8f, 6.1f, 1}, {-5.2f, -1.5f, 1}, {6.6f, -0.8f, 1}, {-2.8f, 7.3f, 1},
                             {2.9f, 7.1f, 1}, {-7.0f, 2.4f, 1}, {7.1f, 3.2f, 1}};
    for (int i = 0; i < 8; ++i) IntroSprite("Star" + std::to_string(i), "intro_star", rt, stars[i], kBack + 1);
    // Key art: the heroine waving at the left and a heap of the game's tiles at the right, held
    // at the screen's sides: beside the title in landscape, under it in portrait.
    for (const auto& [name, sprite, align, x] :
         {std::tuple{"KeyArtHeroine", "intro_key_heroine", Anchor::HAlign::Left, 3.3f},
          std::tuple{"KeyArtTiles", "intro_key_tiles", Anchor::HAlign::Right, -3.3f}}) {
        GameObject* art = IntroSprite(name, sprite, rt, Vector3(0, kKeyArtY, 1), kBack + 2);
        auto* side = art->AddComponent<Anchor>();
        side->horizontalAlign = align;
        side->verticalAlign = Anchor::VAlign::Center;
        side->offset = Vector3(x, kKeyArtY, 0);
    }

    auto* intro = GameObject::Create("Intro")->AddComponent<Intro>();

    GameObject* maker = IntroSprite("VessarLogo", "intro_maker_logo", rt, Vector3(-1.6f, 6.4f, 0), kLogo);
    Text("Name", "VESSAR", maker->transform(), Vector3(2.3f, 0, 0), 0.45f, Color::white(), kLogoText);
    intro->vessarLogoImage = maker;

    // The title group: the logos with their shines and the wand that passes over them. Its
    // anchor and placement keep it above the middle in landscape and lift it higher the
    // narrower a portrait screen is.
    GameObject* titles = GameObject::Create("Logos", rt);
    titles->transform()->localPosition = kTitlesAt;
    auto* anchor = titles->AddComponent<Anchor>();
    anchor->verticalAlign = Anchor::VAlign::Center;
    anchor->horizontalAlign = Anchor::HAlign::Center;
    anchor->offset = kTitlesAt;
    titles->AddComponent<MainLogosPlacement>();
    Transform* tt = titles->transform();

    GameObject* logo = IntroSprite("LogoImage", "", tt, Vector3(0, 3.9f, 0) - kTitlesAt, kLogo);
    Text("Title", "ORINTHAVEL", logo->transform(), Vector3(0, 0, 0), 0.62f, Color::FromBytes(110, 50, 20), kLogoText)->maxWidth =
        kTitleNameRoom;
    intro->logoImage = logo;
    GameObject* shine = IntroSprite("ShineLogoImage", "", tt, Vector3(0, 3.9f, -0.1f) - kTitlesAt, kShine);
    intro->shineLogoImage = shine;

    GameObject* smallLogo = IntroSprite("SmallLogoImage", "", tt, Vector3(0, 1.9f, 0) - kTitlesAt, kLogo);
    Text("Title", "Glimrise", smallLogo->transform(), Vector3(0, 0, 0), 0.5f, Color::white(), kLogoText);
    intro->smallLogoImage = smallLogo;
    GameObject* smallShine = IntroSprite("ShineSmallLogoImage", "", tt, Vector3(0, 1.9f, -0.1f) - kTitlesAt, kShine);
    intro->shineSmallLogoImage = smallShine;
    // The shine layers brighten the logos while the wand passes; their material carries the
    // shine texture's scale and sliding offset.
    for (GameObject* s : {shine, smallShine}) {
        auto* sr = s->GetComponent<SpriteRenderer>();
        sr->color = Color(1, 1, 1, 0.3f);
        sr->sharedMaterial = Material::Create("LogoShine");
        sr->sharedMaterial->SetVector(SpriteRenderer::kShineTexture, Vector4(1, 1, 0.6f, -0.6f));
    }

    const Vector3 gemAt[5] = {{-4.4f, -0.2f, 0}, {-2.2f, 0.25f, 0}, {0, 0.4f, 0}, {2.2f, 0.25f, 0}, {4.4f, -0.2f, 0}};
    for (int i = 0; i < 5; ++i) {
        intro->gems.emplace_back(IntroSprite("Gem" + std::to_string(i), "intro_gem_" + std::to_string(i), rt, gemAt[i], kGems));
        GameObject* b = GameObject::Create("Butterfly" + std::to_string(i), rt);
        b->transform()->localPosition = gemAt[i] + Vector3(0.45f, 0.8f, -0.2f);
        IntroSprite("WingL", "intro_butterfly_wing", b->transform(), Vector3(-0.2f, 0, 0), kGems + 1)->transform()->localEulerAngles =
            Vector3(0, 0, 35);
        IntroSprite("WingR", "intro_butterfly_wing", b->transform(), Vector3(0.2f, 0, 0), kGems + 1)->transform()->localEulerAngles =
            Vector3(0, 0, -35);
        intro->butterflies.emplace_back(b);
    }

    // The wand swings from the right of the title to its left, its stick turning as it goes.
    GameObject* wand = GameObject::Create("Wand", tt);
    wand->transform()->localPosition = Vector3(6.2f, 2.9f, -0.5f) - kTitlesAt;
    GameObject* stick = GameObject::Create("Stick", wand->transform());
    IntroSprite("Rod", "intro_wand_stick", stick->transform(), Vector3(0, 1.1f, 0), kWand);
    GameObject* tip = IntroSprite("Tip", "intro_wand_tip", stick->transform(), Vector3(0, 2.25f, -0.1f), kWand + 1);
    ParticleObject("Glitter", tip->transform(), Vector3(0, 0, 0), kWand + 1);
    GameObject* sparks = ParticleObject("SparksTime", wand->transform(), Vector3(0, 2.2f, 0), kWand + 1);
    sparks->GetComponent<ParticleSystem>()->emissionRate = 45;
    intro->wand = wand;
    intro->wandTrail = IntroSprite("WandTrail", "intro_wand_trail", tt, Vector3(-5.2f, 3.6f, -0.5f) - kTitlesAt, kWand);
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
    SceneManager::Register("intro", BuildIntro);
}

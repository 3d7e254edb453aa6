/*
 * Builds the map's objects in code, from small icon and avatar parts up to a chapter's map, level
 * list and camera path. Shared helpers create a child, a sprite, a text or a particle system, and
 * the larger builders combine them. RegisterTemplates ties string keys to builder functions, and
 * BuildChapterLevels hands some of the same keys to the level list, so key and registration must
 * stay in step. Draw order is set by hand with sorting numbers: backgrounds at -100, icons from
 * -20, the slipper from 60 and the flash from 70.
 */
#include "saga/SagaTemplates.h"
#include "saga/MapWipe.h"
#include "saga/SagaMap.h"
#include <string>
#include "saga/MapBackdrop.h"
#include "saga/LevelIconFill.h"
#include "saga/ItemsOnSpline.h"
#include "saga/LevelList.h"
#include <memory>
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "effects/ParticleScaler.h"
#include "effects/RotateMe.h"
#include "effects/WhiteFlash.h"
#include "saga/LevelIcon.h"

namespace {
constexpr Color SagaRgb(int r, int g, int b, int a = 255) { return Color::FromBytes(r, g, b, a); }

// Position and scale are local to the parent; the defaults put the child at the parent's origin at
// normal size.
GameObject* SagaChild(const char* name, Transform* parent, Vector3 at = {}, Vector3 scale = {1, 1, 1}) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->localPosition = at;
    g->transform()->localScale = scale;
    return g;
}

SpriteRenderer* Sprite(GameObject* g, const char* sprite, int order, Color color = Color::white()) {
    auto* r = g->AddComponent<SpriteRenderer>(sprite);
    r->sortingOrder = order;
    r->color = color;
    return r;
}

TextMesh* Text(GameObject* g, const std::string& text, float size, int order, Color color) {
    auto* t = g->AddComponent<TextMesh>();
    t->text = text;
    t->characterSize = size;
    t->sortingOrder = order;
    t->color = color;
    t->font = "DejaVuSans-Bold";
    return t;
}

// The body at -15 draws over the shackle at -16, which hides the shackle's foot, and both lie over
// the face at -20. Shackle and body hang under one "Lock" object so that they swing together while
// the face stays still.
GameObject* BuildPadlock() {
    GameObject* root = GameObject::Create("padlock");
    Sprite(SagaChild("Face", root->transform()), SagaTemplates::kIconLocked, -20);
    GameObject* lock = SagaChild("Lock", root->transform(), {0.6f, -0.55f, -0.2f});
    Sprite(SagaChild("Shackle", lock->transform(), {0, 0.24f, 0}), "Saga/PadlockShackle", -16);
    Sprite(SagaChild("Body", lock->transform()), "Saga/PadlockBody", -15);
    // A locked icon shakes its padlock while a finger rests on it.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("StartClinging", AnimParamType::Bool, 0);
    controller->AddState("Idle", 1, true);
    // The swing goes to 14 degrees at 0.075 s, to -14 at 0.225 s and back to 0 at 0.3 s, so
    // repeated cycles join without a jump. The track finds its target by the name "Lock", which
    // must match the child created above.
    controller->AddState("Cling", 0.3f, true)
        .Track(AnimProperty::RotationZ, {{0, 0}, {0.075f, 14}, {0.225f, -14}, {0.3f, 0}}, "Lock");
    // The one bool drives both directions, so whoever sets it must also clear it, or the padlock
    // goes on shaking.
    controller->AddTransition("Idle", "Cling").When("StartClinging", AnimCondition::Mode::If);
    controller->AddTransition("Cling", "Idle").When("StartClinging", AnimCondition::Mode::IfNot);
    controller->SetDefaultState("Idle");
    root->AddComponent<Animator>()->controller = controller;
    return root;
}

// The loop flag picks between two looks: a slow, wide, steady glitter that starts by itself, or a
// short, fast burst from a small spot that waits to be started. Callers adjust single fields on
// the returned system afterwards.
ParticleSystem* Sparkles(GameObject* g, bool loop, float rate, Color color) {
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->loop = loop;
    ps->playOnAwake = loop;
    ps->duration = loop ? 5 : 0.4f;
    ps->emissionRate = rate;
    ps->startLifetime = loop ? 1.2f : 0.9f;
    ps->startSpeed = loop ? 0.5f : 3.0f;
    ps->startSize = 0.3f;
    ps->startColor = color;
    ps->shapeRadius = loop ? 0.9f : 0.2f;
    ps->sprite = "Map/Sparkle";
    ps->sortingOrder = -8;
    return ps;
}

GameObject* BuildComingSoon() {
    GameObject* root = GameObject::Create("ComingSoon");
    // A burst of 0.4 s at 160 a second gives about 64 particles. It does not loop, so it stays
    // still until something plays it.
    Sparkles(SagaChild("Fireworks", root->transform()), false, 160, SagaRgb(255, 220, 90));
    GameObject* sprite = SagaChild("Sprite", root->transform());
    Sprite(sprite, "Saga/ComingSoonPumpkin", -14);
    Sprite(SagaChild("Glow", sprite->transform(), {0, 0, 0.1f}), "Saga/ComingSoonGlow", -15);
    Sparkles(SagaChild("SoonEffect", sprite->transform()), true, 6, SagaRgb(255, 240, 170));
    GameObject* text = SagaChild("Text", root->transform(), {0, -1.45f, -0.2f});
    const Color ink = SagaRgb(90, 40, 20);
    Text(SagaChild("Remaining", text->transform(), {0, 0.25f, 0}), "", 0.22f, -12, ink);
    GameObject* hours = SagaChild("HoursCounter", text->transform(), {0, -0.2f, 0});
    Text(SagaChild("Text", hours->transform()), "00:00:00", 0.3f, -12, ink);
    // The days group sits at the same place as the hours counter, so the two would overlap if both
    // were shown with text.
    GameObject* days = SagaChild("Days", text->transform(), {0, -0.2f, 0});
    Text(SagaChild("Text", SagaChild("DaysCounter", days->transform(), {-0.45f, 0, 0})->transform()), "", 0.3f, -12, ink);
    Text(SagaChild("Text", SagaChild("DaysString", days->transform(), {0.35f, 0, 0})->transform()), "", 0.24f, -12, ink);
    return root;
}

// Every part has sorting order -9, so that number does not rank the parts among themselves; only
// their small z offsets differ. Keep those offsets distinct when moving a part.
GameObject* BuildBird(Transform* parent) {
    GameObject* bird = SagaChild("Bird3d", parent, {0, 0.1f, -0.05f});
    Sprite(SagaChild("Body", bird->transform()), "Saga/BirdBody", -9);
    GameObject* wing = SagaChild("Wing", bird->transform(), {-0.04f, -0.03f, -0.01f});
    wing->transform()->localEulerAngles.z = 120;
    Sprite(wing, "Saga/BirdWing", -9);
    Sprite(SagaChild("Eye", bird->transform(), {0.07f, 0.05f, -0.02f}), "Saga/BirdEye", -9);
    GameObject* beak = SagaChild("Beak", bird->transform(), {0.17f, 0.0f, -0.01f});
    beak->transform()->localEulerAngles.z = -90;
    Sprite(beak, "Saga/BirdBeak", -9);
    return bird;
}
}  // namespace

// A count outside 1 to 3, including 0, takes the default branch, so callers need not check the
// range first.
const char* SagaTemplates::StarSprite(int stars) {
    switch (stars) {
    case 1: return "Saga/Stars1";
    case 2: return "Saga/Stars2";
    case 3: return "Saga/Stars3";
    default: return "";
    }
}

// The face sits on the icon object itself, while caption and stars are children under fixed names.
// The stars at -19 and the caption at -18 both draw over the face at -20.
GameObject* SagaTemplates::BuildLevelIcon(Transform* parent) {
    GameObject* icon = GameObject::Create("LevelIcon", parent);
    auto* face = Sprite(icon, kIconOpen, -20);
    face->sharedMaterial = Material::Create("LevelIconFace");
    icon->AddComponent<CircleCollider2D>()->radius = 0.95f;
    TextMesh* caption = Text(SagaChild("levelText", icon->transform(), {-0.09f, 0.2f, -0.15f}, {0.9f, 0.9f, 0.9f}), "1", 0.46f,
                             -18, Color(0, 0, 0, 0.85f));
    // Replaces the upright bold font that Text sets on everything it makes.
    caption->font = "DejaVuSans-BoldOblique";
    Sprite(SagaChild("stars", icon->transform(), {0, -1.12f, -0.1f}), "", -19);
    icon->AddComponent<LevelIcon>();
    return icon;
}

namespace {
// The glass slipper of the second-saga switch: a glowing shoe on a spinner, with sparkles.
// Its shoe material carries the emissive colour the burst fades.
GameObject* BuildSlipper() {
    // Only the glow and the shoe are under the spinner and turn with it; the sparkles hang from
    // the root and stay out of the rotation.
    GameObject* root = GameObject::Create("splipper");
    GameObject* spinner = SagaChild("Spinner", root->transform());
    spinner->AddComponent<RotateMe>();
    Sprite(SagaChild("Glow", spinner->transform(), {0, 0, 0.1f}), "Saga/SlipperGlow", 60);
    SpriteRenderer* shoe = Sprite(SagaChild("Shoe", spinner->transform()), "Saga/Slipper", 61);
    shoe->sharedMaterial = Material::Create("SlipperGlass");
    shoe->sharedMaterial->SetVector("_EmissiveColor", {0, 0, 0, 0});
    GameObject* sparkles = SagaChild("Sparkles", root->transform(), {0, 0, -0.1f});
    ParticleSystem* ps = Sparkles(sparkles, true, 24, SagaRgb(255, 245, 200));
    // Sparkles sets -8, which would draw them behind the shoe at 61, so the order is raised here.
    ps->sortingOrder = 62;
    ps->shapeRadius = 0.7f;
    ps->playOnAwake = false;   // the burst starts them
    sparkles->AddComponent<ParticleScaler>();
    return root;
}

// The white flash over the whole view: a glow that swells and fades, and falling snow.
GameObject* BuildWhiteFlash() {
    // Orders 70 and 71 put the flash and its snow in front of the slipper, whose parts use 60 to
    // 62.
    GameObject* root = GameObject::Create("WhiteFlash");
    Sprite(SagaChild("FrontGlows", root->transform()), "Saga/FlashGlow", 70, Color::black());
    GameObject* snow = SagaChild("Snow", root->transform(), {0, 6, -1});
    ParticleSystem* ps = Sparkles(snow, true, 30, Color::white());
    ps->sprite.clear();
    ps->playOnAwake = false;
    // Autostart and emission are both off, so no snow falls until the system is started and its
    // emission turned on.
    ps->emissionEnabled = false;
    ps->shapeRadius = 6;
    ps->direction = {0, -1};
    ps->spreadDegrees = 30;
    // At 1.2 units a second for 5 seconds a flake travels about 6 units, which is the height the
    // snow object sits above the root.
    ps->startSpeed = 1.2f;
    ps->startLifetime = 5;
    ps->startSize = 0.18f;
    ps->sortingOrder = 71;
    root->AddComponent<WhiteFlash>();
    return root;
}
}  // namespace

// What is passed on is a builder function for each key, not a finished object. The avatar and
// burst keys are also written into each LevelList by BuildChapterLevels.
void SagaTemplates::RegisterTemplates() {
    Templates::Register(kSlipper, BuildSlipper);
    Templates::Register(kWhiteFlash, BuildWhiteFlash);
    Templates::Register(LevelIcon::kPadlockTemplate, BuildPadlock);
    Templates::Register(LevelIcon::kComingSoonTemplate, BuildComingSoon);
    Templates::Register(kProgressAvatar, [] {
        GameObject* root = GameObject::Create("ProgressAvatar");
        Sprite(root, "Saga/AvatarPin", -10);
        Sprite(SagaChild("Frame", root->transform(), {0, 0.1f, -0.02f}), "Saga/AvatarFrame", -9);
        BuildBird(root->transform());
        return root;
    });
    Templates::Register(kPlayerAvatar, [] {
        // Friends' pictures would sit here; none are ever loaded, so it shows nothing.
        GameObject* root = GameObject::Create("PlayerAvatar");
        Sprite(root, "", -11);
        Sprite(SagaChild("Frame", root->transform()), "Saga/AvatarFrame", -11)->SetEnabled(false);
        return root;
    });
    Templates::Register(kUnlockBurst, [] {
        GameObject* root = GameObject::Create("UnlockBurst");
        ParticleSystem* ps = Sparkles(root, false, 160, SagaRgb(255, 230, 110));
        // Sparkles leaves a one-shot burst waiting, but this one has to go off as soon as it is
        // created.
        ps->playOnAwake = true;
        return root;
    });
}

SagaMap* SagaTemplates::BuildChapterMap(GameObject* logic, const char* name) {
    GameObject* mapObject = GameObject::Create(name, logic->transform());
    auto* map = mapObject->AddComponent<SagaMap>();
    // A quarter of the map's height above and below the middle puts the two image centres half a
    // height apart: a height of 20 gives 5 and -5, so two images of height 10 meet exactly at 0.
    const float half = SagaMap::mapHeight / 4;
    map->topImage = MapBackground("TopImage", mapObject->transform(), half);
    map->bottomImage = MapBackground("BottomImage", mapObject->transform(), -half);

    // The picture being wiped away during a chapter or saga change; hidden until then.
    GameObject* transition = GameObject::Create("TransitionImages", logic->transform());
    transition->AddComponent<WipeOverlay>();
    // The overlays use the same offsets as the map's own images, so they cover them exactly.
    map->transitionTopImage = MapBackground("TransitionTop", transition->transform(), half);
    map->transitionBottomImage = MapBackground("TransitionBottom", transition->transform(), -half);
    map->transitionTopImage->SetEnabled(false);
    map->transitionBottomImage->SetEnabled(false);
    return map;
}

// Order -100 keeps the picture behind the icons, which start at -20. Each call creates a material
// for its own image, so wipe values can be set on one image at a time.
SpriteRenderer* SagaTemplates::MapBackground(const char* name, Transform* parent, float y) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->localPosition = {0, y, 0.5f};
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sortingOrder = -100;
    auto m = Material::Create("MapBackground");
    // All wipe values start at 0, so the picture is drawn at rest before any wipe has set them.
    for (const char* f : {"_EffectAmount", "_time", "_a_factor", "_aa_factor", "_dx", "_dy"}) m->SetFloat(f, 0);
    r->sharedMaterial = m;
    g->AddComponent<MapBackdrop>();
    return r;
}

LevelList* SagaTemplates::BuildChapterLevels(GameObject* root, Transform* points, int count, int firstLevel) {
    GameObject* content = BuildLevelIcon(root->transform());
    content->name = "LevelIconContent";
    // This icon is only the pattern for the copies, so it is kept inactive and never shows as a
    // level itself.
    content->SetActive(false);

    GameObject* levels = GameObject::Create("ChapterLevels", root->transform());
    auto* list = levels->AddComponent<LevelList>();
    list->progressAvatarPrefab = kProgressAvatar;
    list->playerAvatarPrefab = kPlayerAvatar;
    list->unlockParticlePrefab = kUnlockBurst;
    list->levelIcon = kIconOpen;
    list->lockedLevelIcon = kIconLocked;
    list->currentlevelIcon = kIconCurrent;
    // The position in this list is the star count: index 0 is for no stars and index 3 for three.
    list->starIcons = {"", StarSprite(1), StarSprite(2), StarSprite(3)};
    auto* spline = levels->AddComponent<ItemsOnSpline>();
    spline->numItems = count;
    spline->controlPoints = points;
    spline->content = content;
    auto* fill = levels->AddComponent<LevelIconFill>();
    // The first number and the spline's settings must be in place before Fill, which lays out the
    // icons with them.
    fill->startIndex = firstLevel;
    // Lay the icons out now; the first population in play lays them again from scratch.
    spline->Fill();
    // Drops the stored positions so that the next layout does not begin with those left from this
    // one.
    spline->controlPointsPositions.clear();
    return list;
}

void SagaTemplates::BuildCameraPath(GameObject* root, const std::vector<Vector3>& controlPoints) {
    GameObject* path = GameObject::Create("CameraPath", root->transform());
    // This check must come before the index below: the size is unsigned, so size minus 1 on an
    // empty list would wrap to a huge number. The path object still exists then, without nodes.
    if (controlPoints.empty()) return;
    const int nodes = 4;
    for (int i = 0; i < nodes; ++i) {
        // Spreads four nodes evenly by index, rounding down: 10 points give 0, 3, 6, 9 and 6
        // points give 0, 1, 3, 5. The last node is always the last point; with fewer than four
        // points some nodes share a position.
        size_t index = (controlPoints.size() - 1) * static_cast<size_t>(i) / (nodes - 1);
        GameObject* node = GameObject::Create("Node" + std::to_string(i), path->transform());
        node->transform()->localPosition = controlPoints[index];
    }
}

/*
 * Builds the object tree that CloudSpawn drives and wires its parts into that component's fields.
 * The caption, sky, clouds, branches and ornaments hang under the loading text, so hiding that one
 * object leaves the plain backdrop for windows. The background, particles, hint box and camera sit
 * directly under the root. Sorting orders stack the parts, and a shared layer ties the tree to the
 * overlay's camera.
 */
#include "app/overlay/LoadingOverlayTemplate.h"
#include <cmath>
#include "app/overlay/CloudSpawn.h"
#include "effects/BranchGrow.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/templates/HolidayDecorations.h"
#include "ui/windows/UIWindowBase.h"

namespace {
// The order decides what covers what inside the overlay: 0 backdrop, 1 sky, 2 clouds, 3 stems, 4
// leaves, 5 flowers, ornaments and particles, 6 caption and hint box, 7 hint text.
GameObject* Sprite(const std::string& name, const std::string& sprite, Transform* parent, Vector3 pos, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = pos;
    auto* sr = go->AddComponent<SpriteRenderer>(sprite);
    sr->sortingOrder = order;
    return go;
}

// A branch of four stems curling away from the caption, each with two leaves and a flower.
BranchGrow* Branch(const std::string& name, Transform* parent, Vector3 pos, bool mirror) {
    GameObject* root = GameObject::Create(name, parent);
    root->transform()->localPosition = pos;
    // A negative x scale mirrors the whole branch, so one set of angles serves both sides.
    root->transform()->localScale = Vector3(mirror ? -1.5f : 1.5f, 1.5f, 1);
    auto* grow = root->AddComponent<BranchGrow>();
    grow->shineColor = Color(0.55f, 0.5f, 0.3f, 1);
    Vector3 at(0, 0, 0);
    float angle = 160;   // degrees, pointing left and a little down
    for (int i = 0; i < 4; ++i) {
        // The stem turns its pivot at the joint, so it grows out of the one before.
        GameObject* piece = GameObject::Create("Piece" + std::to_string(i), root->transform());
        piece->transform()->localPosition = at;
        piece->transform()->localEulerAngles = Vector3(0, 0, angle);
        // Stems get shorter and thinner: lengths 1.1, 0.95, 0.8, 0.65 and y scales 1, 0.88, 0.76,
        // 0.64. Dividing by 1.1 brings the stem's far end, at local x 1.1, to exactly len.
        float len = 1.1f - 0.15f * i;
        piece->transform()->localScale = Vector3(len / 1.1f, 1 - 0.12f * i, 1);
        Sprite("Stem", "branch_piece", piece->transform(), Vector3(0.55f, 0, 0), 3);
        GameObject* leaves = GameObject::Create("leaves", piece->transform());
        Sprite("Leaf0", "branch_leaf", leaves->transform(), Vector3(0.35f, 0.2f, 0), 4)->transform()->localEulerAngles =
            Vector3(0, 0, -35);
        Sprite("Leaf1", "branch_leaf", leaves->transform(), Vector3(0.75f, -0.2f, 0), 4)->transform()->localEulerAngles =
            Vector3(0, 0, 200);
        GameObject* flowers = GameObject::Create("flowers", piece->transform());
        Sprite("Flower", "branch_flower", flowers->transform(), Vector3(1.05f, 0.12f, 0), 5);
        grow->growChain.emplace_back(piece);
        // Moves to the stem's far end, where the next one starts. The first stem, at 160 degrees
        // and 1.1 long, puts the second joint at about (-1.03, 0.38); the following angles are
        // 132, 104 and 76.
        float rad = angle * 3.14159265f / 180.0f;
        at += Vector3(std::cos(rad), std::sin(rad), 0) * len;
        angle -= 28;   // curls upward
    }
    return grow;
}

GameObject* BuildLoadingOverlay() {
    // The overlay has a layer of its own, so its camera can draw this tree alone. Layer 9, for
    // example, gives the culling mask 512.
    const int layer = LayerMask::AddLayer("LoadingOverlay");
    GameObject* root = GameObject::Create("LoadingOverlay");
    // As a window backdrop it ranks with the windows, by its z just behind the one it dims.
    UIWindowBase::DrawAsWindow(root);
    auto* cloud = root->AddComponent<CloudSpawn>();
    cloud->transitionInTime = 0.5f;
    cloud->transitionOutTime = 0.5f;
    cloud->transitionOutType = Ease::InOutQuad;

    GameObject* background = Sprite("Background", "overlay_backdrop", root->transform(), Vector3(0, 0, 0), 0);
    cloud->background = background;

    GameObject* text = GameObject::Create("LoadingText", root->transform());
    cloud->loadingText = text;
    Sprite("Sky", "overlay_sky", text->transform(), Vector3(0, 0, 0), 1);
    const Vector3 puffs[] = {{-5, 4.5f, 0}, {4.5f, 3.5f, 0}, {-3.5f, -4, 0}, {5, -4.5f, 0}, {0, 6.2f, 0}, {0.5f, -6.3f, 0}};
    for (int i = 0; i < 6; ++i) Sprite("Cloud" + std::to_string(i), "overlay_cloud", text->transform(), puffs[i], 2);

    GameObject* caption = GameObject::Create("Caption", text->transform());
    caption->transform()->localPosition = Vector3(0, 0.45f, 0);
    auto* tm = caption->AddComponent<TextMesh>();
    // Only a starting text: CloudSpawn replaces it with the translated caption and sets x from the
    // measured width, while the height set above stays.
    tm->text = "Loading...";
    tm->font = "DejaVuSans-Bold";
    tm->characterSize = 0.55f;
    tm->anchor = TextAnchor::UpperLeft;
    tm->alignment = TextAlignment::Left;
    tm->sortingOrder = 6;

    cloud->branch1 = Branch("Branch1", text->transform(), Vector3(-2.5f, -0.2f, 0), false);
    cloud->branch2 = Branch("Branch2", text->transform(), Vector3(2.5f, -0.2f, 0), true);

    // The everyday ornament; holiday themes may swap it for their own decoration.
    GameObject* evolution = GameObject::Create("Evolution", text->transform());
    // CloudSpawn::Start finds the parent by its name "Evolution" when a holiday hides the
    // ornaments, so the name must stay. The five ornaments stand at x -1.4 to 1.4.
    for (int i = -2; i <= 2; ++i)
        Sprite("Ornament" + std::to_string(i + 2), "overlay_ornament", evolution->transform(),
               Vector3(i * 0.7f, -1.15f, 0), 5);
    HolidayDecorations::AddToOverlay(text->transform());

    GameObject* particles = GameObject::Create("Particles", root->transform());
    // Sparkles start above the top edge, as half the reference height is 6.912. They fall for 5 s
    // at 1.4 units per second, about 7 units, and so end near the middle.
    particles->transform()->localPosition = Vector3(0, 7.5f, 0);
    auto* ps = particles->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startLifetime = 5;
    ps->startSpeed = 1.4f;
    ps->startSize = 0.28f;
    ps->emissionRate = 10;
    ps->shapeRadius = 7;
    ps->direction = Vector2(0, -1);
    ps->spreadDegrees = 25;
    ps->alphaOverLifetimeEnd = 0.2f;
    ps->sprite = "overlay_sparkle";
    ps->sortingOrder = 5;
    cloud->particles = ps;

    GameObject* hint = Sprite("HintBox", "overlay_hint", root->transform(), Vector3(0, -4.5f, 0), 6);
    GameObject* hintTextGo = GameObject::Create("HintText", hint->transform());
    auto* ht = hintTextGo->AddComponent<TextMesh>();
    ht->characterSize = 0.3f;
    ht->color = Color::FromBytes(90, 60, 40);
    ht->sortingOrder = 7;
    cloud->hintBox = hint;
    cloud->hintText = ht;

    // While it covers a scene change the overlay is drawn by its own camera, above every
    // scene camera; as a window backdrop the scene's camera draws it behind the windows.
    GameObject* camGo = GameObject::Create("OverlayCamera", root->transform());
    camGo->transform()->localPosition = Vector3(0, 0, -100);
    auto* cam = camGo->AddComponent<Camera>();
    cam->depth = 100;
    // Clearing nothing keeps the scene's picture under the overlay, which the fade needs while the
    // overlay is partly transparent. The camera starts switched off until PlaceInFront enables it.
    cam->clearFlags = CameraClearFlags::Nothing;
    cam->cullingMask = 1 << layer;
    cam->SetEnabled(false);
    cloud->overlayCamera = cam;

    struct Layer {
        static void Set(GameObject* g, int l) {
            g->layer = l;
            for (Transform* c : g->transform()->children()) Set(c->gameObject(), l);
        }
    };
    // Done last, so that the objects built above get the layer too; one added after this would not
    // be drawn by the overlay's camera.
    if (layer >= 0) Layer::Set(root, layer);
    return root;
}
}  // namespace

void RegisterLoadingOverlayTemplate() {
    Templates::Register("Prefabs/LoadingOverlay", BuildLoadingOverlay);
}

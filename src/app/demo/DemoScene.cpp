/*
 * Builds the demo scene in code. RegisterDemoScene only hands BuildDemo to the SceneManager under
 * the name "demo"; the objects come into being when that function runs. BuildDemo makes the
 * camera, the sprites and texts, two particle systems, the trail and a small click counter, and
 * finally a DemoController that is given the parts it has to change while the demo runs.
 */
#include "app/demo/DemoScene.h"
#include "app/demo/DemoController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"

namespace {
// The object has no parent, so the local position given here is also its world position.
GameObject* Sprite(const char* name, const char* sprite, Vector3 at, int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->localPosition = at;
    go->AddComponent<SpriteRenderer>(sprite)->sortingOrder = order;
    return go;
}

TextMesh* Text(const char* name, const std::string& text, Vector3 at, float size, const char* font, Color color) {
    GameObject* go = GameObject::Create(name);
    go->transform()->localPosition = at;
    auto* t = go->AddComponent<TextMesh>();
    t->text = text;
    t->font = font;
    // Both texts use the same font size and differ in characterSize: the title's 0.1 is twice the
    // status line's 0.05.
    t->fontSize = 64;
    t->characterSize = size;
    t->color = color;
    t->sortingOrder = 10;
    return t;
}

void BuildDemo() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->localPosition = {0, 0, -10};
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color::FromBytes(36, 40, 88);

    // Sorting orders run from the panel at -1 over the tiles at 0, ring 1, texts 10, marker 15,
    // sparkles 20 and trail 25 to the burst at 30. A new object has to be fitted into this order.
    Sprite("Panel", "Demo/Panel", {0, 0.2f, 1}, -1);
    const char* tiles[] = {"Demo/Orange", "Demo/Red", "Demo/Purple", "Demo/Green", "Demo/Blue", "Demo/White"};
    for (int i = 0; i < 6; ++i) {
        // Three columns and two rows; i / 3 is a whole-number division that gives the row. Tile 4
        // has column 1 and row 1, so it lands at (0, -0.6).
        float x = -1.5f + 1.5f * (i % 3), y = 1.0f - 1.6f * (i / 3);
        Sprite("Tile", tiles[i], {x, y, 0});
    }
    // Same place as tile 5, the white one, but with a higher sorting order.
    Sprite("Ring", "Demo/Ring", {1.5f, -0.6f, -0.5f}, 1);

    TextMesh* title = Text("Title", "Glimrise", {0, 3.5f, 0}, 0.1f, "DejaVuSans-Bold", Color::FromBytes(255, 215, 60));
    // The title gets a material of its own, so the outline colour set on it does not reach the
    // status text.
    title->sharedMaterial = Material::Create("TitleText");
    title->sharedMaterial->SetColor("_OutlineColor", Color::FromBytes(90, 40, 10));
    TextMesh* status = Text("Status", "Click or tap anywhere", {0, -3.6f, 0}, 0.05f, "DejaVuSans", Color(1, 1, 1, 0.9f));

    GameObject* sparkles = GameObject::Create("Sparkles");
    sparkles->transform()->localPosition = {0, 3.5f, -1};
    auto* sp = sparkles->AddComponent<ParticleSystem>();
    sp->emissionRate = 14;
    sp->startSpeed = 0.5f;
    sp->startLifetime = 1.4f;
    sp->startSize = 0.18f;
    sp->startColor = Color::FromBytes(255, 240, 170);
    sp->shapeRadius = 1.6f;
    sp->sizeOverLifetimeEnd = 0.3f;
    sp->sortingOrder = 20;

    GameObject* burstGo = GameObject::Create("Burst");
    auto* burst = burstGo->AddComponent<ParticleSystem>();
    // This system emits nothing by itself; its particles come from the controller's Emit call on a
    // click.
    burst->playOnAwake = false;
    burst->emissionEnabled = false;
    burst->startSpeed = 3.2f;
    burst->startLifetime = 0.6f;
    burst->startSize = 0.22f;
    burst->startColor = Color::FromBytes(255, 255, 255);
    burst->gravityModifier = 0.4f;
    burst->sizeOverLifetimeEnd = 0.2f;
    // Room for ten clicks' worth of particles at 40 each.
    burst->maxParticles = 400;
    burst->sortingOrder = 30;

    GameObject* marker = Sprite("Marker", "Demo/Star", {0, -2.3f, -1}, 15);

    GameObject* trailGo = GameObject::Create("Trail");
    auto* trail = trailGo->AddComponent<LineRenderer>();
    trail->startWidth = 0.02f;
    trail->endWidth = 0.14f;
    // The controller appends new points at the end of the line, so the start is the oldest part:
    // thin and fully transparent there, wide and nearly opaque at the pointer.
    trail->startColor = Color(0.4f, 0.9f, 1, 0);
    trail->endColor = Color(0.4f, 0.9f, 1, 0.9f);
    trail->sortingOrder = 25;

    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasGroup>()->alpha = 0.95f;
    // The bar is a child of the canvas and the counter text a child of the bar, so moving the bar
    // takes the text along.
    GameObject* barGo = GameObject::Create("ClickBar", canvasGo->transform());
    barGo->transform()->localPosition = {120, 48, 0};
    barGo->AddComponent<UIRect>()->size = {200, 56};
    barGo->AddComponent<UIImage>("Demo/Bar");
    GameObject* counterGo = GameObject::Create("ClickCount", barGo->transform());
    counterGo->AddComponent<UIRect>()->size = {200, 56};
    auto* counter = counterGo->AddComponent<UIText>();
    // Same wording as the text the controller writes after a click.
    counter->text = "Clicks: 0";
    counter->fontSize = 26;

    GameObject* ctlGo = GameObject::Create("DemoController");
    auto* ctl = ctlGo->AddComponent<DemoController>();
    // The marker has to be set before the controller's Start runs, because Bob gives up at once
    // without one and the floating would not begin.
    ctl->marker = marker;
    ctl->burst = burst;
    ctl->trail = trail;
    ctl->status = status;
    ctl->counter = counter;
}
}  // namespace

// Has to be called before the scene is asked for by this name.
void RegisterDemoScene() {
    SceneManager::Register("demo", BuildDemo);
}

/*
 * Builds the prize wheel window as a tree of game objects and hands the parts to the
 * SpinWheelStage2 component, whose routines animate them. RegisterSpinWheelContent registers two
 * builders, one for the whole window and one for a single slice, and ShowDailySpin opens the
 * window through UIManager. The running code finds some parts through the component's fields and
 * others by object name or child index. Names, and the order in which children are added, are
 * therefore part of the contract: renaming or reordering them can silently switch an effect off or
 * move it to another day.
 */
#include "store/SpinWheelTemplate.h"
#include <cmath>
#include <string>
#include "effects/BranchGrow2.h"
#include "effects/ImagesFlip.h"
#include "effects/LinearMoveAround.h"
#include "effects/Pulsate.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "store/FillPie.h"
#include "store/PopulatePowerups.h"
#include "store/PopulateWheel.h"
#include "store/SpinWheelDecor.h"
#include "store/SpinWheelStage2.h"
#include "store/WheelSpin.h"
#include "store/WinMessage.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"
#include "ui/templates/WindowLook.h"
#include "ui/widgets/FillBar.h"

using namespace WindowLook;

namespace {
bool g_spinWheelTemplateRegistered = false;
// The disc's radius in window units; icons, borders, collider, pointer and branches are all placed
// relative to it.
constexpr float kRadius = 3.3f;
constexpr int kSlices = 8;
// The effects code takes child 11 of the day bar as the last day, so this count can't change
// alone.
constexpr int kDays = 12;

Color WheelRgb(int r, int g, int b, int a = 255) { return Color::FromBytes(r, g, b, a); }

// One slice: the face, its prize count, the prize image and a border glow.
GameObject* BuildSlice(Transform* disc) {
    GameObject* slice = GameObject::Create("Slice", disc);
    auto* pie = slice->AddComponent<FillPie>();
    const float h = SpriteLibrary::Size("Wheel/SliceA").y;
    // Sprites are placed by their centre, so raising the face by half its height puts its lower
    // edge on the hub. The half turn below happens about that centre and leaves the area covered
    // unchanged.
    GameObject* face = Child(slice, "Face", {0, h / 2, 0});
    face->transform()->localEulerAngles = {0, 0, 180};
    auto* faceSr = face->AddComponent<SpriteRenderer>("Wheel/SliceA");
    faceSr->sortingOrder = 1;
    pie->image = faceSr;
    GameObject* whole = Child(slice, "WholeIcon", {0, kRadius * 0.62f, -0.1f});
    pie->wholeIcon = whole;
    GameObject* icon = Child(whole, "Icon", {0, 0.25f, 0});
    icon->AddComponent<SpriteRenderer>("Wheel/Icons/magic")->sortingOrder = 3;
    pie->icon = icon;
    GameObject* icon2 = Child(whole, "Icon2", {0.25f, 0.1f, -0.05f});
    icon2->AddComponent<SpriteRenderer>("Wheel/Icons/magic")->sortingOrder = 4;
    // The second image starts hidden, for prizes that need only one.
    icon2->SetActive(false);
    pie->icon2 = icon2;
    pie->prize = icon;
    pie->caption = AddText(whole, "Caption", "", {0, -0.55f, -0.1f}, 0.5f, Color::white(), kTitleFont);
    pie->caption->sortingOrder = 5;
    GameObject* border = Child(slice, "Border", {0, kRadius * 0.55f, -0.05f});
    border->AddComponent<SpriteRenderer>("Wheel/Border")->sortingOrder = 2;
    // A spark runs round the slice's edge: from the hub out to the rim and back.
    const float halfWidth = SpriteLibrary::Size("Wheel/SliceA").x * 0.44f;
    // The border object sits 1.815 above the hub (3.3 times 0.55). Subtracting the same amount
    // makes the corner heights below count from the hub again, so base + 0.35 is 0.35 above it.
    const float base = -kRadius * 0.55f;
    GameObject* path = Child(border, "Path", {0, 0, 0});
    // Three corners in running order: near the hub, then left and right at 93% of the slice's
    // height. The half width of 0.44 instead of 0.5 keeps the run just inside the edge.
    for (Vector3 corner : {Vector3(0, base + 0.35f, 0), Vector3(-halfWidth, base + h * 0.93f, 0), Vector3(halfWidth, base + h * 0.93f, 0)})
        Child(path, "Corner", corner);
    // Starts exactly on the first corner, so the run begins without a jump.
    GameObject* spark = Child(border, "Spark", {0, base + 0.35f, -0.02f});
    spark->AddComponent<SpriteRenderer>("Wheel/Spark")->sortingOrder = 3;
    auto* sparkles = spark->AddComponent<ParticleSystem>();
    // In world space the particles stay where they were born, so the moving spark draws a tail; in
    // local space they would travel along with it.
    sparkles->simulationSpace = ParticleSystem::SimulationSpace::World;
    sparkles->startLifetime = 0.35f;
    sparkles->startSpeed = 0.2f;
    sparkles->startSize = 0.25f;
    sparkles->emissionRate = 40;
    sparkles->startColor = WheelRgb(255, 245, 200);
    sparkles->sortingOrder = 3;
    auto* run = spark->AddComponent<LinearMoveAround>();
    run->path = path->transform();
    // The same speed and endless laps that StopUnlockWheelEffect sets again, so keep the two in
    // step.
    run->speed = 20;
    run->numLaps = -1;
    // Off until ShowBorder switches it on, which is why the runner has to be searched for among
    // inactive objects too.
    border->SetActive(false);
    pie->borderEffect = border;
    return slice;
}

// The icon entries of the prize images, named by icon name.
GameObject* BuildSpriteContainer(GameObject* parent) {
    GameObject* box = Child(parent, "PrizeSprites", {0, 0, 0});
    for (const char* n : {"magic", "magic2", "magic3", "heart", "mibbet", "mice", "wand", "butterfly", "moves", "time",
                          "move1", "move2", "move3", "move4", "move5"}) {
        std::string sprite = std::string("Wheel/Icons/") + n;
        const std::string name = n;
        // This name has no picture of its own here and borrows another's.
        if (name == "mice") sprite = "Wheel/Icons/mibbet";
        // The prefix catches "move1" to "move5", which share one picture, and also "moves", whose
        // path comes out the same as before.
        if (name.rfind("move", 0) == 0) sprite = "Wheel/Icons/moves";
        AddSprite(Child(box, n, {0, 0, 0}), "Sprite", sprite, {0, 0, 0});
    }
    // The box is only a store of pictures to take from, so it is never meant to be drawn itself.
    box->SetActive(false);
    return box;
}

GameObject* BuildSpinWheel() {
    GameObject* go = GameObject::Create("SpinWheelStage2");
    auto* w = go->AddComponent<SpinWheelStage2>();
    auto* pop = go->AddComponent<PopulatePowerups>();
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->dimMask = AddDimMask(go);

    // Title.
    GameObject* top = Child(go, "TopMessage", {0, 5.55f, -1});
    w->topMessage = top;
    w->topTitle1 = AddText(top, "Title1", "", {0, 0.35f, 0}, 0.75f, Color::white(), kTitleFont);
    w->topContent1 = AddText(top, "Content1", "", {0, -0.45f, 0}, 0.45f, Color::white());
    // The second title and text lie exactly over the first pair, so only one variant may show text
    // at a time; SetTopTitleVariant does the switching.
    w->topTitle2 = AddText(top, "Title2", "", {0, 0.35f, 0}, 0.75f, Color::white(), kTitleFont);
    w->topContent2 = AddText(top, "Content2", "", {0, -0.45f, 0}, 0.45f, Color::white());

    // The wheel.
    GameObject* wheel = Child(go, "Wheel", {0, 0.4f, -1});
    AddSprite(wheel, "Glow", "Wheel/Glow", {0, 0, 0.3f})->sortingOrder = -2;
    w->backgroundGlow = Child(wheel, "BackgroundGlow", {0, 0, 0.2f});
    AddSprite(w->backgroundGlow.get(), "Glow", "Wheel/Glow", {0, 0, 0})->sortingOrder = -1;
    // Hidden until a win, when _DoWinEffect fades it in and later out again.
    w->backgroundGlow->SetActive(false);
    w->backgroundGlow2 = Child(wheel, "BackgroundGlow2", {0, 0, 0.2f});
    AddSprite(wheel, "Rim", "Wheel/Rim", {0, 0, 0.1f})->sortingOrder = 0;
    // Slices hang on the disc, while the hub, pointer and rim hang on the wheel around it, so the
    // disc can turn without them. PayTheWin picks the winner by child index, so nothing but slices
    // should become a child of the disc.
    GameObject* disc = Child(wheel, "Disc", {0, 0, 0});
    auto* populate = disc->AddComponent<PopulateWheel>();
    populate->numSlices = kSlices;
    populate->slicesVariants = {"Wheel/SliceB"};
    // The populating component gets the same builder that makes the first slice just below, so
    // slices made through it have the same parts as the first.
    populate->sliceBuilder = [](Transform* d) { return BuildSlice(d); };
    BuildSlice(disc->transform());
    auto* spin = disc->AddComponent<WheelSpin>();
    // The touch area has a radius of 3.6, slightly beyond the disc, so a swipe that starts on the
    // rim still counts.
    disc->AddComponent<CircleCollider2D>()->radius = kRadius + 0.3f;
    w->wheelSpin = spin;
    w->middleDotNormal = Child(wheel, "MiddleDot", {0, 0, -0.3f});
    AddSprite(w->middleDotNormal.get(), "Hub", "Wheel/Hub", {0, 0, 0})->sortingOrder = 8;
    // Both hubs share one spot and one sorting order, so only one of them should be visible at a
    // time.
    w->middleDotVideo = Child(wheel, "MiddleDotVideo", {0, 0, -0.3f});
    AddSprite(w->middleDotVideo.get(), "Hub", "Wheel/HubVideo", {0, 0, 0})->sortingOrder = 8;
    GameObject* pointer = Child(wheel, "Pointer", {0, kRadius + 0.25f, -0.4f});
    pointer->transform()->localEulerAngles = {0, 0, 180};
    pointer->AddComponent<SpriteRenderer>("Wheel/Pointer")->sortingOrder = 9;
    pointer->AddComponent<ClickClack>()->wheelDisc = disc;
    // The swipe hint on a plate over the wheel's lower half, clear of the rim and the hub.
    GameObject* hint = Child(wheel, "SwipeHint", {0, -1.75f, -0.5f});
    SpriteRenderer* plate = AddSprite(hint, "Back", "Wheel/Panel", {0, 0, 0});
    plate->sortingOrder = 10;
    plate->transform()->localScale = {0.62f, 0.5f, 1};
    AddText(hint, "Text", "", {0, 0, -0.1f}, 0.45f, Color::white(), kTitleFont)->sortingOrder = 11;
    w->tutorialObject = hint;

    // The 12th day's golden branches, grown leaf by leaf around the wheel.
    for (int side : {-1, 1}) {
        GameObject* branch = Child(wheel, side < 0 ? "Day12BranchLeft" : "Day12BranchRight", {side * (kRadius + 0.5f), 0, 0.05f});
        // Five leaves climb from y -2 to 2 in steps of 1. Leaves 1 and 3 stand 0.25 further out,
        // and the tilt grows from 20 to 68 degrees.
        for (int i = 0; i < 5; ++i) {
            const float y = -2.0f + i * 1.0f;
            GameObject* leaf = AddSprite(branch, "Leaf" + std::to_string(i), "Wheel/Leaf", {side * 0.25f * (i % 2), y, 0})->gameObject();
            leaf->transform()->localEulerAngles = {0, 0, side * (20.0f + 12 * i)};
        }
        w->day12Branches.emplace_back(branch->AddComponent<BranchGrow2>());
    }

    // Day bar: twelve days with their numbers and check marks, and today's marker. Every day
    // has a pale slot, so the days still to come read as plainly as the ones reached (the
    // bar's gold discs cover the slots of the days reached and today).
    GameObject* slots = Child(go, "DaySlots", {0, -4.35f, -0.95f});
    // The bar may hold the day discs and nothing else: UpdateDayMarker and the dust bag routine
    // take child i as day i + 1. The numbers' row relies on the same order.
    GameObject* bar = Child(go, "DaysCounter", {0, -4.35f, -1});
    auto* fill = bar->AddComponent<FillBar>();
    GameObject* numbers = Child(go, "BarNumbers", {0, -4.35f, -1.2f});
    GameObject* checks = Child(go, "BarNumbersCheckMarks", {0, -4.35f, -1.2f});
    GameObject* glows = Child(go, "BarNumbersGlow", {0, -4.35f, -1.1f});
    for (int i = 0; i < kDays; ++i) {
        // Centres the row on the window. Day 1 lies at -5.5 times 0.72, which is -3.96, and day 12
        // at 3.96.
        const float x = (i - (kDays - 1) / 2.0f) * 0.72f;
        const std::string day = std::to_string(i + 1);
        AddSprite(slots, "Slot" + day, "Wheel/DaySlot", {x, 0, 0})->sortingOrder = 0;
        AddSprite(bar, "Day" + day, "Wheel/Day", {x, 0, 0})->sortingOrder = 1;
        TextMesh* number = AddText(numbers, "Number" + day, day, {x, 0.02f, 0}, 0.32f, kInk, kTitleFont);
        number->sortingOrder = 5;
        // Every number carries a Pulsate, but UpdateDayMarker gives only today's a scaling above
        // 1.
        number->gameObject()->AddComponent<Pulsate>()->duration = 0.4f;
        // The number's other look: the same number in a glow. The two trade places, so the
        // day glows now and then and its number never goes away.
        SpriteRenderer* glow = AddSprite(glows, "Glow" + day, "Wheel/DayGlow", {x, 0, 0});
        // The glow and its copy of the number start fully transparent, so the plain number is the
        // look seen first.
        glow->color = Color(1, 1, 1, 0);
        glow->sortingOrder = 2;
        TextMesh* lit = AddText(glow->gameObject(), "Number", day, {0, 0.02f, -0.1f}, 0.32f, kInk, kTitleFont);
        lit->color.a = 0;
        lit->sortingOrder = 5;
        auto* flip = number->gameObject()->AddComponent<ImagesFlip>();
        flip->otherImage = glow->gameObject();
        flip->duration = 1.1f;
        AddSprite(checks, "Check" + day, "Wheel/Check", {x, 0, 0})->sortingOrder = 4;
    }
    {
        // The last day sparkles until its dust bags burst.
        auto* ps = bar->transform()->GetChild(kDays - 1)->gameObject()->AddComponent<ParticleSystem>();
        ps->startLifetime = 0.8f;
        ps->startSpeed = 0.4f;
        ps->startSize = 0.18f;
        ps->emissionRate = 6;
        ps->shapeRadius = 0.25f;
        ps->startColor = WheelRgb(255, 230, 140);
        ps->sortingOrder = 3;
    }
    // The loop's formula for i = 0, so the marker starts on day 1 until UpdateDayMarker moves it.
    // The bags below use the mirrored value to stand over day 12, at x 3.86.
    const float firstX = -(kDays - 1) / 2.0f * 0.72f;
    GameObject* marker = Child(go, "DayMarker", {firstX, -4.35f, -1.05f});
    AddSprite(marker, "Glow", "Wheel/DayGlow", {0, 0, 0})->sortingOrder = 1;
    auto* markerSparks = marker->AddComponent<ParticleSystem>();
    markerSparks->startLifetime = 0.6f;
    markerSparks->startSpeed = 0.5f;
    markerSparks->startSize = 0.15f;
    markerSparks->emissionRate = 12;
    markerSparks->shapeRadius = 0.3f;
    markerSparks->sortingOrder = 2;
    w->currentDayEffect = marker;
    GameObject* bags = Child(go, "FairyDustBags", {-firstX - 0.1f, -3.72f, -1.1f});
    // The middle bag stands 0.1 higher, and each bag lies a hair in front of the one before, so
    // the overlap is always drawn the same way.
    for (int i = 0; i < 3; ++i) AddSprite(bags, "Bag" + std::to_string(i + 1), "Wheel/DustBag", {(i - 1) * 0.22f, (i % 2) * 0.1f, -0.01f * i})->sortingOrder = 4;
    // _FairyDustExplosion speeds this animator up and then freezes it.
    bags->AddComponent<Animator>();
    w->fairyDustBags = bags;
    // The name is looked up by _FairyDustExplosion, which also moves the object onto the bags, so
    // the position given here is only a start.
    GameObject* fireworks = Child(go, "FireworksSmall", {0, 0, -4.5f});
    auto* small = fireworks->AddComponent<ParticleSystem>();
    small->playOnAwake = false;
    // Without looping, each Play gives a single burst: 0.3 s at 120 a second, about 36 sparks.
    small->loop = false;
    small->duration = 0.3f;
    small->emissionRate = 120;
    small->startSpeed = 3;
    small->startSize = 0.2f;
    small->startColor = WheelRgb(255, 220, 120);
    small->sortingOrder = 16;
    // The depth matters here: _MoveDustEffect keeps it and changes only x and y.
    GameObject* trail = Child(go, "DustTrail", {0, 0, -4.2f});
    auto* trailSparks = trail->AddComponent<ParticleSystem>();
    trailSparks->playOnAwake = false;
    // World space again, so that the dust stays behind along the curve while the emitter flies on.
    trailSparks->simulationSpace = ParticleSystem::SimulationSpace::World;
    trailSparks->startLifetime = 0.5f;
    trailSparks->startSpeed = 0.1f;
    trailSparks->startSize = 0.3f;
    trailSparks->emissionRate = 50;
    trailSparks->startColor = WheelRgb(200, 160, 255);
    trailSparks->sortingOrder = 16;
    w->trailEffect = trail;
    w->daysCounter = fill;
    w->barNumbers = numbers;
    w->barNumbersCheckMarks = checks;
    w->fairyDustMeterDaysText = AddText(go, "DaysStr", "", {0, -3.75f, -1}, 0.38f, Color::white());

    // Countdown panel.
    GameObject* timer = Child(go, "TimeMessage", {0, -2.1f, -3});
    AddSprite(timer, "Back", "Wheel/Panel", {0, 0, 0})->sortingOrder = 10;
    GameObject* canvas = Child(timer, "Canvas", {0, 0, -0.1f});
    AddText(canvas, "TimerMessage", "", {0, 0.35f, 0}, 0.4f, Color::white())->sortingOrder = 11;
    AddText(canvas, "TimerText", "", {0, -0.3f, 0}, 0.6f, WheelRgb(255, 220, 110), kTitleFont)->sortingOrder = 11;
    w->timeMessage = timer;

    // Prize panel.
    GameObject* prize = Child(go, "WinMessage", {0, 0.4f, -4});
    auto* msg = prize->AddComponent<WinMessage>();
    GameObject* panel = AddSprite(prize, "Panel", "Wheel/PrizePanel", {0, 0, 0})->gameObject();
    panel->GetComponent<SpriteRenderer>()->sortingOrder = 12;
    msg->message = AddText(prize, "Message", "", {0, 1.2f, -0.1f}, 0.45f, kInk, kTitleFont);
    msg->message->sortingOrder = 13;
    // PayTheWin reaches the count and the dust mark by the paths "Canvas/Count" and
    // "Canvas/FairyDustIcon" below this object, and needs the text component on Count itself.
    GameObject* pc = Child(prize, "Canvas", {0, 0, -0.1f});
    // One row: the prize image (grown to twice its size, pulsing), its count, the dust mark.
    // A count of two characters or more moves 0.7 to the right, the mark with it.
    AddText(pc, "Count", "", {0, -0.25f, 0}, 0.7f, kInk, kTitleFont)->sortingOrder = 13;
    AddSprite(Child(pc, "FairyDustIcon", {1.1f, -0.25f, 0}), "Sprite", "Wheel/Icons/magic", {0, 0, 0})->sortingOrder = 13;
    msg->icon = Child(prize, "Icon", {-1.3f, -0.25f, -0.2f});
    msg->icon->AddComponent<SpriteRenderer>("Wheel/Icons/magic")->sortingOrder = 14;
    msg->icon->AddComponent<Pulsate>();
    // A child of the first image, so it grows and pulses together with it.
    msg->icon2 = Child(msg->icon.get(), "Icon2", {0.25f, 0.1f, -0.05f});
    msg->icon2->AddComponent<SpriteRenderer>("Wheel/Icons/magic")->sortingOrder = 15;
    msg->allComponents = {panel, msg->message->gameObject()};
    w->winMessage = msg;

    w->defaultButton = AddTextButton(go, "ContinueButton", "green_button", "Continue", {0, -5.55f, -2});
    w->unlockWheelWithDustButton = AddTextButton(go, "UnlockButton", "golden_button", "Unlock", {0, -3.2f, -3});
    AddText(Child(w->unlockWheelWithDustButton->gameObject(), "Ammount", {1.6f, 0, -0.3f}), "Text", "", {0, 0, 0}, 0.45f,
            Color::white(), kTitleFont);
    // The unlock and video buttons occupy the same place, so both start hidden and at most one
    // should be switched on.
    w->unlockWheelWithDustButton->gameObject()->SetActive(false);
    w->playVideoButton = AddTextButton(go, "VideoButton", "blue_button", "", {0, -3.2f, -3})->gameObject();
    // Its second line (the window writes both).
    AddText(w->playVideoButton.get(), "Text2", "", {0, -0.22f, -0.35f}, 0.3f, Color::white(), kTitleFont);
    w->playVideoButton->SetActive(false);
    SpinWheelDecor::AddTo(go, wheel, w);
    pop->spritesContainer = BuildSpriteContainer(go);
    const int ui = LayerMask::NameToLayer("UI");
    // Done last so that it reaches everything built above, decorations and prize pictures
    // included. Inactive objects are asked for as well, since borders, buttons and the picture
    // store are off at this point.
    for (Transform* t : go->transform()->GetComponentsInChildren<Transform>(true)) t->gameObject()->layer = ui;
    return go;
}
}  // namespace

void RegisterSpinWheelContent() {
    // A second call returns here, so each builder is registered only once.
    if (g_spinWheelTemplateRegistered) return;
    g_spinWheelTemplateRegistered = true;
    SpinWheelDecor::RegisterUnlockWand();
    Templates::Register(std::string(UIManager::kTemplateFolder) + "/SpinWheelStage2", BuildSpinWheel);
    // Wrapped in a lambda because a template builder takes no arguments; the slice is made without
    // a parent and whoever asks for it has to place it.
    Templates::Register("SpinWheel/Slice", [] { return BuildSlice(nullptr); });
}

SpinWheelStage2* UIManager::ShowDailySpin(int stage, Fn close_action, Fn default_action) {
    // Any stage other than 2 opens nothing, and neither callback is passed on or run here. Callers
    // must be ready for null.
    if (stage != 2) return nullptr;
    return ShowInteractiveWindow<SpinWheelStage2>(std::move(close_action), std::move(default_action));
}

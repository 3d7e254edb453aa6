// The board look's templates and the heads-up display's sprites and pooled effects.
//
// Look units: the board frame is centred on "rama" and about 16 units square. Landscape puts
// the heads-up column left of the frame; portrait puts two rows above it (moves, power-ups and
// score; then goals and the score bar). The goal panel ("Goals") and the score bar
// ("Progress") exist once and move to the layout's anchors in each layout pass.
#include "board/look/HudTemplates.h"
#include <cmath>
#include <string>
#include "app/fx/FloatingText.h"
#include "app/screen/ForcePosition.h"
#include "board/look/BigFloatingText.h"
#include "board/look/BoardVisuals.h"
#include "board/look/SelectionSegment.h"
#include "board/templates/BoardSprites.h"
#include "effects/BoardEvolution.h"
#include "effects/BranchGrow.h"
#include "effects/ButterflyTrail.h"
#include "effects/FlavourTextAnim.h"
#include "effects/ProgressBar.h"
#include "effects/Anchor.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Canvas.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"
#include "ui/buttons/UIButton.h"
#include "ui/templates/HolidayDecorations.h"

namespace HudTemplates {
namespace {

const Color kInk = Color(0.29f, 0.18f, 0.13f, 1);        // the counters' dark brown
const Color kInkSoft = Color(0.45f, 0.31f, 0.2f, 1);
const Color kParchment = Color::FromBytes(252, 244, 222, 242);
const Color kParchmentEdge = Color::FromBytes(150, 105, 55);
const Color kNight = Color::FromBytes(32, 30, 72, 225);
const Color kGold = Color::FromBytes(255, 205, 70);

constexpr Vector2 kBlockSize{3.5f, 2.6f};     // moves and score panels
constexpr Vector2 kScoreBlockSize{3.9f, 2.6f};
constexpr Vector2 kGoalsSize{7.8f, 2.5f};
constexpr float kGoalSpacing = 2.55f;        // the slots as built; the display step spreads those in use
constexpr float kGoalGap = 0.1f;             // between a goal's count and its icon
constexpr float kGoalIconX = kGoalGap / 2 + 0.575f;   // the icon's centre: half its width past the gap
constexpr float kBarLength = 6.0f;
constexpr float kFrameHalf = 8.3f;            // marker distance from the frame's centre

GameObject* Node(const std::string& name, Transform* parent, Vector3 at = Vector3(0, 0, 0)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = at;
    return go;
}

SpriteRenderer* SpriteNode(const std::string& name, Transform* parent, const std::string& sprite, Vector3 at,
                           int order = 0) {
    auto* sr = Node(name, parent, at)->AddComponent<SpriteRenderer>(sprite);
    sr->sortingOrder = order;
    return sr;
}

TextMesh* TextNode(const std::string& name, Transform* parent, Vector3 at, float characterSize, Color color,
                   const std::string& text = "", bool bold = true) {
    auto* t = Node(name, parent, at)->AddComponent<TextMesh>();
    t->text = text;
    t->characterSize = characterSize;
    t->color = color;
    t->font = bold ? "DejaVuSans-Bold" : TextLayout::kDefaultFont;
    t->anchor = TextAnchor::MiddleCenter;
    t->alignment = TextAlignment::Center;
    t->sortingOrder = 2;
    return t;
}

ParticleSystem* Particles(const std::string& name, Transform* parent, Color color, float rate, bool play) {
    auto* ps = Node(name, parent)->AddComponent<ParticleSystem>();
    ps->startColor = color;
    ps->emissionRate = rate;
    ps->playOnAwake = play;
    ps->startSize = 0.25f;
    ps->startSpeed = 1.2f;
    ps->startLifetime = 0.8f;
    ps->sortingOrder = 5;
    return ps;
}

// A counter block: its panel, and beside it the counter (title and number) whose node the
// parent switch hides (the panel goes with it) and a tutorial's highlight frames, so the
// highlight's rim sits round the panel rather than half as large again as it.
void CounterBlock(const std::string& name, Transform* layout, Vector3 at, const std::string& sprite, const char* title,
                  const char* number, float numberSize, float numberWidth) {
    GameObject* block = Node(name, layout, at);
    SpriteNode("Panel", block->transform(), sprite, Vector3(0, 0, 0.1f));
    Transform* counter = Node("Counter", block->transform())->transform();
    TextNode(title, counter, Vector3(0, 0.72f, -0.2f), 0.32f, kInkSoft);
    // A long count (a five-digit score, a three-digit time) shrinks to keep a margin inside the
    // panel's rim.
    TextNode(number, counter, Vector3(0, -0.32f, -0.2f), numberSize, kInk, "0")->maxWidth =
        SpriteLibrary::Size(sprite).x * numberWidth;
}

void Layout(Transform* rama, const std::string& name, Vector3 tl, Vector3 br, Vector3 moves, Vector3 score,
            Vector3 goals, Vector3 progress, Vector3 bar, Vector3 dust) {
    Transform* l = Node(name, rama)->transform();
    Node("BoardTopLeft", l, tl);
    Node("BoardBottomRight", l, br);
    // The moves count keeps to the panel's middle: the highlight of a tutorial step on it is
    // 1.75 times the count's width and must stay clear of the score block beside it.
    CounterBlock("MovesBlock", l, moves, "Hud/MovesPanel", "TextMovesTitle", "TextMoves", 0.8f, 0.56f);
    CounterBlock("ScoreBlock", l, score, "Hud/ScorePanel", "TextScoreTitle", "TextScore", 0.6f, 0.8f);
    Node("GoalsAnchor", l, goals);
    Node("ProgressAnchor", l, progress);
    Node("PowerupMenuPosition", l, bar);
    GameObject* dustGo = Node("DustContainer", l, dust);
    SpriteNode("Bag", dustGo->transform(), "Hud/Dust", Vector3(0, 0, -0.1f), 1);
    // The fairy-dust button keeps to a top corner the display leaves free (left of the column in
    // landscape, right of the pause button's row in portrait); the daily wheel lowers it while
    // it stands open over the level.
    auto* anchor = dustGo->AddComponent<Anchor>();
    anchor->verticalAlign = Anchor::VAlign::Top;
    const bool landscape = name == "Landscape";
    anchor->horizontalAlign = landscape ? Anchor::HAlign::Left : Anchor::HAlign::Right;
    anchor->offset = landscape ? Vector3(2.2f, -1.5f, 0) : Vector3(-2.2f, -1.5f, 0);
}

void GoalPanel(Transform* rama, BoardVisuals* v) {
    GameObject* goals = Node("Goals", rama);
    SpriteNode("Panel", goals->transform(), "Hud/GoalsPanel", Vector3(0, 0, 0.1f));
    for (int k = 0; k < 3; ++k) {
        GameObject* slot = Node("Goal" + std::to_string(k), goals->transform(), Vector3((k - 1) * kGoalSpacing, 0, -0.1f));
        // Count and icon meet at the slot's point, so a two-digit goal stands centred on it.
        TextMesh* count = TextNode("Count", slot->transform(), Vector3(-kGoalGap / 2, 0, -0.2f), 0.46f, Color::white());
        count->anchor = TextAnchor::MiddleRight;
        count->alignment = TextAlignment::Right;
        SpriteRenderer* icon = SpriteNode("Icon", slot->transform(), "", Vector3(kGoalIconX, 0, -0.1f), 1);
        icon->sharedMaterial = Material::Create("GoalIcon");
        icon->sharedMaterial->SetFloat("_EffectAmount", 0);
        icon->sharedMaterial->SetFloat("_Alpha", 1);
        SpriteRenderer* check = SpriteNode("Check", slot->transform(), "", Vector3(kGoalIconX, 0, -0.3f), 3);
        v->goalDisplay[static_cast<size_t>(k)] = Ref<TextMesh>(count);
        v->goalIcon[static_cast<size_t>(k)] = Ref<SpriteRenderer>(icon);
        v->goalChek[static_cast<size_t>(k)] = Ref<SpriteRenderer>(check);
    }
    // The prince goal's distance rail under the slots.
    SpriteRenderer* rail = SpriteNode("GoalRail", goals->transform(), "Hud/GoalRail", Vector3(0, -1.0f, -0.1f), 1);
    GameObject* barGo = Node("GoalProgressBar", goals->transform(), Vector3(-3.0f, -1.0f, -0.15f));
    SpriteNode("Fill", barGo->transform(), "Hud/GoalRailFill", Vector3(3.0f, 0, 0), 2);
    v->goalRail = Ref<SpriteRenderer>(rail);
    v->goalProgressBar = Ref<ProgressBar>(barGo->AddComponent<ProgressBar>());
    rail->gameObject()->SetActive(false);
    barGo->SetActive(false);
}

void ScoreBar(Transform* rama, BoardVisuals* v) {
    GameObject* progress = Node("Progress", rama);
    SpriteNode("Rail", progress->transform(), "Hud/BarRail", Vector3(kBarLength / 2, 0, 0.1f), 0);
    GameObject* barGo = Node("ProgressBar", progress->transform(), Vector3(0, 0, 0));
    SpriteNode("Fill", barGo->transform(), "Hud/BarFill", Vector3(kBarLength / 2, 0, 0), 1);
    auto* bar = barGo->AddComponent<ProgressBar>();
    ParticleSystem* sparkle = Particles("Stars", barGo->transform(), kGold, 6, true);
    sparkle->shapeRadius = 0.2f;
    bar->starParticles = Ref<ParticleSystem>(sparkle);
    v->progressBar = Ref<ProgressBar>(bar);
    for (int i = 0; i < 4; ++i) SpriteNode("star" + std::to_string(i), progress->transform(), "", Vector3(0, 0, -2.1f), 4);
    v->butterflyTarget = Ref<Transform>(Node("ButterflyTarget", progress->transform())->transform());
    v->butterflyTargetCurrentPos = Ref<Transform>(Node("ButterflyTargetCurrent", progress->transform())->transform());
}

// A vine along the frame's rim: three stems from `at`, heading `angle` degrees and bending by
// `bend` per stem, each with a pair of leaves and the last two with a flower. Hidden until the
// board's evolution grows it.
BranchGrow* FrameVine(const std::string& name, Transform* parent, Vector3 at, float angle, float bend) {
    GameObject* root = Node(name, parent, at);
    root->transform()->localScale = Vector3(1.35f, 1.35f, 1);
    auto* grow = root->AddComponent<BranchGrow>();
    grow->shineColor = Color(0.55f, 0.5f, 0.3f, 1);
    Vector3 joint(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        const float len = 1.15f - 0.15f * static_cast<float>(i);
        // The stem turns about its joint, so it grows out of the one before.
        GameObject* piece = Node("Piece" + std::to_string(i), root->transform(), joint);
        piece->transform()->localEulerAngles = Vector3(0, 0, angle);
        piece->transform()->localScale = Vector3(len / 1.22f, 1 - 0.12f * static_cast<float>(i), 1);
        // Sorting order 0 like the board's other pieces, so a window's dim covers them; the
        // leaves and flowers stand nearer than their stem.
        SpriteNode("Stem", piece->transform(), "branch_piece", Vector3(0.61f, 0, 0));
        Transform* leaves = Node("leaves", piece->transform(), Vector3(0, 0, -0.01f))->transform();
        SpriteNode("Leaf0", leaves, "branch_leaf", Vector3(0.4f, 0.2f, 0))->transform()->localEulerAngles = Vector3(0, 0, -35);
        SpriteNode("Leaf1", leaves, "branch_leaf", Vector3(0.8f, -0.2f, 0))->transform()->localEulerAngles = Vector3(0, 0, 200);
        if (i > 0)
            SpriteNode("Flower", Node("flowers", piece->transform(), Vector3(0, 0, -0.02f))->transform(), "branch_flower",
                       Vector3(1.05f, 0.1f, 0));
        grow->growChain.emplace_back(piece);
        const float rad = angle * 3.14159265f / 180.0f;
        joint += Vector3(std::cos(rad), std::sin(rad), 0) * len;
        angle += bend;
    }
    return grow;
}

// The frame's growth at a win: the lower corners first, then the upper ones, then the middle
// of the sides. The vines keep to the rim, clear of the cells and of both heads-up layouts.
BoardEvolution* FrameEvolution(Transform* frame) {
    GameObject* root = Node("BoardEvolution", frame, Vector3(0, 0, -0.5f));
    const float e = 7.9f;   // the rim, from the frame's centre
    auto* evolution = root->AddComponent<BoardEvolution>();
    Transform* r = root->transform();
    evolution->step1Sprites = {Ref<BranchGrow>(FrameVine("VineBottomLeft", r, Vector3(-e, -e, 0), 0, -4)),
                               Ref<BranchGrow>(FrameVine("VineBottomRight", r, Vector3(e, -e, 0), 180, 4))};
    evolution->step2Sprites = {Ref<BranchGrow>(FrameVine("VineTopLeft", r, Vector3(-e, e, 0), -90, -4)),
                               Ref<BranchGrow>(FrameVine("VineTopRight", r, Vector3(e, e, 0), -90, 4))};
    evolution->step3Sprites = {Ref<BranchGrow>(FrameVine("VineLeft", r, Vector3(-e, -1.5f, 0), 90, 4)),
                               Ref<BranchGrow>(FrameVine("VineRight", r, Vector3(e, -1.5f, 0), 90, -4))};
    return evolution;
}

void PauseButton(Transform* root, const std::string& name, Vector2 inward) {
    GameObject* go = Node(name, root, Vector3(0, 0, -3));
    go->layer = LayerMask::NameToLayer("UI");
    SpriteNode("Icon", go->transform(), "Hud/Pause", Vector3(inward.x, inward.y, 0), 6);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->offset = inward;
    box->size = Vector2(1.9f, 1.9f);
    go->AddComponent<UIButton>();
}

GameObject* BuildLook(const std::string& look) {
    GameObject* root = GameObject::Create("BoardVisuals" + look);
    Transform* r = root->transform();
    GameObject* ramaGo = Node("rama", r);
    Transform* rama = ramaGo->transform();
    Node("BoardCenter", rama);
    GameObject* frame = Node("BoardFrame", rama);
    ParticleSystem* glitter = Particles("ShinyBoardGlitter", frame->transform(), Color(1, 0.95f, 0.6f, 1), 25, false);
    glitter->shapeRadius = 8;
    glitter->emissionEnabled = false;
    BoardEvolution* evolution = FrameEvolution(frame->transform());
    HolidayDecorations::AddToBoardFrame(frame->transform(), look, 7.9f);

    const float h = kFrameHalf;
    // The markers take in the heads-up display beside (landscape) or above (portrait) the frame,
    // with room below the frame for the portrait layout's downward shift, so every screen shape
    // shows all of it.
    // Landscape: the column left of the frame; the frame stands a sixth of the view right of centre.
    Layout(rama, "Landscape", Vector3(-16.7f, h, 0), Vector3(12.0f, -h, 0), Vector3(-14.25f, 6.2f, -1),
           Vector3(-10.45f, 6.2f, -1), Vector3(-12.35f, 0.2f, -1), Vector3(-15.35f, 3.3f, -1), Vector3(-12.35f, -3.5f, -1),
           Vector3(-12.35f, -6.3f, -1));
    // Portrait: two rows above the frame; the third power-up slot is placed from the screen. The
    // top row stands high enough over the goal panel for a highlight round the moves block.
    Layout(rama, "Portrait", Vector3(-h, 13.6f, 0), Vector3(h, -h - 4.5f, 0), Vector3(-6.35f, 12.45f, -1),
           Vector3(6.25f, 12.45f, -1), Vector3(-3.9f, 9.45f, -1), Vector3(1.1f, 9.45f, -1), Vector3(-2.2f, 12.45f, -1),
           Vector3(-6.45f, 14.6f, -1));

    PauseButton(r, "UI_PauseLandscape", Vector2(1.2f, 1.2f));
    PauseButton(r, "UI_PausePortrait", Vector2(1.2f, -1.2f));
    GameObject* tutorial = Node("TutorialPosition", r, Vector3(0, -9.4f, -10));

    auto* v = root->AddComponent<BoardVisuals>();
    GoalPanel(rama, v);
    ScoreBar(rama, v);
    v->tutorialPosition = Ref<Transform>(tutorial->transform());
    v->boardEvolution = Ref<BoardEvolution>(evolution);
    v->FullStar = "Hud/StarFull";
    v->EmptyStar = "Hud/StarEmpty";
    v->starEffect = kStarBurst;
    v->puffPrefab = kMovesPuff;
    v->PowerupMenuLandscape = kPowerupMenuLandscape;
    v->PowerupMenuPortrait = kPowerupMenuPortrait;
    v->goalIconCheck = "Hud/Check";
    for (TileColors c : {TileColors::Orange, TileColors::Red, TileColors::Purple, TileColors::Green, TileColors::Blue})
        v->goalIconColors[static_cast<size_t>(c) - 1] = "Hud/Icon" + BoardSprites::ColorName(c);
    v->goalIconNeutral = "Hud/IconNeutral";
    v->goalIconGoal = "Hud/IconGoal";
    v->goalIconStag = "Hud/IconStag";
    v->goalIconBreak = "Hud/IconBreak";
    v->goalIconColorSlot = "Hud/IconColorSlot";
    v->goalIconLinkSlot = "Hud/IconLinkSlot";
    v->goalIconTrap = "Hud/IconTrap";
    v->goalIconBreakBlocker = "Hud/IconBreakBlocker";
    v->goalIconSpreader = "Hud/IconSpreader";
    v->goalIconSpider = "Hud/IconSpider";
    v->goalIconPumpkin = "Hud/IconPumpkin";
    v->goalIconCoach = "Hud/IconCoach";
    v->goalIconCloth = "Hud/IconCloth";
    v->goalIconPrince = "Hud/IconPrince";
    v->goalIconPrinceLeft = "Hud/IconPrince";
    v->goalIconPrinceRight = "Hud/IconTavvy";
    v->goalIconWishMagic = "Hud/IconWishMagic";
    v->goalIconSpreadSlot = "Hud/IconSpreadSlot";
    std::string b = "Board/Back" + look;
    v->backSpriteUp = b + "Up";
    v->backSpriteDown = b + "Down";
    v->backSpriteLeft = b + "Left";
    v->backSpriteRight = b + "Right";
    v->backSpriteLeftUp = b + "LeftUp";
    v->backSpriteLeftDown = b + "LeftDown";
    v->backSpriteRightUp = b + "RightUp";
    v->backSpriteRightDown = b + "RightDown";
    return root;
}

}  // namespace

void RegisterLooks() {
    for (const char* name : kLooks) {
        std::string look = name;
        Templates::Register(std::string(BoardVisuals::kTemplatePrefix) + look, [look] { return BuildLook(look); });
    }
}

void RegisterEffects() {
    Templates::Register(kFloatingText, [] {
        GameObject* root = GameObject::Create("FloatingText");
        TextMesh* t = root->AddComponent<TextMesh>();
        t->font = "DejaVuSans-Bold";
        t->characterSize = 0.42f;
        t->sortingOrder = 20;
        t->sharedMaterial = Material::Create("FloatingText");
        t->sharedMaterial->SetColor("_Color", Color::white());
        t->sharedMaterial->SetColor("_OutlineColor", Color::black());
        root->AddComponent<FloatingText>()->timer = 0.8f;
        return root;
    });

    // The feedback word in its 3D-text form pops with two shadows; the board uses the banner
    // form below (a UI text in small capitals that its banner unrolls and gives back).
    Templates::Register(kBigFloatingText, [] {
        GameObject* root = GameObject::Create("BigFloatingText");
        auto* shadowFar = TextNode("Shadow2", root->transform(), Vector3(0.12f, -0.12f, 0.1f), 0.85f, Color(0.16f, 0.05f, 0.2f, 1));
        auto* shadowNear = TextNode("Shadow1", root->transform(), Vector3(0.06f, -0.06f, 0.05f), 0.85f, Color::FromBytes(150, 60, 20));
        TextMesh* text = root->AddComponent<TextMesh>();
        text->font = "DejaVuSans-Bold";
        text->characterSize = 0.85f;
        text->color = Color::FromBytes(255, 225, 110);
        text->sortingOrder = 31;
        shadowFar->sortingOrder = 29;
        shadowNear->sortingOrder = 30;
        auto* big = root->AddComponent<BigFloatingText>();
        big->shadows = {Ref<TextMesh>(shadowNear), Ref<TextMesh>(shadowFar)};
        return root;
    });

    Templates::Register(kBigFloatingTextBanner, [] {
        GameObject* root = GameObject::Create("BigFloatingText");
        auto* big = root->AddComponent<BigFloatingText>();
        GameObject* canvasGo = Node("Canvas", root->transform());
        auto* canvas = canvasGo->AddComponent<Canvas>();
        canvas->renderMode = Canvas::RenderMode::WorldSpace;
        canvas->sortingOrder = 30;
        canvasGo->AddComponent<ForcePosition>();
        GameObject* banner = Node("Banner", canvasGo->transform());
        banner->AddComponent<UIRect>()->size = Vector2(0, 0);
        banner->AddComponent<UIImage>("Hud/Banner");
        GameObject* textGo = Node("Text", canvasGo->transform(), Vector3(0, 0, -0.1f));
        auto* text = textGo->AddComponent<UIText>();
        text->font = "DejaVuSans-Bold";
        text->fontSize = 0.9f;
        text->color = Color::FromBytes(255, 240, 200);
        auto* anim = banner->AddComponent<FlavourTextAnim>();
        anim->text = Ref<UIText>(text);
        anim->dummy = Ref<Transform>(Node("Dummy", banner->transform())->transform());
        for (const char* fx : {"LeftFx", "RightFx", "SmokeFx"}) {
            ParticleSystem* ps = Particles(fx, banner->transform(), kGold, 20, false);
            Ref<Transform> t(ps->transform());
            if (std::string(fx) == "LeftFx") anim->leftFx = t;
            else if (std::string(fx) == "RightFx") anim->rightFx = t;
            else anim->smokeFx = t;
        }
        big->variant2Text = Ref<UIText>(text);
        return root;
    });

    Templates::Register(kSelectionSegment, [] {
        GameObject* root = GameObject::Create("SelectionSegment");
        auto* lr = root->AddComponent<LineRenderer>();
        lr->sortingOrder = 8;
        lr->sharedMaterial = Material::Create("Selection");
        auto* seg = root->AddComponent<SelectionSegment>();
        seg->lineWidth = 0.32f;
        ParticleSystem* ps = Particles("Sparkles", root->transform(), Color(1, 1, 0.8f, 1), 8, true);
        seg->selectionParticles = Ref<ParticleSystem>(ps);
        return root;
    });

    Templates::Register(kButterflyTrail, [] {
        GameObject* root = GameObject::Create("ButterflyTrail");
        auto* trail = root->AddComponent<ButterflyTrail>();
        ParticleSystem* drops = Particles("Drops", root->transform(), Color(1, 0.9f, 0.5f, 1), 15, true);
        drops->startSpeed = 0.2f;
        drops->simulationSpace = ParticleSystem::SimulationSpace::World;
        ParticleSystem* burst = Particles("Explosion", root->transform(), kGold, 0, true);
        burst->startSpeed = 3;
        ParticleSystem* flash = Particles("Flash", root->transform(), Color::white(), 0, true);
        flash->startSize = 1.2f;
        flash->startSpeed = 0;
        trail->dropEmitter = Ref<ParticleSystem>(drops);
        trail->explosionParticles = Ref<ParticleSystem>(burst);
        trail->flashParticles = Ref<ParticleSystem>(flash);
        trail->butterflyContainer = Ref<Transform>(Node("ButterflyContainer", root->transform())->transform());
        return root;
    });

    Templates::Register(kStarBurst, [] {
        GameObject* root = GameObject::Create("StarBurst");
        ParticleSystem* ps = root->AddComponent<ParticleSystem>();
        ps->startColor = kGold;
        ps->emissionRate = 0;
        ps->startSpeed = 4;
        ps->startSize = 0.35f;
        ps->loop = false;
        ps->sortingOrder = 25;
        ps->Emit(24);
        return root;
    });

    Templates::Register(kMovesPuff, [] {
        GameObject* root = GameObject::Create("MovesPuff");
        ParticleSystem* ps = root->AddComponent<ParticleSystem>();
        ps->sprite = "Hud/Puff";
        ps->playOnAwake = false;
        ps->emissionRate = 30;
        ps->startSpeed = 2;
        ps->startSize = 0.6f;
        ps->sortingOrder = 25;
        return root;
    });
}

}  // namespace HudTemplates

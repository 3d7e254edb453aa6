// The board's object templates: every board object under "BoardObjects", the sprites of the
// board looks and their frames ("BoardVisuals/FrameComponents" plus a look name; the looks
// themselves come with the heads-up display), and the environments and lights
// ("Environments/Environment" and "Environments/Light" plus a number).
#include "board/templates/BoardContent.h"
#include <iterator>
#include <memory>
#include "effects/CoatOfArmsFlags.h"
#include <string>
#include "board/controller/Environment.h"
#include "board/kinds/BlinkingTile.h"
#include "board/kinds/BlockerBreakTile.h"
#include "board/kinds/BlockerTile.h"
#include "board/kinds/Coach.h"
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/DeerPathSlot.h"
#include "board/kinds/DeerTile.h"
#include "board/kinds/DressFragment.h"
#include "board/kinds/GoalTile.h"
#include "board/kinds/KestrowTile.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "board/kinds/LinkTile.h"
#include "board/kinds/MysteryTile.h"
#include "board/kinds/PortalTileIn.h"
#include "board/kinds/PortalTileOut.h"
#include "board/kinds/PrinceTile.h"
#include "board/kinds/PumpkinTile.h"
#include "board/kinds/ReflectiveTileHorizontal.h"
#include "board/kinds/ReflectiveTileVertical.h"
#include "board/kinds/SpiderTile.h"
#include "board/kinds/SpreaderTile.h"
#include "board/kinds/TavvyTile.h"
#include "board/kinds/TrappedTile.h"
#include "board/kinds/WheelTile.h"
#include "board/look/ShineMask.h"
#include "board/objects/BackObject.h"
#include "board/objects/BreakableSlot.h"
#include "board/objects/ColorSlot.h"
#include "board/objects/HidingSlot.h"
#include "board/objects/LinkSlot.h"
#include "board/objects/NormalTile.h"
#include "board/objects/SpawnerSlot.h"
#include "board/objects/SpreadableSlot.h"
#include "board/objects/TileFlags.h"
#include "board/templates/BoardSprites.h"
#include "board/templates/StoryKindTemplates.h"
#include "effects/Anchor.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {

// For kinds that also come without a colour; None yields the "White" variant of the path.
constexpr TileColors kAllColors[] = {TileColors::None, TileColors::Orange, TileColors::Red,
                                     TileColors::Purple, TileColors::Green, TileColors::Blue};
// The order matters to the prince, whose backColors are filled by position from this list: 0 is
// Orange, 4 is Blue.
constexpr TileColors kRealColors[] = {TileColors::Orange, TileColors::Red, TileColors::Purple, TileColors::Green,
                                      TileColors::Blue};

// Adds a sprite child at a position local to the parent. The cameras stand at z -20, so a lower z
// is nearer the viewer: -0.1 lies over the parent's own sprite, 0.1 behind it. With shown false
// only the renderer is off; the child stays active and can still be found by name.
GameObject* BoardChild(GameObject* parent, const char* name, const std::string& sprite, Vector3 at, bool shown = true) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->localPosition = at;
    auto* sr = go->AddComponent<SpriteRenderer>(sprite);
    sr->SetEnabled(shown);
    return go;
}

// The shine that sweeps over a tile while a preview or the move hint points at it; hidden
// until then.
void AddShine(GameObject* go) {
    GameObject* shine = BoardChild(go, BaseTile::kShineChild, "Board/Shine", Vector3(0, 0, -0.15f), false);
    auto* sr = shine->GetComponent<SpriteRenderer>();
    // A material is made for each shine built here, so the vector set below does not touch the
    // material of another template.
    sr->sharedMaterial = Material::Create("Shine");
    sr->sharedMaterial->SetVector(SpriteRenderer::kShineTexture, Vector4(1, 1, 0, 0));
    shine->AddComponent<ShineMask>();
}

// A tile object: its sprite (none for looks that stand on children), a hit box, its shine,
// its kind's flags and colour.
template <class T>
T* TileTemplate(const char* name, const std::string& sprite, TileColors color, bool ownSprite = true) {
    // The kind's component goes on after the sprite, the hit box and the shine, so these are
    // already on the object when it is added. The component is returned, not the object, so
    // callers can fill in the kind's own fields before handing over gameObject().
    GameObject* go = GameObject::Create(name);
    if (ownSprite) go->AddComponent<SpriteRenderer>(sprite);
    go->AddComponent<BoxCollider2D>()->size = Vector2(1.5f, 1.5f);
    AddShine(go);
    T* t = go->AddComponent<T>();
    t->SetTileColor(color);
    // The flags come from the class's own kKind, so the template's name and path have no say in
    // how the tile behaves.
    ApplyTileFlags(*t, T::kKind);
    return t;
}

// A plain look: the glow shown while selected and, on coloured tiles, the butterfly marker.
void AddSelectionLook(GameObject* go, bool marker) {
    // Depths around the tile's sprite at 0: the glow at 0.1 is behind it, the butterfly at -0.2 is
    // in front, and also in front of the shine at -0.15.
    BoardChild(go, "glow", "Board/Glow", Vector3(0, 0, 0.1f), false);
    if (marker) BoardChild(go, BaseTile::kButterflyChild, "Board/Butterfly", Vector3(0.45f, 0.45f, -0.2f), false);
}

// The counterpart of TileTemplate for slots: a sprite with the grid lines just over it and a
// hidden arrow well in front, at z -2.7. It adds no hit box and no flags. Like its counterpart it
// returns the component for further set-up.
template <class T>
T* SlotTemplate(const char* name, const std::string& sprite, TileColors color) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<SpriteRenderer>(sprite);
    BoardChild(go, "grid", "Board/Grid", Vector3(0, 0, -0.05f));
    GameObject* arrow = BoardChild(go, "arrow", "Board/Arrow", Vector3(0, -0.75f, -2.7f), false);
    // Flipped for its place under the cell; SpawnerSlot undoes this when it moves the arrow to the
    // top.
    arrow->GetComponent<SpriteRenderer>()->flipY = true;
    T* s = go->AddComponent<T>();
    s->SetTileColor(color);
    // The plain name must match the sprite given to the "grid" child above, or the grid would
    // change its look once it had been lit and put out.
    s->normalGridSprite = "Board/Grid";
    s->litGridSprite = "Board/GridLit";
    return s;
}

// The pumpkin's grow, shrink and blast states: a short swell of the model each.
std::shared_ptr<const AnimatorController> PumpkinAnimations() {
    // Built on the first call and then shared by the pumpkins built here; it is handed out as
    // const because a change would reach them all.
    static std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("idle", 0.01f, false);
        // Each swell lasts 0.3 and ends at scale 1, so the model is back at its normal size
        // whatever it started from. A grow state runs 0.85, 1.15, 1; a shrink state runs 1.15,
        // 0.9, 1.
        auto swell = [&c](const char* name, float from, float peak) {
            c->AddState(name, 0.3f, false).Track(AnimProperty::ScaleXY, {{0, from}, {0.15f, peak}, {0.3f, 1}});
        };
        // The underscores in these names are uneven ("dovleac2_3" but "dovleac_3_4"), so a name
        // has to be copied as it stands, not put together from the numbers.
        for (const char* up : {"dovleac1_2", "dovleac2_3", "dovleac_3_4", "dovleac_4_5"}) swell(up, 0.85f, 1.15f);
        for (const char* down : {"dovleac2_1", "dovleac_3_2", "dovleac4_3"}) swell(down, 1.15f, 0.9f);
        // Unlike the swells this one does not come back to 1: it peaks at 1.6 after 1.4 seconds
        // and ends at 0.2, leaving the model tiny when the state is over.
        c->AddState(PumpkinTile::kExplodeState, 2.0f, false)
            .Track(AnimProperty::ScaleXY, {{0, 1}, {0.3f, 1.35f}, {1.1f, 1.25f}, {1.4f, 1.6f}, {2.0f, 0.2f}});
        c->SetDefaultState("idle");
        return c;
    }();
    return shared;
}

// Path of a coloured kind: "NormalTile" and Red give "BoardObjects/NormalTileRed". For None the
// ending is "White", so a lookup has to go through the same colour names.
std::string Path(const char* kind, TileColors c) { return std::string("BoardObjects/") + kind + BoardSprites::ColorName(c); }

// Registers a builder per path. The coloured kinds get one path for each colour, the others a
// single path; the story kinds' builders come from StoryKindTemplates.
void RegisterTiles() {
    for (TileColors c : kAllColors) {
        // The colour is captured by value, so the builder keeps its own colour after the loop has
        // moved on.
        Templates::Register(Path("NormalTile", c), [c] {
            auto* t = TileTemplate<NormalTile>("NormalTile", BoardSprites::Tile(c), c);
            AddSelectionLook(t->gameObject(), c != TileColors::None);
            return t->gameObject();
        });
        Templates::Register(Path("LinkTile", c), [c] {
            auto* t = TileTemplate<LinkTile>("LinkTile", BoardSprites::Link(c), c);
            AddSelectionLook(t->gameObject(), c != TileColors::None);
            return t->gameObject();
        });
        // Wears the plain tile's sprite with a web over it. The web starts at "Board/Web3", the
        // last entry of trapSprites, where index 0 holds "Board/Web1"; index and number differ by
        // one. It gets no butterfly marker, even when coloured.
        Templates::Register(Path("TrappedTile", c), [c] {
            auto* t = TileTemplate<TrappedTile>("TrappedTile", BoardSprites::Tile(c), c);
            AddSelectionLook(t->gameObject(), false);
            BoardChild(t->gameObject(), "web", BoardSprites::Counted("Board/Web", 3), Vector3(0, 0, -0.1f));
            for (int n = 1; n <= 3; ++n) t->trapSprites.push_back(BoardSprites::Counted("Board/Web", n));
            return t->gameObject();
        });
    }
    // Only the five real colours: there is no "BoardObjects/MysteryTileWhite" to ask for.
    for (TileColors c : kRealColors)
        Templates::Register(Path("MysteryTile", c), [c] {
            auto* t = TileTemplate<MysteryTile>("MysteryTile", BoardSprites::Mystery(c), c);
            AddSelectionLook(t->gameObject(), false);
            return t->gameObject();
        });

    // Puts the common prefix before the path. The second parameter is generic so that both lambdas
    // and the plain functions of StoryKindTemplates can be passed.
    auto simple = [](const char* path, auto make) { Templates::Register(std::string("BoardObjects/") + path, make); };
    simple("BlockerTile", [] { return TileTemplate<BlockerTile>("BlockerTile", "", TileColors::None)->gameObject(); });
    // Starts on the look "Board/Stone3" while the list holds five, so sprites[2] is the one
    // showing at first.
    simple("BlockerBreakTile", [] {
        auto* t = TileTemplate<BlockerBreakTile>("BlockerBreakTile", BoardSprites::Counted("Board/Stone", 3), TileColors::None);
        for (int n = 1; n <= 5; ++n) t->sprites.push_back(BoardSprites::Counted("Board/Stone", n));
        return t->gameObject();
    });
    simple("GoalTile", [] { return TileTemplate<GoalTile>("GoalTile", "Board/Goal", TileColors::None)->gameObject(); });
    simple("ColorBombTile", [] { return TileTemplate<ColorBombTile>("ColorBombTile", "Board/ColorBomb", TileColors::None)->gameObject(); });
    simple("SpreaderTile", [] {
        auto* t = TileTemplate<SpreaderTile>("SpreaderTile", "Board/Spreader", TileColors::None);
        t->spawnEffect = "Effects/PawSpawn";
        t->DestructionEffect = "Effects/PawRemoved";
        return t->gameObject();
    });
    simple("KestrowTile", [] { return TileTemplate<KestrowTile>("KestrowTile", "Board/Kestrow", TileColors::None)->gameObject(); });
    simple("PrinceTile", [] {
        auto* t = TileTemplate<PrinceTile>("PrinceTile", "Board/Prince", TileColors::None);
        // Behind him the chain's colour, around him the glow of the offer, over him the meeting.
        BoardChild(t->gameObject(), "back", "Board/PrinceBackRed", Vector3(0, 0, 0.05f), false);
        BoardChild(t->gameObject(), "glow", "Board/PrinceGlow", Vector3(0, 0, 0.1f), false);
        BoardChild(t->gameObject(), "win", "Board/PrinceWin", Vector3(0, 0, -0.3f), false);
        // The bound of 5 is the length of kRealColors; a colour added there needs this loop and
        // the room in backColors to grow with it.
        for (size_t i = 0; i < 5; ++i) t->backColors[i] = std::string("Board/PrinceBack") + BoardSprites::ColorName(kRealColors[i]);
        t->winSprite = "Board/PrinceWin";
        t->puffPrefab = "Effects/PrincePuff";
        return t->gameObject();
    });
    simple("TavvyTile", [] { return TileTemplate<TavvyTile>("TavvyTile", "Board/Tavvy", TileColors::None)->gameObject(); });
    // The sparks are a child that starts inactive, so nothing is emitted until it is switched on.
    // At 40 a second living 0.4 seconds, about 16 are in the air at once, each getting about 0.48
    // from its start.
    simple("WheelTile", [] {
        auto* t = TileTemplate<WheelTile>("WheelTile", "Board/Wheel", TileColors::None);
        GameObject* sparks = GameObject::Create("effect", t->transform());
        sparks->transform()->localPosition = Vector3(0, 0, -0.2f);
        auto* ps = sparks->AddComponent<ParticleSystem>();
        ps->startColor = Color::FromBytes(255, 200, 90);
        ps->emissionRate = 40;
        ps->startSpeed = 1.2f;
        ps->startSize = 0.25f;
        ps->startLifetime = 0.4f;
        // In world space the sparks already out stay where they were when the wheel moves on, and
        // so form a trail.
        ps->simulationSpace = ParticleSystem::SimulationSpace::World;
        sparks->SetActive(false);
        return t->gameObject();
    });
    simple("DeerTile", StoryKindTemplates::Deer);
    simple("ReflectiveTileHorizontal", [] {
        // The vertical look, turned by the mirror itself when it starts.
        return TileTemplate<ReflectiveTileHorizontal>("ReflectiveTileHorizontal", "Board/MirrorV", TileColors::None)->gameObject();
    });
    // Uses the same sprite as the horizontal mirror.
    simple("ReflectiveTileVertical", [] {
        return TileTemplate<ReflectiveTileVertical>("ReflectiveTileVertical", "Board/MirrorV", TileColors::None)->gameObject();
    });
    simple("SpiderTile", StoryKindTemplates::Spider);
    simple("PumpkinTile", [] {
        // Starts on the first of its five looks, which is sprites[0]. The Animator added below
        // scales this same object, so children such as the shine swell along with the pumpkin.
        auto* t = TileTemplate<PumpkinTile>("PumpkinTile", BoardSprites::Counted("Board/Pumpkin", 1), TileColors::None);
        for (int n = 1; n <= 5; ++n) t->sprites.push_back(BoardSprites::Counted("Board/Pumpkin", n));
        t->gameObject()->AddComponent<Animator>()->controller = PumpkinAnimations();
        t->puffPrefab = "Effects/PumpkinPuff";
        return t->gameObject();
    });
    simple("BlinkingTile", [] {
        auto* t = TileTemplate<BlinkingTile>("BlinkingTile", BoardSprites::Tile(TileColors::Red), TileColors::None);
        // Indexed by the colour's enum value, not by its place in the list, so the list may be
        // reordered freely but the enum values must stay within the array.
        for (TileColors c : kAllColors) t->colorSprites[static_cast<size_t>(c)] = BoardSprites::Tile(c);
        AddSelectionLook(t->gameObject(), false);
        return t->gameObject();
    });
    simple("Coach", StoryKindTemplates::Coach);
    // Portals show their look on a child, so a tile passing through (whose cell the portal
    // holds meanwhile) is never taken for a replaced one.
    simple("PortalTileIn", [] {
        // The last argument keeps a SpriteRenderer off the tile object itself; the child at z 0.05
        // then sits just behind whatever is drawn at the tile's own depth.
        auto* t = TileTemplate<PortalTileIn>("PortalTileIn", "", TileColors::None, false);
        BoardChild(t->gameObject(), "portal", "Board/PortalIn", Vector3(0, 0, 0.05f));
        return t->gameObject();
    });
    simple("PortalTileOut", [] {
        auto* t = TileTemplate<PortalTileOut>("PortalTileOut", "", TileColors::None, false);
        BoardChild(t->gameObject(), "portal", "Board/PortalOut", Vector3(0, 0, 0.05f));
        return t->gameObject();
    });
}

// Registers the slots and the pieces that are neither slots nor tiles, such as the background and
// the line destroyer, under the same prefix as the tiles.
void RegisterSlotsAndPieces() {
    auto simple = [](const char* path, auto make) { Templates::Register(std::string("BoardObjects/") + path, make); };
    simple("NormalSlot", [] { return SlotTemplate<NormalSlot>("NormalSlot", "Board/Slot", TileColors::None)->gameObject(); });
    simple("BreakableSlot", [] {
        return SlotTemplate<BreakableSlot>("BreakableSlot", "Board/SootSlot", TileColors::None)->gameObject();
    });
    simple("LinkSlot", [] { return SlotTemplate<LinkSlot>("LinkSlot", "Board/LinkSlot", TileColors::None)->gameObject(); });
    simple("HidingSlot", [] {
        // The front's depth is relative to the slot: at -0.45 it lands between the tile at 0 and
        // the fragment at 0.3 only while the slot's own z is between 0.45 and 0.75. A slot at 0.5,
        // for example, puts it at 0.05. Moving any of the three means checking the others.
        auto* s = SlotTemplate<HidingSlot>("HidingSlot", "Board/HidingSlot", TileColors::None);
        // Over the dress fragment (z 0.3 on the board), under the tile (z 0).
        BoardChild(s->gameObject(), "front", BoardSprites::Counted("Board/HidingFront", 3), Vector3(0, 0, -0.45f));
        // Here too the look shown first, number 3, is the last entry of the list.
        for (int n = 1; n <= 3; ++n) s->frontSprites.push_back(BoardSprites::Counted("Board/HidingFront", n));
        return s->gameObject();
    });
    simple("SpawnerSlot", [] {
        auto* s = SlotTemplate<SpawnerSlot>("SpawnerSlot", "Board/SpawnerSlot", TileColors::None);
        // The spawner's arrow shows from the start, above the cell.
        GameObject* arrow = s->transform()->Find("arrow")->gameObject();
        // Reworks the hidden arrow every slot template has: moved from 0.75 below the centre to
        // 0.6 above it, flipped back and switched on. It is found by its name "arrow", so renaming
        // that child in SlotTemplate would break this lookup.
        arrow->transform()->localPosition = Vector3(0, 0.6f, -2.7f);
        arrow->GetComponent<SpriteRenderer>()->flipY = false;
        arrow->GetComponent<SpriteRenderer>()->SetEnabled(true);
        return s->gameObject();
    });
    simple("SpreadableSlot", [] {
        return SlotTemplate<SpreadableSlot>("SpreadableSlot", "Board/SpreadableSlot", TileColors::None)->gameObject();
    });
    simple("DeerPathSlot", StoryKindTemplates::DeerPathSlot);
    for (TileColors c : kAllColors)
        Templates::Register(Path("ColorSlot", c), [c] {
            auto* s = SlotTemplate<ColorSlot>("ColorSlot", BoardSprites::ColorSlot(c), c);
            GameObject* puff = GameObject::Create("puff", s->transform());
            auto* ps = puff->AddComponent<ParticleSystem>();
            // Neither plays by itself nor emits, so the puff stays silent until the slot starts
            // it.
            ps->playOnAwake = false;
            ps->emissionEnabled = false;
            return s->gameObject();
        });

    simple("BackObject", [] {
        GameObject* go = GameObject::Create("BackObject");
        go->AddComponent<SpriteRenderer>("Board/Back");
        go->AddComponent<BackObject>();
        return go;
    });
    simple("LineDestroyEffect", [] {
        GameObject* go = GameObject::Create("LineDestroyEffect");
        go->AddComponent<LineDestroyEffect>();
        // The names of these two children have to equal kVerticalChild and kHorizontalChild of
        // LineDestroyEffect. They sit in the lower left and lower right corners, so both can be
        // seen together on a cross.
        BoardChild(go, "vertical", "Board/ArrowV", Vector3(-0.45f, -0.45f, -0.5f));
        BoardChild(go, "horizontal", "Board/ArrowH", Vector3(0.45f, -0.45f, -0.5f));
        return go;
    });
    simple("DressFragment", StoryKindTemplates::DressFragment);
}

struct LookColors {
    const char* name;
    Color wood;
    Color edge;
};

const LookColors kBoardLooks[] = {
    {"Gold", Color::FromBytes(120, 90, 40, 235), Color::FromBytes(255, 215, 90)},
    {"Wood", Color::FromBytes(110, 70, 40, 235), Color::FromBytes(200, 150, 90)},
    {"Stone", Color::FromBytes(90, 90, 100, 235), Color::FromBytes(180, 180, 195)},
    {"Winter", Color::FromBytes(120, 150, 190, 235), Color::FromBytes(230, 245, 255)},
    // The holiday themes' looks.
    {"Snowfall", Color::FromBytes(50, 70, 120, 235), Color::FromBytes(240, 240, 250)},
    {"Harvest", Color::FromBytes(120, 70, 30, 235), Color::FromBytes(255, 150, 30)},
    {"Blossom", Color::FromBytes(80, 110, 60, 235), Color::FromBytes(242, 123, 168)},
};

// One template per row of the table: "Gold" gives the path "BoardVisuals/FrameComponentsGold" and
// the sprite "Board/FrameGold". A new row therefore needs a frame sprite of the same ending.
void RegisterLooks() {
    for (const LookColors& l : kBoardLooks) {
        std::string look = l.name;
        Templates::Register("BoardVisuals/FrameComponents" + look, [look] {
            GameObject* root = GameObject::Create("FrameComponents" + look);
            // Behind the background pieces.
            BoardChild(root, "frame", "Board/Frame" + look, Vector3(0, 0, 4));
            return root;
        });
    }
}

// Sky colours of the environments, repeated for higher numbers.
const Color kSkies[] = {Color::FromBytes(36, 40, 88), Color::FromBytes(30, 70, 60), Color::FromBytes(70, 40, 80),
                        Color::FromBytes(25, 55, 95), Color::FromBytes(80, 50, 35), Color::FromBytes(40, 40, 50)};
// Numbers 1 to 30 belong to the levels. The themes are counted on from here, so raising this
// shifts the numbers of the theme environments.
constexpr int kEnvironments = 30;
// From the screen edge to the heroine's anchor. Landscape: the strip left of the display
// column, the feet a little below the middle; the board look still moves her up to 1.5 to
// the right on wide screens. Portrait: under the board, the model's own pose lifting her
// 2.75 off the bottom, at the left so the tutorial's bubble has the rest of the strip.
const Vector3 kHeroineLandscapeOffset(1.15f, -4.75f, 0);
const Vector3 kHeroinePortraitOffset(1.3f, -2.15f, 0);

// The holiday themes' environments follow the levels' ones: a sky and its weather.
struct ThemeSky {
    const char* kind;
    Color sky;
};
// The order fixes the numbers: with 30 level environments Snow is 31, Leaf 32 and Blossom 33. The
// kind is also part of the particle's sprite name, as in "Holidays/SnowParticle".
const ThemeSky kThemeSkies[] = {{"Snow", Color::FromBytes(35, 48, 107)},
                                {"Leaf", Color::FromBytes(92, 52, 30)},
                                {"Blossom", Color::FromBytes(58, 92, 70)}};

// Flakes, leaves or petals drifting down behind the board.
void AddWeather(GameObject* root, const std::string& kind) {
    GameObject* go = GameObject::Create("Weather", root->transform());
    // Starts at height 12 and falls at 2.2 for 9 seconds, about 19.8 in all, which carries a
    // particle going straight down to roughly -7.8. Changing the speed or the lifetime alone
    // changes where they vanish.
    go->transform()->localPosition = Vector3(0, 12, 2);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->sprite = "Holidays/" + kind + "Particle";
    ps->playOnAwake = true;
    ps->emissionRate = 6;
    ps->startLifetime = 9;
    ps->startSpeed = 2.2f;
    ps->startSize = 0.35f;
    ps->shapeRadius = 18;
    ps->direction = Vector2(0, -1);
    ps->spreadDegrees = 20;
    // At 6 a second living 9 seconds about 54 are alive at once, so the cap leaves room; a rate
    // above 8 would run into it.
    ps->maxParticles = 80;
    ps->simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->sortingOrder = -20;
}

// Registers an environment and a light for each number, level ones first and then the themes. An
// environment holds two cameras, two places for the heroine and two for the light, one of each for
// landscape and one for portrait.
void RegisterEnvironments() {
    const int themes = static_cast<int>(std::size(kThemeSkies));
    for (int n = 1; n <= kEnvironments + themes; ++n) {
        // Padded to two digits: 5 becomes "05" and 31 stays "31". The paths use this text, and so
        // does the test for the castle scenery below, which would stop matching without the
        // padding.
        std::string nn = n < 10 ? "0" + std::to_string(n) : std::to_string(n);
        const bool theme = n > kEnvironments;
        // Level skies repeat after six, so 7 has the sky of 1 again. The 6 must follow the length
        // of kSkies, since a larger divisor would read past its end. A theme's index counts from
        // 0: 31 - 30 - 1 is the first row.
        Color sky = theme ? kThemeSkies[n - kEnvironments - 1].sky : kSkies[(n - 1) % 6];
        std::string weather = theme ? kThemeSkies[n - kEnvironments - 1].kind : "";
        Templates::Register("Environments/Environment" + nn, [nn, sky, weather] {
            GameObject* root = GameObject::Create("Environment" + nn);
            auto* env = root->AddComponent<Environment>();
            // The two cameras are set up alike, down to the tag; they differ in name and in the
            // field of the Environment that refers to them. Choosing between them is left to
            // whoever uses those fields.
            for (int i = 0; i < 2; ++i) {
                GameObject* camGo = GameObject::Create(i == 0 ? "LandscapeCamera" : "PortraitCamera", root->transform());
                camGo->tag = "MainCamera";
                camGo->transform()->localPosition = Vector3(0, 0, -20);
                auto* cam = camGo->AddComponent<Camera>();
                cam->backgroundColor = sky;
                cam->orthographicSize = 9;
                if (i == 0) env->landscapeCamera = Ref<Camera>(cam);
                else env->portraitCamera = Ref<Camera>(cam);
            }
            // Makes a bare child to mark a place and returns a reference to its transform, ready
            // for the fields of the Environment.
            auto point = [root](const char* name, Vector3 at) {
                GameObject* go = GameObject::Create(name, root->transform());
                go->transform()->localPosition = at;
                return Ref<Transform>(go->transform());
            };
            // The heroine stands in the strip the board and its display leave free: at the left
            // edge in landscape, at the bottom left in portrait, wherever the screen's edges fall.
            env->characterRoot = point("CharacterRoot", Vector3(-11, -4, 0));
            auto* left = env->characterRoot->gameObject()->AddComponent<Anchor>();
            left->horizontalAlign = Anchor::HAlign::Left;
            // Landscape measures from the middle of the left edge: 1.15 inwards and 4.75 down.
            left->verticalAlign = Anchor::VAlign::Center;
            left->offset = kHeroineLandscapeOffset;
            env->characterRootPortrait = point("CharacterRootPortrait", Vector3(0, -11, 0));
            auto* bottom = env->characterRootPortrait->gameObject()->AddComponent<Anchor>();
            bottom->horizontalAlign = Anchor::HAlign::Left;
            bottom->verticalAlign = Anchor::VAlign::Bottom;
            // Portrait measures from the bottom left corner. The negative height puts the anchor
            // 2.15 below the screen's edge, since the model's pose does the lifting.
            bottom->offset = kHeroinePortraitOffset;
            env->lightRoot = point("LightRoot", Vector3(0, 8, -5));
            env->lightPortrait = point("LightPortrait", Vector3(0, 12, -5));
            // The castle scenery raises its flags for the coat of arms.
            if (nn == "05") CoatOfArmsFlags::AddTo(root);
            // Only the theme environments carry a weather kind; the levels' ones skip this.
            if (!weather.empty()) AddWeather(root, weather);
            return root;
        });
        // A bare named object, registered for each environment number, so that a light's path
        // exists wherever an environment's does.
        Templates::Register("Environments/Light" + nn, [nn] { return GameObject::Create("Light" + nn); });
    }
}

}  // namespace

// Fills the three families of paths: "BoardObjects" from the first two calls, "BoardVisuals" from
// the third and "Environments" from the last.
void RegisterBoardTemplates() {
    RegisterTiles();
    RegisterSlotsAndPieces();
    RegisterLooks();
    RegisterEnvironments();
}

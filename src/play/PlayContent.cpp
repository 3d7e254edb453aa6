/*
 * Registers the prefab-like templates that play needs and the scenes that use them, so that a
 * level is assembled in code. RegisterPlayContent must run before any of these scenes loads, as it
 * makes the template names known and stores each scene's builder for later. BuildLevelScene then
 * creates the board object and hands ConnectGame its references and template names. Optional
 * templates are looked up at that moment, so whichever are registered by then decide what the
 * level gets. The two demo scenes reuse the same builder after choosing a level.
 */
#include "play/PlayContent.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "board/look/HudTemplates.h"
#include "board/look/SelectionHint.h"
#include "board/look/SelectionSegment.h"
#include "board/look/TileBreakColors.h"
#include "board/objects/effects/EffectPools.h"
#include "board/tutorial/TutorialMask.h"
#include "board/tutorial/TutorialTemplates.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "play/ConnectGame.h"
#include "play/PlayDemo.h"

namespace {

// The renderer starts disabled, so a new hint shows nothing until a marker is switched on.
// Position and rotation are local to the hint, which lets the markers follow it.
GameObject* MarkerChild(GameObject* root, const char* name, const char* sprite, Vector3 at, float rotation) {
    GameObject* go = GameObject::Create(name, root->transform());
    go->transform()->localPosition = at;
    go->transform()->localEulerAngles = Vector3(0, 0, rotation);
    auto* sr = go->AddComponent<SpriteRenderer>(sprite);
    sr->sortingOrder = 20;
    sr->sharedMaterial = Material::Create("SelectionHint");
    sr->SetEnabled(false);
    return go;
}

// With no play on awake, no loop and an emission rate of 0, the system stays silent until other
// code makes it emit. The pointer is returned so a caller can adjust single settings.
ParticleSystem* Burst(GameObject* root, const char* name, Color colour, float size, float speed, float life) {
    GameObject* go = GameObject::Create(name, root->transform());
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->emissionRate = 0;
    ps->startColor = colour;
    ps->startSize = size;
    ps->startSpeed = speed;
    ps->startLifetime = life;
    ps->gravityModifier = 0.6f;
    ps->sizeOverLifetimeEnd = 0.3f;
    ps->maxParticles = 64;
    ps->sortingOrder = 15;
    return ps;
}

// Turns the name of an unregistered template into an empty string, so the field it fills does not
// name something that cannot be instantiated.
std::string IfExists(const char* path) { return Templates::Exists(path) ? std::string(path) : std::string(); }

}  // namespace

void PlayContent::RegisterTemplates() {
    // The lambda runs for the template, not here. It adds the component after the children, so
    // they already exist under their agreed names when the component arrives.
    Templates::Register(kSelectionHint, [] {
        GameObject* root = GameObject::Create("SelectionHint");
        // Left, right, down, up: each points away from the tile.
        MarkerChild(root, SelectionHint::kArrowNames[0], "Hint/Arrow", Vector3(-2, 0, -2.1f), 90);
        // The arrow sprite points up when unrotated: 90 degrees turns it left, -90 right and 180
        // down. The order of kArrowNames must match these positions.
        MarkerChild(root, SelectionHint::kArrowNames[1], "Hint/Arrow", Vector3(2, 0, -2.1f), -90);
        MarkerChild(root, SelectionHint::kArrowNames[2], "Hint/Arrow", Vector3(0, -2, -2.1f), 180);
        MarkerChild(root, SelectionHint::kArrowNames[3], "Hint/Arrow", Vector3(0, 2, -2.1f), 0);
        MarkerChild(root, SelectionHint::kCircleName, "Hint/Circle", Vector3(0, 0, -2.1f), 0);
        MarkerChild(root, SelectionHint::kHeartName, "Hint/Heart", Vector3(0, 0, -2.1f), 0);
        MarkerChild(root, SelectionHint::kCoatName, "Hint/CoatOfArms", Vector3(0, 0, -2.1f), 0);
        root->AddComponent<SelectionHint>();
        return root;
    });

    Templates::Register(kTileExplosion, [] {
        GameObject* root = GameObject::Create("NormalTileExplosion");
        Burst(root, TileBreakColors::kChipsOrange, Color::FromBytes(255, 150, 30), 0.22f, 4, 0.5f);
        Burst(root, TileBreakColors::kChipsPurple, Color::FromBytes(165, 85, 225), 0.22f, 4, 0.5f);
        Burst(root, TileBreakColors::kChipsRed, Color::FromBytes(235, 50, 70), 0.22f, 4, 0.5f);
        Burst(root, TileBreakColors::kChipsBlue, Color::FromBytes(50, 140, 240), 0.22f, 4, 0.5f);
        Burst(root, TileBreakColors::kChipsGreen, Color::FromBytes(70, 200, 90), 0.22f, 4, 0.5f);
        Burst(root, TileBreakColors::kChipsOrinth, Color::FromBytes(240, 240, 250), 0.22f, 4, 0.5f);
        // Beams and flash override the 0.6 gravity that Burst sets, so they do not sink like the
        // chips. The flash also has speed 0: it stays in place, 1.6 in size, for 0.15 seconds.
        Burst(root, TileBreakColors::kBeams, Color(1, 1, 0.8f, 0.8f), 0.12f, 7, 0.3f)->gravityModifier = 0;
        Burst(root, TileBreakColors::kFlash, Color(1, 1, 1, 0.7f), 1.6f, 0, 0.15f)->gravityModifier = 0;
        root->AddComponent<TileBreakColors>();
        return root;
    });

    // The plain segment, for a scene without the look's own.
    Templates::Register(kChainSegment, [] {
        GameObject* root = GameObject::Create("ChainSegment");
        auto* lr = root->AddComponent<LineRenderer>();
        lr->sortingOrder = 8;
        lr->sharedMaterial = Material::Create("Selection");
        root->AddComponent<SelectionSegment>()->lineWidth = 0.32f;
        return root;
    });
}

// Templates must be registered beforehand, since the hint and the tutorial mask are instantiated
// right here. Both are checked for null, and the level is built without them if they cannot be
// made.
void PlayContent::BuildLevelScene() {
    GameObject* env = GameObject::Create("Environment");
    GameObject* hint = Instantiate(kSelectionHint);
    GameObject* go = GameObject::Create("Board");
    // Board goes on before ConnectGame, and both share one object, so the board is already present
    // when the game component is added.
    go->AddComponent<Board>();
    auto* game = go->AddComponent<ConnectGame>();
    game->environmentContainer = Ref<Transform>(env->transform());
    if (hint) game->selectionHint = Ref<SelectionHint>(hint->GetComponent<SelectionHint>());
    game->floatingTextPrefab = IfExists(HudTemplates::kFloatingText);
    game->bigFloatingTextPrefab = IfExists(HudTemplates::kBigFloatingTextBanner);
    game->butterflyEffect = IfExists(HudTemplates::kButterflyTrail);
    // Unlike the optional names, this one never ends up empty: without the look's own segment it
    // falls back to the plain one registered above.
    game->segmentPrefab = Templates::Exists(HudTemplates::kSelectionSegment) ? HudTemplates::kSelectionSegment : kChainSegment;
    game->normalTileBreakEffect = kTileExplosion;
    // The effects' own templates: their pools are filled when the board starts, so a turn
    // takes copies and makes none.
    game->temporarySubstitutionPrefab = IfExists(EffectPools::kTemporarySubstitution);
    game->butterflyPrefab = IfExists(EffectPools::kButterfly);
    game->colorBombArrowPrefab = IfExists(EffectPools::kColorBombArrow);
    game->lineDestroySmokePrefab = IfExists(EffectPools::kLineDestroyerTrail);
    // The tutorial names are set without an existence check, because RegisterPlayContent registers
    // those templates along with the others.
    game->tutorialTextPrefab = TutorialTemplates::kText;
    game->tutorialPointerPrefab = TutorialTemplates::kPointer;
    if (GameObject* mask = Instantiate(TutorialTemplates::kMask))
        game->tutorialMask = Ref<TutorialMask>(mask->GetComponent<TutorialMask>());
}

void RegisterPlayContent() {
    PlayContent::RegisterTemplates();
    TutorialTemplates::Register();
    // Only the builder is stored. The level scene expects its level to have been chosen elsewhere,
    // whereas the demo scenes set level 1 themselves.
    SceneManager::Register(GlobalVars::GAME_SCENE, [] { PlayContent::BuildLevelScene(); });
    SceneManager::Register("play-demo", [] {
        // The texts first: the level reads its title through them.
        if (Locale::texts.empty()) Locale::LoadLocale(Locale::DetectLocale());
        // The level is set before the scene is built, so the board's components find it in place.
        LevelManager::SetCurrentLevel(1, LevelManager::LevelTypes::Normal);
        PlayContent::BuildLevelScene();
    });
    SceneManager::Register("play-demo-chain", [] {
        if (Locale::texts.empty()) Locale::LoadLocale(Locale::DetectLocale());
        LevelManager::SetCurrentLevel(1, LevelManager::LevelTypes::Normal);
        PlayContent::BuildLevelScene();
        // Added last, once the board and game it is to work with exist. This is the only
        // difference from the plain demo scene.
        GameObject::Create("PlayDemo")->AddComponent<PlayDemo>();
    });
}

/*
 * Builds the level scene around the grid and routes what happens on it during play. Awake secures
 * a Board and starts hiding ghost tiles; Start then makes sure there is level data before it
 * builds the look, environment, character and pools. Update stays idle while isLoading is set or a
 * window is open. Tiles report through AddTileScore, OnBoardObjectDestroyed and
 * OnTileStoppedMoving, which pass the news to the level's goals, the score stars and the slots.
 * These methods share board, levelData and boardVisuals, and check them before use because each
 * may be empty.
 */
#include "board/controller/BaseBoard.h"
#include "app/config/HollidaysManager.h"
#include "app/fx/ObjectPoolManager.h"
#include "app/input/UIInputEvent.h"
#include "app/input/UIInputManager.h"
#include "app/player/UserData.h"
#include "app/screen/ScreenSizeListener.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/LevelManager.h"
#include "app/startup/MainController.h"
#include "board/controller/Environment.h"
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/DressFragment.h"
#include "board/kinds/GoalTile.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "board/kinds/SpiderTile.h"
#include "board/kinds/SpreaderTile.h"
#include "board/level/LevelData.h"
#include "board/objects/ColorSlot.h"
#include "board/look/BoardVisuals.h"
#include "board/look/OrinthavelCharacter.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "ui/UIManager.h"

namespace {
// Pads 0 to 9 with one zero, so 7 gives "07" while 12 stays "12"; the result completes the
// environment and light template names.
std::string TwoDigits(int n) { return n >= 0 && n < 10 ? "0" + std::to_string(n) : std::to_string(n); }
}  // namespace

// ---- life cycle ----

void BaseBoard::Awake() {
    isLoading = true;
    effectsToTrigger.clear();
    board = Ref<Board>(GetComponent<Board>());
    if (!board) {
        Debug::LogError("BaseBoard: no Board on " + gameObject()->name + "; adding one");
        board = Ref<Board>(gameObject()->AddComponent<Board>());
    }
    // A first pass runs at once, because the routine waits for the end of a frame before its own
    // first pass.
    HuntGhostTilesPass();
    StartRoutine(HuntGhostTiles(), "HuntGhostTiles");
}

void BaseBoard::Start() {
    Application::targetFrameRate = GlobalVars::fpsLimit;
    levelData = LevelManager::currentLevelData;
    // With no level chosen beforehand, the board's default level is selected and the shared
    // pointer is read again; it may still be empty, so later steps keep testing it.
    if (!levelData) {
        LevelManager::SetCurrentLevel(defaultLevelIndex,
                                      defaultLevelTSY ? LevelManager::LevelTypes::TSY : LevelManager::LevelTypes::Normal);
        levelData = LevelManager::currentLevelData;
    }
    BuildSceneLook();
    if (ScreenSizeListener* l = ScreenSizeListener::Instance()) {
        // The handler ids are kept for OnDestroy. The lambdas capture this, so they must be
        // removed before the board goes away.
        screenSizeHandler_ = l->OnScreenSizeChanged.Add([this](int w, int h) { OnScreenSizeChanged(w, h); });
        screenSizeHandler2_ = l->OnScreenSizeChangedSecondary.Add([this](int w, int h) { OnScreenSizeChanged2nd(w, h); });
    }
    LoadMysteryTilesSpawnChances();
}

// The order matters: the look comes first because everything else is attached to its BoardVisuals,
// and the tile root must exist before the pools that use it as parent.
void BaseBoard::BuildSceneLook() {
    const HollidaysManager::Holliday* holiday =
        HollidaysManager::Instance() ? HollidaysManager::Instance()->GetFirstActiveHollyday() : nullptr;

    // Later choices win: Gold is the default, one of three names from the level replaces it, and a
    // holiday's board replaces both. A "Wood" level during a holiday with board "Winter" shows
    // Winter.
    std::string look = "Gold";
    if (levelData && (levelData->boardVisualsIndex == "Wood" || levelData->boardVisualsIndex == "Stone" ||
                      levelData->boardVisualsIndex == "Winter"))
        look = levelData->boardVisualsIndex;
    if (holiday && !holiday->board_name.empty()) look = holiday->board_name;
    if (!Templates::Exists("BoardVisuals/BoardVisuals" + look)) {
        Debug::LogError("BaseBoard: no board look " + look + "; showing Gold");
        look = "Gold";
    }
    GameObject* lookGo = Instantiate("BoardVisuals/BoardVisuals" + look, Vector3(0, 0, 0), Vector3(0, 0, 0));
    BoardVisuals* visuals = lookGo ? lookGo->GetComponent<BoardVisuals>() : nullptr;
    // Without this component the build ends here, so no environment, tile root or pools are made.
    if (!visuals) {
        Debug::LogError("BaseBoard: the board look carries no BoardVisuals");
        return;
    }
    boardVisuals = Ref<BoardVisuals>(visuals);
    visuals->board = board;
    visuals->InitWithLevelData(levelData);
    visuals->PlaceScoreStars();

    if (GameObject* frame = visuals->boardFrame.get()) {
        // The frame parts use the same suffix as the look, so a fall back to Gold changes both
        // together.
        if (GameObject* f = Instantiate("BoardVisuals/FrameComponents" + look, frame->transform()->position(), Vector3(0, 0, 0)))
            f->transform()->SetParent(frame->transform(), true);
    }

    int envNumber = levelData ? levelData->environmentIndex : 1;
    // A holiday number of 0 or less leaves the level's environment in place.
    if (holiday && holiday->environment_index > 0) envNumber = holiday->environment_index;
    std::string env = TwoDigits(envNumber);
    if (!Templates::Exists("Environments/Environment" + env)) {
        Debug::LogError("BaseBoard: no environment " + env + "; showing 01");
        env = "01";
    }
    // Records the environment chosen after the existence check, which differs from
    // environmentIndex when a holiday or the fallback decided. The leading zero does no harm: "08"
    // reads as 8.
    if (levelData) levelData->loadedEnvironmentIndex = std::atoi(env.c_str());
    Environment* environment = nullptr;
    if (GameObject* e = Instantiate("Environments/Environment" + env, Vector3(0, 0, 0), Vector3(0, 0, 0))) {
        if (environmentContainer) e->transform()->SetParent(environmentContainer.get(), false);
        e->transform()->localPosition = Vector3(0, 0, 0);
        environment = e->GetComponent<Environment>();
    }

    std::string character = levelData ? levelData->characterIndex : "Child";
    // A missing character costs only a warning. Without an environment none is created either, as
    // there is no root to stand it on.
    if (!Templates::Exists("Characters/" + character)) Debug::LogWarning("BaseBoard: no character " + character);
    else if (environment) {
        if (GameObject* c = Instantiate("Characters/" + character, environment->characterRoot.get())) {
            c->transform()->localPosition = Vector3(0, 0, 0);
            visuals->characterRoot = Ref<Transform>(c->transform());
            // The animation component is looked up on the child "model", not on the character's
            // root. If it is not found, orinthavelCharacter stays unset and PlayHeroineAnim does
            // nothing.
            if (Transform* model = c->transform()->Find("model")) {
                orinthavelCharacter = Ref<OrinthavelCharacter>(model->gameObject()->GetComponent<OrinthavelCharacter>());
                visuals->orinthavelCharacter = orinthavelCharacter;
            }
        }
    }
    if (environment) {
        // Both orientations' roots are handed over even when no character was created.
        visuals->characterRootLandscape = environment->characterRoot;
        visuals->characterRootPortrait = environment->characterRootPortrait;
        if (GameObject* light = Instantiate("Environments/Light" + env, environment->lightRoot.get())) {
            light->transform()->localPosition = Vector3(0, 0, 0);
            light->transform()->localEulerAngles = Vector3(0, 0, 0);
            visuals->lightRoot = Ref<Transform>(light->transform());
        }
        visuals->lightRootLandscape = environment->lightRoot;
        visuals->lightRootPortrait = environment->lightPortrait;
    }

    Transform* center = lookGo->transform()->Find("rama/BoardCenter");
    if (!center) {
        Debug::LogError("BaseBoard: the board look has no rama/BoardCenter; tiles stand under the look");
        center = lookGo->transform();
    }
    tileContainer = Ref<Transform>(center);
    // The tile root and the board are registered here, after tileContainer is set and before the
    // pools read it.
    TilePrefabs::Instance()->SetTileRoot(center, Vector2(1, 1));
    TilePrefabs::SetBoard(board.get());
    InitObjectPools();
    backgroundContainer = tileContainer;

    if (environment) {
        visuals->landscapeCamera = environment->landscapeCamera;
        visuals->portraitCamera = environment->portraitCamera;
    }
    // Scaling comes after the roots and cameras of the environment have been handed to the look.
    visuals->ScaleToScreen(true);
    if (GameObject* dust = visuals->buttonFairyDust.get()) dust->SetActive(false);
}

void BaseBoard::InitObjectPools() {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    if (!pools) return;
    Transform* container = tileContainer.get();
    // An empty path skips its pool, and a null parent selects the overload without one. If
    // tileContainer were unset, the pools meant for it would silently be made without a parent.
    auto make = [&](PoolId id, const std::string& path, Transform* parent, int capacity) {
        if (path.empty()) return;
        if (parent) pools->CreatePool(id, path, parent, capacity);
        else pools->CreatePool(id, path, capacity);
    };
    make(PoolId::FloatingText, floatingTextPrefab, nullptr, 64);
    make(PoolId::ButterflyTrail, butterflyEffect, nullptr, 64);
    make(PoolId::NormalTileExplosion, normalTileBreakEffect, nullptr, 64);
    // This path comes from the tile prefabs rather than a board field. SpawnLineDestroyEffect
    // looks for this pool and creates objects directly when it is absent.
    make(PoolId::LineDestroyer, TilePrefabs::Instance()->GetBoardObjectPrefab(BoardObjectKind::LineDestroyEffect, TileColors::None),
         container, 64);
    make(PoolId::SelectionSegment, segmentPrefab, nullptr, 64);
    make(PoolId::ColorBombArrow, colorBombArrowPrefab, nullptr, 64);
    make(PoolId::LineDestroyerEffect, lineDestroySmokePrefab, container, 64);
    make(PoolId::BigFloatingText, bigFloatingTextPrefab, container, 1);
    make(PoolId::TemporarySubstitutionEffect, temporarySubstitutionPrefab, container, 64);
    make(PoolId::Butterfly, butterflyPrefab, nullptr, 64);
}

bool BaseBoard::HasActiveWindow() const {
    return UIManager::HasInstance() && UIManager::Instance() && UIManager::Instance()->HasActiveWindow();
}

void BaseBoard::Update() {
    if (isLoading || HasActiveWindow()) return;
    // The menu is checked first, so the frame that opens it updates no tile visuals.
    if (InGameMenuPressed()) {
        OpenInGameMenu();
        return;
    }
    UpdateTileVisuals();
    // The bubble is moved again on each active frame, so it follows its anchor when the look is
    // moved or rescaled.
    if (GameObject* bubble = tutorialText.get())
        if (BoardVisuals* v = boardVisuals.get(); v && v->tutorialPosition)
            bubble->transform()->SetPosition(v->tutorialPosition->position());
}

void BaseBoard::OnDestroy() {
    // The listener may be gone before the board is, so its presence is tested before the handlers
    // are removed.
    if (ScreenSizeListener::HasInstance()) {
        if (ScreenSizeListener* l = ScreenSizeListener::Instance()) {
            l->OnScreenSizeChanged.Remove(screenSizeHandler_);
            l->OnScreenSizeChangedSecondary.Remove(screenSizeHandler2_);
        }
    }
}

void BaseBoard::ReturnToSagaScreen() {
    UserData* ud = UserData::Instance();
    // Without user data the normal saga scene is the target.
    bool endless = ud && ud->LEVELS_STAGE == UserData::LevelStage::EndlessSaga;
    MainController::StartSceneTransition(endless ? GlobalVars::ENDLESS_SCENE : GlobalVars::SAGA_SCENE);
}

Routine BaseBoard::WaitForStableBoard() { co_return; }

Routine BaseBoard::PrinceGlimrise(std::string) { co_return; }

// ---- hold counter ----

void BaseBoard::Unlock() {
    // A surplus Unlock is logged and the count held at 0. At -1 the next Lock would only bring it
    // back to 0, and WaitForUnlock, which waits for exactly 0, would not be held by it.
    if (lockCount <= 0) {
        Debug::LogError("unlock fail, lock count already 0");
        lockCount = 0;
        return;
    }
    --lockCount;
}

Routine BaseBoard::WaitForUnlock() {
    // Waiting once before the first test lets a Lock taken later in the same frame still count.
    co_await EndOfFrame();
    while (lockCount != 0) co_await EndOfFrame();
}

// ---- ghost tiles ----

Routine BaseBoard::HuntGhostTiles() {
    while (true) {
        co_await EndOfFrame();
        HuntGhostTilesPass();
    }
}

// Hides tiles the grid no longer shows. A tile is a ghost when the cell at its GridPos is empty,
// or when another tile with an enabled renderer holds that cell. Only the renderer is switched
// off, and this pass never switches it back on, so GridPos and the grid must agree by the time it
// runs.
void BaseBoard::HuntGhostTilesPass() {
    Board* b = board.get();
    for (BaseTile* t : Engine::FindObjectsOfType<BaseTile>()) {
        BaseTile* holder = b ? b->TileAt(t->GridPos) : nullptr;
        bool ghost = !holder;
        if (holder && holder != t) {
            // Replaced by an object that shows itself (a portal's own look stands on a child).
            Renderer* r = holder->gameObject()->GetComponent<Renderer>();
            ghost = r && r->enabled();
        }
        if (!ghost) continue;
        if (Renderer* own = t->gameObject()->GetComponent<Renderer>()) own->SetEnabled(false);
    }
}

// ---- hit test ----

GameObject* BaseBoard::HitObject(UIInputEvent* e) const {
    Camera* cam = Camera::main();
    if (!e || !cam) return nullptr;
    // The touch becomes a world point, and the ray has no direction, so it tests that point alone.
    Vector3 world = cam->ScreenToWorldPoint(e->position);
    // A tile the grid no longer holds (the one a link tile or a coach was laid over) stays in
    // the scene, hidden, with its collider; the touch goes through it to what the cell shows.
    for (const RaycastHit2D& hit : Physics2D::RaycastAll(Vector2(world.x, world.y), Vector2(0, 0))) {
        GameObject* go = hit.gameObject();
        if (!go) return nullptr;
        // Only tiles are filtered; an object without a BaseTile is returned as the hit even if a
        // held tile comes later in the list.
        if (BaseTile* t = go->GetComponent<BaseTile>(); t && !HoldsTile(t)) continue;
        return go;
    }
    return nullptr;
}

bool BaseBoard::HoldsTile(const BaseTile* t) const {
    Board* b = board.get();
    // The comparison is by identity: a tile whose GridPos is (3, 4) fails once another tile
    // occupies that cell.
    return t && b && b->TileAt(t->GridPos) == t;
}

void BaseBoard::ConsumeTouch(UIInputEvent* e) const { UIInputManager::ConsumeEvent(e); }

// ---- what tiles report ----

void BaseBoard::AddTileScore(int score) {
    // The total and the optional score goal are raised before the stars are refreshed; without
    // level data all three are skipped.
    if (!levelData) return;
    levelData->totalScore += score;
    if (levelData->winConditionScore) levelData->winConditionScore->AddScore(score);
    // A star is lit in the frame its score is made, not at the next display refresh.
    if (BoardVisuals* v = boardVisuals.get()) v->UpdateScoreStars();
}

void BaseBoard::PlayHeroineAnim(const std::string& trigger) const {
    if (OrinthavelCharacter* h = orinthavelCharacter.get()) h->PlayAnim(trigger);
}

void BaseBoard::OnBoardObjectDestroyed(BoardObject* t) {
    if (!t) return;
    if (dynamic_cast<SpreaderTile*>(t)) spreaderDestroyedThisTurn = true;
    if (dynamic_cast<GoalTile*>(t) || dynamic_cast<SpiderTile*>(t)) {
        PlayHeroineAnim("open_hand");
        // The value is set, not added, so two such objects destroyed together still leave 1.
        drop_item_wait = 1;
    }
    // References that have already gone empty are dropped along with the destroyed fragment.
    if (auto* d = dynamic_cast<DressFragment*>(t))
        std::erase_if(dressFragments, [d](const Ref<DressFragment>& f) { return f.get() == d || !f; });
    // The steps above also work without a level; the goals below need one. Every tile goal is told
    // of every object, and the current deed only when there is one.
    if (!levelData) return;
    for (auto& goal : levelData->winConditionsTiles) goal->OnTileDestroyed(t);
    if (Deed* deed = levelData->CurrentDeed()) deed->OnTileDestroyed(t);
}

void BaseBoard::OnTileStoppedMoving(BaseTile* t) {
    Board* b = board.get();
    if (!t || !b) return;
    // A colour slot breaks only when the tile at rest has its colour: a red tile on a red slot
    // breaks it, a blue one does not. Other slot kinds fail the cast and are left alone.
    if (auto* slot = dynamic_cast<ColorSlot*>(b->SlotAt(t->GridPos)); slot && slot->TileColor() == t->TileColor())
        slot->Break();
}

// Takes the effect from the pool when there is one, otherwise creates it, then prepares both the
// same way. Returns null when no effect component is obtained, so callers must check.
LineDestroyEffect* BaseBoard::SpawnLineDestroyEffect(int row, int col) {
    GameObject* go = nullptr;
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    if (pools && pools->GetPool(PoolId::LineDestroyer)) {
        go = pools->Spawn(PoolId::LineDestroyer, Vector3(0, 0, 0), Vector3(0, 0, 0), true);
        // Parenting comes first, because the cell position set below is local to the parent.
        if (go && tileContainer) go->transform()->SetParent(tileContainer.get(), false);
    } else {
        BoardObject* o = TilePrefabs::SpawnBoardObject(BoardObjectKind::LineDestroyEffect, row, col, 0, TileColors::None);
        go = o ? o->gameObject() : nullptr;
    }
    LineDestroyEffect* lde = go ? go->GetComponent<LineDestroyEffect>() : nullptr;
    if (!lde) return nullptr;
    if (Board* b = board.get()) lde->transform()->localPosition = b->GetLocalPos(row, col, 0);
    // A pooled effect can carry values from its last use, so cell, owners and cross are set on
    // each spawn. A caller that wants a cross must set it after this returns.
    lde->GridPos = GridCoord(row, col);
    lde->board = board;
    lde->baseBoard = Ref<BaseBoard>(this);
    lde->cross = false;
    return lde;
}

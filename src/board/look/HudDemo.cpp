/*
 * Runs a board that plays one move by itself. The registered scene builds the board object and its
 * containers; Start loads the level and launches Play, which waits for the board to settle, breaks
 * the normal tiles of the bottom active row, counts one move and waits again. WaitForStableBoard
 * steps the tile physics frame by frame during those waits.
 */
#include "board/look/HudDemo.h"
#include "app/input/UIInputManager.h"
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "board/level/LevelData.h"
#include "board/look/BoardVisuals.h"
#include "board/look/HudTemplates.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

void HudDemo::Start() {
    floatingTextPrefab = HudTemplates::kFloatingText;
    bigFloatingTextPrefab = HudTemplates::kBigFloatingTextBanner;
    segmentPrefab = HudTemplates::kSelectionSegment;
    butterflyEffect = HudTemplates::kButterflyTrail;
    BaseBoard::Start();
    // If the level fails to load, Play is never started.
    if (!LoadLevel()) return;
    isLoading = false;
    timerPaused = false;
    StartRoutine(Play(), "Play");
}

void HudDemo::Update() {
    BaseBoard::Update();
    // Refreshed also while a window is open, as the level controller does.
    if (BoardVisuals* v = boardVisuals.get()) v->UpdateScoreDisplay();
}

void HudDemo::LateUpdate() { UIInputManager::UpdateInput(); }

Routine HudDemo::Play() {
    co_await WaitForStableBoard();
    co_await Seconds(0.5);
    // A short chain's worth of breaks along the bottom row, as a move would make.
    Board* b = board.get();
    if (!b || !levelData) co_return;
    // The last active row: a start row of 2 with 9 active rows gives row 10.
    int row = b->StartActiveRows() + b->ActiveRows() - 1;
    for (int col = 0; col < b->Cols(); ++col) {
        BaseTile* t = b->TileAt(row, col);
        if (!t || t->Kind() != BoardObjectKind::NormalTile) continue;
        // The index is capped at 19, so column 25 takes the same score as column 19.
        t->tileScore = scoreValues[static_cast<size_t>(std::min(col, 19))];
        SpawnTileScoreText(t->transform()->position(), t->tileScore, Color::white());
        BreakTile(t, true, true, false, true, true, true);
        co_await Seconds(0.03);
    }
    levelData->loseConditionMoves.RegisterMove();
    co_await WaitForStableBoard();
}

Routine HudDemo::WaitForStableBoard() {
    // A second caller returns at once without waiting, so two routines never step the physics side
    // by side.
    if (waiting_) co_return;
    waiting_ = true;
    co_await EndOfFrame();
    while (!IsHeavyBoardStable()) {
        if (!scrolling) UpdateHeavyTilePhysics();
        co_await EndOfFrame();
    }
    ResetHeavyTilePhysics();
    // Stability is tested last, so falling and spawning get a pass even on a settled board; while
    // scrolling, the loop only lets frames go by.
    do {
        if (!scrolling) {
            UpdateTilePhysics();
            SpawnNewTiles();
        }
        co_await EndOfFrame();
    } while (!IsBoardStable());
    waiting_ = false;
}

void HudDemo::RegisterScenes() {
    SceneManager::Register("hud-demo", [] {
        // Started straight from the command line there is no launch to have read the texts.
        if (Locale::texts.empty()) Locale::LoadLocale(Locale::currentLocale);
        LevelManager::SetCurrentLevel(kDemoLevel, LevelManager::LevelTypes::Normal);
        GameObject* env = GameObject::Create("Environment");
        GameObject* go = GameObject::Create("Board");
        go->AddComponent<Board>();
        auto* demo = go->AddComponent<HudDemo>();
        demo->environmentContainer = Ref<Transform>(env->transform());
        demo->defaultLevelIndex = kDemoLevel;
        GameObject* butterflies = GameObject::Create("Butterflies");
        demo->butterflyContainer = Ref<Transform>(butterflies->transform());
    });
}

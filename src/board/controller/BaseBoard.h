#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>
#include "board/level/Board.h"
#include "board/level/TileColors.h"
#include "board/level/TilePrefabs.h"
#include "board/objects/BaseTile.h"
#include "board/objects/NormalSlot.h"
#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "play/Powerup.h"

class BoardVisuals;
class ColorBombTile;
class DeerPathSlot;
class DressFragment;
class Environment;
class LevelData;
class LineDestroyEffect;
class NormalTile;
class OrinthavelCharacter;
class PortalTileIn;
class PortalTileOut;
class TemporarySubstitutionEffect;
class TileEffect;
class Transform;
class TutorialMask;
class TutorialPointer;
class UIButton;
class UIInputEvent;
class UIPowerup;
namespace pugi { class xml_node; }

// The board controller base of the level scene: owns the grids, builds the level scene
// (look, frame, environment, heroine, light, pools), lays the level onto the grids, runs the
// physics and refill passes, holds the hold counter the turn waits on, hides ghost tiles and
// answers the board's hit test. The level controller derives from it.
class BaseBoard : public Behaviour {
public:
    Ref<Board> board;
    Ref<BoardVisuals> boardVisuals;
    int defaultLevelIndex = 1;
    bool defaultLevelTSY = false;
    std::shared_ptr<LevelData> levelData;
    bool tutorialActive = false;
    // The board scrolls or a tile transforms: no physics or refill pass runs and the board is
    // never stable.
    bool scrolling = false;
    std::string tutorialTextPrefab;
    Ref<GameObject> tutorialText;
    std::string tutorialPointerPrefab;
    Ref<TutorialPointer> tutorialPointer;
    Ref<TutorialMask> tutorialMask;
    // Pool templates; the scene sets them (empty: that pool is not made).
    std::string floatingTextPrefab, bigFloatingTextPrefab, temporarySubstitutionPrefab, butterflyPrefab,
        normalTileBreakEffect, butterflyEffect, segmentPrefab, colorBombArrowPrefab, lineDestroySmokePrefab;
    Ref<GameObject> powerupContextMenuRoot;
    // Colour of tile type 0 to 5 (Orange, White, Red, Purple, Green, Blue): White is colourless.
    std::array<TileColors, 6> tileTranslate{TileColors::Orange, TileColors::None, TileColors::Red,
                                            TileColors::Purple, TileColors::Green, TileColors::Blue};
    std::array<TileColors, 5> misterTilesColorsTranslate{TileColors::Orange, TileColors::Red, TileColors::Purple,
                                                         TileColors::Green, TileColors::Blue};
    bool isLoading = true;
    bool userInputBlocked = false;
    std::vector<Ref<TileEffect>> effectsToTrigger;
    std::vector<Ref<TileEffect>> tempEffectsToTrigger;
    bool spreaderDestroyedThisTurn = false;
    Ref<Transform> tileContainer;
    Ref<Transform> backgroundContainer;
    Ref<Transform> environmentContainer;
    bool timerPaused = true;
    Ref<Transform> butterflyContainer;
    std::array<int, 20> scoreValues{100, 100, 100, 110, 120, 130, 140, 150, 160, 170,
                                    200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100};
    int lineDestroyScore = 500;
    int crossDestroyScore = 1000;
    int butterflyDestroyScore = 1500;
    std::vector<Color> scoreBonusColors;
    std::vector<Ref<ColorBombTile>> lateColorBombs;
    int lockCount = 0;
    float ruleChance = 0;
    bool menu_active = false;
    bool check_tutorial = false;
    bool bIsUsingPowerup = false;
    std::vector<Ref<DeerPathSlot>> deerPathSlots;
    bool canSelect = false;
    int drop_item_wait = 0;
    std::vector<Ref<DressFragment>> dressFragments;
    bool right_physics = false;
    std::vector<int> coach_connections;
    bool coach_destroing = false;
    Ref<PortalTileIn> portalTileIn1, portalTileIn2;
    Ref<PortalTileOut> portalTileOut1, portalTileOut2;
    std::array<int, 15> mysteryTileChances{};
    bool spread_slots = false;

    BaseBoard() = default;
    BaseBoard(const BaseBoard&) = delete;
    BaseBoard& operator=(const BaseBoard&) = delete;

    // ---- life cycle ----
    void Awake() override;      // creation step
    void Start() override;      // scene-start step
    void Update() override;     // per-frame step
    void OnDestroy() override;  // destruction step
    virtual void CheckTutorial() {}

    // Lays levelData onto the grids. False (logged, and the board returns to the map) when the
    // level is missing or refused.
    virtual bool LoadLevel();

    // ---- hold counter ----
    void Lock() { ++lockCount; }
    void Unlock();
    // Ends at the first end of frame at which the count is 0, never in the frame it starts.
    Routine WaitForUnlock();

    void PauseTimer() { timerPaused = true; }
    void ResumeTimer() { timerPaused = false; }
    void ReturnToSagaScreen();

    // The board's hit test of a pointer event: the behaviour of type T on the object hit, and
    // the event consumed; none when nothing (or nothing of T) is hit.
    template <class T>
    T* GetTouchedObject(UIInputEvent* e) {
        GameObject* hit = HitObject(e);
        T* found = hit ? hit->GetComponent<T>() : nullptr;
        if (found) ConsumeTouch(e);
        return found;
    }

    // The grid holds this tile object in its cell (on the active rows): only such a tile takes
    // touches and joins chains.
    bool HoldsTile(const BaseTile* t) const;

    void InitObjectPools();

    // The level controller's wait for a stable board; the base ends at once. A teleporting
    // tile starts it so falling goes on while no turn step waits.
    virtual Routine WaitForStableBoard();

    // ---- laying a level ----
    // A tile of type T in the cell, created there (snap) or one row higher so that it falls in.
    template <class T>
    T* SpawnTile(int row, int col, TileColors color, bool snap) {
        BoardObject* o = TilePrefabs::SpawnBoardObject(T::kKind, snap ? row : row - 1, col, 0, color);
        T* t = dynamic_cast<T*>(o);
        if (!t) {
            if (o) Destroy(o->gameObject());
            return nullptr;
        }
        t->GridPos = GridCoord(row, col);
        if (Board* b = board.get()) b->SetTile(row, col, t);
        t->board = board;
        t->baseBoard = Ref<BaseBoard>(this);
        t->TargetGridPos();
        return t;
    }
    template <class T>
    T* SpawnTileSlot(int row, int col, TileColors color) {
        BoardObject* o = TilePrefabs::SpawnBoardObject(T::kKind, row, col, 0.6f, color);
        T* s = dynamic_cast<T*>(o);
        if (!s) {
            if (o) Destroy(o->gameObject());
            return nullptr;
        }
        s->board = board;
        s->baseBoard = Ref<BaseBoard>(this);
        s->GridPos = GridCoord(row, col);
        if (Board* b = board.get()) b->SetSlot(row, col, s);
        return s;
    }
    DeerPathSlot* SpawnDeerPathSlot(int r, int c);
    void SpawnBackGround();
    // The box of the cells with a slot in the active window, and the frame fitted to it
    // (BaseBoardFrame.cpp).
    struct CellBox {
        bool any = false;
        int r0 = 0, r1 = -1, c0 = 0, c1 = -1;
    };
    CellBox UsedCells() const;
    void FitFrameToCells();
    void SetBackObjectScale(BoardObject* b, int i, int j, float sx, float sy);
    void SpawnDressFragments();
    Vector2 GetTileBlock(uint32_t tile_tipe, int start_x, int start_y, const std::vector<std::vector<uint32_t>>& data) const;
    DressFragment* SpawnDressFragment(int row, int col, uint32_t type, Vector2 size, std::vector<std::vector<uint32_t>>& data);
    bool ValidFragmentSize(Vector2 size, uint32_t type) const;
    void CountSpiders();
    void LoadMysteryTilesSpawnChances();
    int GetMysteryTileChanceValue(const pugi::xml_node& node, const std::string& property) const;
    const std::array<int, 15>& GetMysteryTileChances() const { return mysteryTileChances; }

    // ---- physics and refill passes ----
    void UpdateTilePhysics();
    void UpdateHeavyTilePhysics();
    void ResetHeavyTilePhysics();
    void UpdateTileVisuals();
    void SpawnNewTiles();
    void SpawnNewTiles(int row, int col);
    BaseTile* SpawnTile(int row, int col);
    NormalTile* SpawnNormalTile(int rand, int row, int col);
    bool IsBoardStable() const;
    bool IsHeavyBoardStable() const;
    bool AreTilesTeleporting() const;
    void RevertPhysiscs() { right_physics = !right_physics; }

    // ---- what tiles report (goal routing and slot checks) ----
    virtual void AddTileScore(int score);
    virtual void OnBoardObjectDestroyed(BoardObject* t);
    virtual void OnTileStoppedMoving(BaseTile* t);
    // The heroine's reaction to what happens on the board; nothing without a heroine.
    void PlayHeroineAnim(const std::string& trigger) const;
    LineDestroyEffect* SpawnLineDestroyEffect(int row, int col);
    LineDestroyEffect* SpawnLineDestroyEffect(GridCoord c) { return SpawnLineDestroyEffect(c.row, c.col); }

    // ==== breaking, effect queue, scores and goal routing (BaseBoardBreak.cpp); pause key,
    // power-up panel and screen-size reactions (BaseBoardPause.cpp) ====
    Ref<OrinthavelCharacter> orinthavelCharacter;
    Ref<UIPowerup> currentPowerup;
    Ref<UIPowerup> touchedPowerup;
    Ref<UIPowerup> menuTouchedPuwerup;
    Ref<UIButton> pauseButton;

    void BreakTile(BaseTile* t, bool destroyBlockers, bool destroyPaws, bool fake, bool destroy, bool destroyPumpkins,
                   bool destroyReflectiveTile);
    void DestroyNearBlockers(int row, int col, TileColors tileColor, bool breakers, bool spreaders, bool pumpkins,
                             bool destroyReflectiveTile);
    void AddEffectToTrigger(TileEffect* t, TileColors color);
    void DestroyButterfly(GameObject* butterfly, bool halfParticleCount);
    void AddWishMagicScore(int score);
    void AddSpreadbaleSlotScoreScore(int score);
    void SpawnTileScoreText(Vector3 tilePos, int score, Color c);
    void SpawnBigFloatingText(const std::string& str);
    void OnBoardObjectSpawned(BoardObject* t, bool trapped_only);
    void CheckSpreadableSlot(BaseTile* t);
    void CheckSpreadableSlot(int r, int c);
    void SpreadSpreadableSlot(BaseTile* t);
    TileColors GetSomeValidColor();
    TemporarySubstitutionEffect* SpawnTemporarySubstitutionEffect(int row, int col);
    // The break sound: a uniform pick among the list's clips but its last (a single clip plays).
    static int BreakSoundIndex(int clipCount);

    bool InGameMenuPressed();
    void OpenInGameMenu();
    void ClosePowerUpText(GameObject* p);
    void ClosePowerupContextMenu(bool immediate);
    virtual void OnScreenSizeChanged(int w, int h);
    virtual void OnScreenSizeChanged2nd(int w, int h);

    // What the level controller and the tutorial overlay answer; the base has no power-up
    // alternatives, no text panel and no tutorial visuals.
    virtual bool hasContextMenu(UIPowerup* p) const { return false; }
    virtual void ShowPowerupContextMenu(UIPowerup* p) {}
    virtual void ShowPowerupText(UIPowerup* p, bool left) {}
    virtual void LeaveSelectionMode(bool forceLeave) {}
    virtual void OnPowerupActionStarted() {}
    virtual void OnPowerupFinished() {}
    virtual void UsePowerup(Powerup::Types type) {}
    // The dimming overlay over a power-up's bar with the square hole over the board centre.
    virtual void ShowPowerupDimming(GameObject* over) {}
    virtual void HidePowerupDimming() {}

    // ---- the tutorial on the board (BaseBoardTutorial.cpp) ----
    void ActivateTutorial();
    virtual void SetTutorialVisuals(bool active);
    virtual void UpdateTutorialStep();
    void DeactivateTutorial();
    void UpdateTutorialTileFade();
    Routine MovePointerOnPowerUpMenu();
    // Where the pointer's path points lie: the cell's local position at depth -5.
    Vector3 GetBoardPosition(GridCoord coord) const;
    // The tile under this frame's click (the event consumed when a tile is hit); during a
    // tutorial none unless the step lets the player select its cell.
    BaseTile* GetValidPowerupTile();
    bool IsValidPowerUpTile(const BaseTile* t) const;
    void RefitTutorialMask();
    void FreezeTutorialMask(bool frozen);
    bool HasTutorialPointer() const;
    bool IsTutorialPointerFrozen() const;
    void RestartTutorialPointer();
    void DisableTutorialPointer();
    // Takes the step's text bubble away, when one is shown.
    void RemoveTutorialBubble();
    // The chain's end marker, refreshed when the prince's walk ends.
    virtual void UpdateSelectionHighlight() {}
    // The prince has met the heroine: the level is won after the meeting; the base wins nothing.
    virtual Routine PrinceGlimrise(std::string msg);
    // ==== end of breaking, scores, pause key and power-up panel ====

protected:
    Routine HuntGhostTiles();
    void HuntGhostTilesPass();
    // Whether a window is open over the board (the board's per-frame work waits).
    virtual bool HasActiveWindow() const;
    GameObject* HitObject(UIInputEvent* e) const;
    void ConsumeTouch(UIInputEvent* e) const;

    // The cell-by-cell part of LoadLevel; the error text for a refused level, "" when laid.
    std::string LayCells();
    std::string LaySlot(int row, int col, uint32_t code);
    std::string LayTile(int row, int col, uint32_t code, uint32_t slotCode);
    std::string LaySpecial(int row, int col, uint32_t code, uint32_t tileCode);
    void LayCoach(int row, int col);
    void JoinPortals();
    void LayDeerPath();
    void ShowDropArrows();
    void StartLevelMusic();
    void ComputeRuleChance();
    // A plain type of the column, drawn again while it has the colour to avoid (bounded).
    int DrawRefillType(int col);
    void BuildSceneLook();

private:
    int screenSizeHandler_ = 0;
    int screenSizeHandler2_ = 0;
};

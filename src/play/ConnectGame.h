#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>
#include "board/controller/BaseBoard.h"
#include "board/level/TileColors.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "store/InAppPurchase.h"

class ColorBombTile;
class GameObject;
class LineDestroyEffect;
class OrinthavelCharacter;
class PrinceTile;
class SelectionHint;
class SelectionSegment;
class TileEffect;
class UIInputEvent;
class UIPowerup;
class UIPowerupManager;

// The controller of the board scene "mixedScene", on the scene object "Board": starts the
// level, turns touches into chains, hands released chains to the turn, offers hints,
// reshuffles dead boards and steps the board to rest. The turn itself lives in
// ConnectGameTurn.cpp, the level end and bonus phase in ConnectGameEnd.cpp.
class ConnectGame : public BaseBoard {
public:
    static constexpr int MAX_TOUCHES = 2;
    static constexpr const char* kHintTimer = "StartHintTimer";
    static constexpr int kLiftedButterflies = 64;
    static constexpr int kMaxShuffles = 10;

    // ---- fields ----
    // Segment look per colour (sprite names, indexed by TileColors); entry 0 is the double look.
    std::array<std::string, 6> selectionColors{"Chain/Special", "Chain/Orange", "Chain/Red",
                                               "Chain/Purple", "Chain/Green", "Chain/Blue"};
    bool circularSelection = false;
    int circularSelectionBase = 0;
    // The chain in drawing order; a closed lasso holds its closing tile twice.
    std::vector<Ref<BaseTile>> selectedTiles;
    bool selectionMode = false;
    TileColors selectColor = TileColors::None;
    int tilesForLineDestroyer = 6;
    int tilesForCrossLineDestroyer = 9;
    int tilesForFullLineDestroyer = 12;
    float tileBreakDelay = 0.03f;
    int glimriseTilesToBreak = 5;
    float glimriseTileDelay = 0.1f;
    float glimriseArrowTravelTime = 0.5f;
    int glimriseScoreBonus = 500;
    // The walk of the last dead-board scan: the hint.
    std::vector<Ref<BaseTile>> hintTiles;
    // Line destroyers riding on chain tiles (each once).
    std::vector<Ref<LineDestroyEffect>> selectedLineDestroyers;
    // Previews standing at the chain's end.
    std::vector<Ref<LineDestroyEffect>> draggedLineDestroyers;
    // Substitutions standing in for line destroyers while a prince chain crosses them.
    std::vector<Ref<TileEffect>> selectedSubstitutionEffects;
    // The lasso's interior when it closed; an empty entry for a cell without a tile.
    std::vector<Ref<BaseTile>> tilesInsideLast;
    Ref<SelectionHint> selectionHint;
    bool endSequenceRunning = false;
    bool moved = false;
    float lassoDelay = 0.5f;
    float hintTimer = 5;
    int scroll_down_rows = 0;
    bool shuffling = false;
    std::string prince_hearth_prefab, prince_exp_prefab, coach_exp_prefab;   // template paths
    std::array<Ref<GameObject>, kLiftedButterflies> lifted_butterflies;
    std::map<std::string, int> powerupsUsed;
    bool isInCheck = false;
    bool finalCheck = false;
    bool isDestroying = false;
    bool waitForStableBoardRunning = false;

    // The drawn segments of the chain: segment k joins selectedTiles[k] and selectedTiles[k + 1].
    std::vector<Ref<SelectionSegment>> selectionSegments;

    ConnectGame() = default;

    // ---- life cycle ----
    void Start() override;        // scene start
    void Update() override;       // per frame
    void LateUpdate() override;   // pointer events for the next frame
    void OnDestroy() override;    // tear-down
    void OnApplicationPause(bool paused) override;
    void CheckTutorial() override;
    bool LoadLevel() override;

    void StartLevel();
    void RestartLevel();
    void UndoLevelFailed();
    void CheckAnniversaryProgress(bool levelWon);
    OrinthavelCharacter* Heroine() const;

    // ---- chain drawing (ConnectGameChains.cpp, ConnectGameSelection.cpp) ----
    void UpdateUserInputConnect();
    void EnterSelectionMode(BaseTile* initial);
    void LeaveSelectionMode(bool forceLeave) override;
    bool ValidAdjacentTile(BaseTile* a, BaseTile* b, TileColors color, bool prince) const;
    bool TileCanBeSelected(BaseTile* t) const;
    bool ValidTutorialMove() const;
    void OnTileSelected(BaseTile* t, bool swapDestroyersForSubs);
    void OnTileUnSelected(BaseTile* t, bool swapForSubsDestroyers);
    bool SelectionContainsColorBomb() const;
    bool SelectionContainsPrinceAndTavvy() const;
    ColorBombTile* GetSelectedColorBomb() const;
    bool TileSelectedInCircular(int r, int c) const;
    std::vector<Ref<BaseTile>> GetTilesInsideSelection() const;
    void UpdateDraggedLineDestroyers(bool enableCenter, bool resetCoach);
    void SpawnDraggedLineDestroyers(int hradius, int vradius, bool enableCenter);
    void UpdateSelectionHighlight() override;
    void SetSelectionHint(int numSelectedTiles);
    void PlayTileSelectionSfx(int tileNo);
    void AddSelectionSegment(BaseTile* t, BaseTile* last);
    void AddSelectionSegment(BaseTile* t, BaseTile* last, int color);
    void SetSelectionSpecial(int first);
    void SetSelectionNormal();
    void ClearSelectionSegments();
    void ClearFirstSelectionSegment();
    void ClearLastSelectionSegment();
    // The segment look of a chain colour (the special look for no colour).
    const std::string& SegmentTexture(TileColors c) const;
    // First position of the tile in the chain; -1 when absent.
    int ChainIndexOf(const BaseTile* t) const;

    // ---- hints and dead boards (ConnectGameHints.cpp) ----
    bool noMoreMoves();
    void getNextLinkTile(BaseTile* currTile, TileColors color);
    bool ValidLinkTile(BaseTile* currTile, BaseTile* tmpTile, TileColors color) const;
    Routine StartHintTimer();
    // Starts the hint timer by its name (callers check for a tutorial first).
    void RestartHintTimer();
    void StopHint();

    // ---- stable board and shuffle (ConnectGameStable.cpp) ----
    Routine WaitForStableBoard() override;
    Routine ShuffleTiles();
    // When no move is left: the reshuffle message, 0.9 s, then ShuffleTiles.
    Routine Reshuffle();

    // ---- the turn (ConnectGameTurn.cpp) ----
    Routine DestroyTiles(bool consume);

    // ==== the turn's own block: resolution (ConnectGameTurn.cpp), effects and colour bombs
    // (ConnectGameEffects.cpp), per-turn board kinds (ConnectGameKinds.cpp), scrolling
    // (ConnectGameScroll.cpp) ====
    // Passes of the turn's first cascade loop, and the feedback words the turn asked for (the
    // big text drops a word while another one shows).
    int cascadeCount = 0;
    std::vector<std::string> turnFeedback;
    Routine DestroyAllTiles();
    void OnDestroySequenceFinished(bool consumeMove);
    Routine UpdateDeer();
    Routine UpdatePrince(Ref<PrinceTile> pt);
    Routine UpdateSpiders();
    void UpdateSpreaderTiles();
    void ChangeBlinkTileColors();
    // A plain tile (exactly NormalTile) of the active rows without an effect, not being
    // destroyed, not t1 and of color unless None, from a random start cell; none when no tile
    // qualifies.
    BaseTile* GetRandomTile(BaseTile* t1, TileColors color);
    void CalculateScroll();
    Routine InitialScroll();
    Routine Scroll(int steps, bool up);
    Routine LiftEffectAnimation(Ref<BaseTile> t);
    Routine MoveEffectAnimation(Ref<BaseTile> t);
    // The effect movers of a downward scroll: lift the effects of the window's first rows,
    // then fly the held ones onto plain tiles of the new window.
    Routine MoveEffectsFromActiveTiles(int rows);
    Routine MoveEffectsOnActiveTiles();
    // The feedback word as the board's big text, kept in turnFeedback.
    void ShowTurnFeedback(const std::string& key);
    // A stable board (WaitForStableBoard, awaited).
    Routine Settle();
    // ==== end of the turn's block ====

    // ---- power-ups in the level (ConnectGamePowerups.cpp, ConnectGamePowerupMenu.cpp) ----
    void UpdatePowerupButtons();
    void ActivatePowerup(UIPowerup* button);
    void ShowPowerupText(UIPowerup* p, bool left) override;
    // Moves the power-up's name and description off the heads-up blocks and into the view.
    void KeepPowerupTextClear(Transform* title, Transform* description);
    bool isContextMenuPowerup(UIPowerup* p) const;
    bool hasContextMenu(UIPowerup* p) const override;
    void ShowPowerupContextMenu(UIPowerup* p) override;
    void UpdatePowerUpContextMenu();
    void SwitchPowerup(UIPowerup* newOne);
    bool ClickOnBoard(UIInputEvent* e) const;
    void ShowPurchasePowerUp(Powerup::Types type);
    // The buy road of a power-up none of which is owned: true when a purchase was offered.
    // The store is not part of the game yet, so nothing is offered.
    bool OfferPowerupPurchase(Powerup::Types type);
    // The close action of the power-up store window: a bought power-up is armed at once.
    void OnPowerupStoreClosed(Powerup::Types type);
    void OnBackButtonPressed();
    void OnPowerupActionStarted() override;
    void OnPowerupFinished() override;
    Routine BlockInputUntilBoardStable();
    Routine AddPowerUps();
    void UsePowerup(Powerup::Types type) override;
    std::map<std::string, int> GetPowerupsUsed() const { return powerupsUsed; }
    // The store product that sells a power-up type.
    static InAppPurchase::Product GetPowerProduct(Powerup::Types type);
    // The tile under this frame's click (consumed), or none; during a tutorial only a tile
    // whose cell the step allows.
    void ShowPowerupDimming(GameObject* over) override;
    void HidePowerupDimming() override;
    // The bar of the current orientation.
    UIPowerupManager* CurrentPowerupBar() const;
    // Deselects the current power-up (lowered, text closed).
    void DeselectPowerup();

    // ---- level end and bonus phase (ConnectGameEnd.cpp, ConnectGameBonus.cpp) ----
    void CheckEndGameConditions();
    Routine CheckEndGameConditions2();
    // Each acts once per ending: a call while an end sequence runs does nothing.
    void LevelWon(std::string msg);
    void LevelLost(bool normal);
    void HandleDynamicSale();
    Routine Glimrise();
    Routine PrinceGlimrise(std::string msg) override;
    // Up to count plain tiles without an effect, each from a random start cell; fewer when
    // the board has no more.
    std::vector<Ref<BaseTile>> GetRandomLineDestroyCandidates(int count);
    void SpawnArrow(BaseTile* target, Vector3 posMoves, bool spwan_effect);
    Routine DestroyArrowDelayed(Ref<BaseTile> target, Ref<GameObject> arrow, float delay, bool spwan_effect);
    void SpawnRandomLineDestroyEffect(BaseTile* t);
    Routine DestroyAllEffects();
    bool PrinceOnBoard() const;
    // Score, stars and unlocks of the won level into the player data (not yet saved); the
    // stars recorded.
    int RecordResults();
    // Turn steps the bonus phase drives (defined with the turn: ConnectGameEffects.cpp,
    // ConnectGameKinds.cpp).
    Routine TriggerEffects(bool glimrise);
    Routine TriggerColorBombs(bool glimrise);
    Routine UpdatePumpkins();
    // The pumpkin passes alone, without the shrink at their end (the settling after a power-up).
    Routine UpdatePumpkinPasses();
    // Rolls the activated wheels, then a pumpkin pass; the turn never starts it.
    Routine UpdateWheels();
    void UpdateReflectors();
    void BreakEffectsUnderDropItems();
    void CheckCoachRespawn();
    // ---- end of the level-end block ----

protected:
    Routine RunInitialSpawn();
    void LevelIntro();
    void ShowIntroMessage();
    // The pause menu's closing action.
    void OnPauseMenuClosed();

    // Chain helpers.
    void DragOver(BaseTile* touched);
    void StepBack(bool prince);
    void CloseLasso(BaseTile* touched, BaseTile* last);
    BaseTile* LastChainTile() const;
    template <class T> bool ChainHolds() const;
    // The tile under a screen point, without consuming anything.
    BaseTile* TileAtScreenPoint(const Vector2& screen) const;
    // Whether a screen point lies near the middle of the tile (path sampling of fast drags).
    bool NearTileCentre(const BaseTile* t, const Vector2& screen) const;
    // Takes in the tiles a drag passed near the middle of between two pointer positions.
    void FollowDragPath(Vector2 from, Vector2 to, bool includeEnd);

    Vector2 lastDragPoint_{0, 0};
};

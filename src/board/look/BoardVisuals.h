#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Board;
class BoardEvolution;
class BoardObject;
class Camera;
class Coach;
class DressFragment;
class GameObject;
class LevelData;
class OrinthavelCharacter;
class ProgressBar;
class PumpkinTile;
class SpriteRenderer;
class TextMesh;
class Transform;
class UIPowerupManager;
class WinConditionTiles;

// The board look of the level scene and its heads-up display: the frame hierarchy ("rama"),
// the moves or time counter, the score counter, the goal panel, the score bar with its star
// marks, the two power-up bars, and where the heroine and the light stand. Every heads-up
// element exists twice, under "rama/Landscape" and "rama/Portrait"; the layout pass shows
// the one of the screen's shape. The goal panel lives in BoardVisualsGoalPanel.cpp and the
// layout pass in BoardVisualsLayout.cpp.
class BoardVisuals : public Behaviour {
public:
    static constexpr const char* kTemplatePrefix = "BoardVisuals/BoardVisuals";

    int oldScreenWidth = -1, oldScreenHeight = -1;
    Ref<Transform> boardCenter;   // "rama/BoardCenter"
    Ref<TextMesh> moveDisplayLandscape, moveDisplayPortrait;
    Ref<TextMesh> scoreDisplayLandscape, scoreDisplayPortrait;
    // The goal panel's three slots (set on the template).
    std::array<Ref<TextMesh>, 3> goalDisplay;
    std::array<Ref<SpriteRenderer>, 3> goalIcon;
    std::array<Ref<SpriteRenderer>, 3> goalChek;
    std::array<float, 3> goalChekScaleStep{0.2f, 0.2f, 0.2f};
    std::array<float, 3> goalCheckScale{0, 0, 0};
    Ref<OrinthavelCharacter> orinthavelCharacter;
    Ref<Transform> characterRoot, characterRootLandscape, characterRootPortrait;
    Ref<Transform> lightRoot, lightRootLandscape, lightRootPortrait;
    // Goal icons (sprite names, set on the template).
    std::string goalIconGoal, goalIconStag, goalIconBreak, goalIconColorSlot, goalIconLinkSlot, goalIconTrap,
        goalIconBreakBlocker, goalIconSpreader, goalIconSpider, goalIconPumpkin, goalIconCoach, goalIconCloth,
        goalIconPrince, goalIconPrinceLeft, goalIconPrinceRight, goalIconWishMagic, goalIconSpreadSlot,
        goalIconCheck, goalIconNeutral;
    // One icon per tile colour, Orange to Blue (index colour - 1).
    std::array<std::string, 5> goalIconColors;
    Ref<ProgressBar> progressBar;
    std::array<Ref<GameObject>, 4> progressStars;
    std::array<bool, 4> starsGained{};
    Ref<SpriteRenderer> goalRail;
    Ref<ProgressBar> goalProgressBar;
    int goal_progress_x = -1;
    std::shared_ptr<LevelData> levelData;
    std::string FullStar, EmptyStar;
    std::string starEffect;                               // template path
    std::string PowerupMenuPortrait, PowerupMenuLandscape;   // template paths
    Ref<Transform> powerupPositionPortrait, powerupPositionLandscape;
    Ref<UIPowerupManager> powerupMenuLandscape, powerupMenuPortrait;
    Ref<TextMesh> textScorePortrait, textLoseConditionPortrait, textScoreLandscape, textLoseConditionLandscape;
    Ref<GameObject> boardGO;        // "rama"
    Ref<Transform> tutorialPosition;
    Ref<BoardEvolution> boardEvolution;
    Ref<Transform> butterflyTarget, butterflyTargetCurrentPos;
    Ref<Board> board;
    float scalePercentPortrait = 1;
    float referenceAspectRatio = 1.3333334f;
    // The main camera's size when the look was made; 0 until a camera is found (a scene whose
    // cameras come after the look gives it at the first layout pass).
    float initialOrtoSize = 0;
    Ref<Camera> landscapeCamera, portraitCamera;
    float x_character_factor_portrait = 30;
    std::string puffPrefab;                               // template path
    Ref<GameObject> buttonFairyDust;
    Ref<GameObject> boardFrame;     // "rama/BoardFrame"
    bool isGlimrise = false;

    // Sprites of the background pieces along the frame's edges and corners.
    std::string backSpriteUp, backSpriteDown, backSpriteLeft, backSpriteRight;
    std::string backSpriteLeftUp, backSpriteLeftDown, backSpriteRightUp, backSpriteRightDown;

    BoardVisuals() = default;
    COMPONENT_CLONE(BoardVisuals)

    void Awake() override;   // creation: finds the named children
    void Start() override;   // scene start: builds the two power-up bars
    void OnDestroy() override;

    void InitWithLevelData(std::shared_ptr<LevelData> ld);
    void PlaceScoreStars();
    void UpdateScoreDisplay();
    bool UpdateScoreStars();
    float getStars() const;
    void OnGlimrise();
    bool Glimrise() const { return isGlimrise; }
    void HighLightMoves();
    void StartTransitionIn(const std::function<void()>& action);
    void StartTransitionOut(const std::function<void()>& action);
    void SpawnFloatingText(const std::string& text, Vector2 position) {}
    void ChangeDeed();
    Vector3 BoardCenter() const;

    // The progress fill for a score against three milestones: a third of the bar per
    // milestone segment, at most 1. An empty (or reversed) segment counts as full.
    static float ProgressFill(float score, const std::array<int, 3>& milestones);

    // ---- goal panel ----
    void UpdateNormalIconsDisplay();
    void UdateDeedsIconDisplay();
    Transform* GetDressFragmentFinalPosition(DressFragment* fragment) const;
    Transform* GetCoachFinalPosition(Coach* coach) const;
    Transform* GetPumpkinFinalPosition(PumpkinTile* pumpkin) const;
    // The icon of a tile goal; "" for a kind the table leaves alone (the slot keeps its icon).
    std::string GoalIconFor(const WinConditionTiles& goal) const;

    // ---- layout ----
    void ScaleToScreen(bool forced);
    Vector3 GetPositionFromScreenCoords(float x, float y, float z) const;
    void SnapElementToScreenPos(Transform* t, float x, float y) const;

    // Where the tutorial bubble may lie in the present layout, in world units: inside the
    // view, clear of the board's cells and frame and of the heads-up display's controls
    // (below the frame in portrait; in landscape below the heads-up column, right of the
    // pause button). `tutorialPosition` is moved to its centre, its depth kept.
    Rect PlaceTutorialAnchor();

    // The current layout's moves counter: landscape when the screen is wider than tall.
    TextMesh* CurrentMoveDisplay() const;
    // The power-up bar of the screen's shape (landscape when its height is less than its width).
    UIPowerupManager* CurrentPowerupMenu() const;

private:
    void FindLayoutChildren();
    void SetMovesCounters(const std::string& text, const Vector3* scale, const Color* color);
    void ShowCount(int slot, int amount, const std::string& icon);
    void ClearSlot(int slot);
    void PopCheck(int slot);
    void ShowPrinceDisplay();
    // Spreads the slots in use over the panel (0: as built, the score line's and the prince's).
    void ArrangeGoalSlots(int used);
    void ShowDeedStyle(int slot, bool later);
    void LayoutLandscape(float H, float Wv, float d);
    void LayoutPortrait(float d);
    void PlaceCharacter(Transform* anchor, Transform* lightAnchor);
    void SizeHeroine(bool portrait, float frameBottom, float H);
    Routine HighLightMovesSequence(Ref<GameObject> puff);
    void PlayHeroineTrigger(const std::string& trigger) const;

    // The heroine figure's own scale and place in her model, read at the first layout pass:
    // portrait grows her from them into the strip below the frame.
    Vector3 heroineFigureScale_, heroineFigureAt_;
    bool heroineFigureRead_ = false;
};

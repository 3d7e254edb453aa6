// The tutorial on the board: the current step's bubble, faded tiles, pointer and mask holes,
// and the step changes.
#include <cmath>
#include <string>
#include "app/input/UIInputManager.h"
#include "board/controller/BaseBoard.h"
#include "board/level/LevelData.h"
#include "board/kinds/ColorBombTile.h"
#include "board/look/BoardVisuals.h"
#include "board/look/OrinthavelCharacter.h"
#include "board/tutorial/TutorialMask.h"
#include "board/tutorial/TutorialPointer.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "play/UIPowerup.h"
#include "play/UIPowerupManager.h"

namespace {
// Passed to each hole and each fade of the mask in this file, so that they all work with the same
// darkness.
constexpr float kMaskAlpha = 0.75f;
// The pointer over a button sits this far toward the camera.
constexpr float kPointerLift = 20;

// Moves an object and everything below it to a layer. A negative layer, which is what a lookup of
// an unknown layer name gives, leaves the whole tree as it is.
void SetTutorialLayerTree(GameObject* go, int layer) {
    if (!go || layer < 0) return;
    go->layer = layer;
    for (Transform* c : go->transform()->children()) SetTutorialLayerTree(c->gameObject(), layer);
}

// True for a step that waits for a power-up in one of four ways. UpdateTutorialTileFade uses a
// narrower test of its own with two of them.
bool ForcesPowerup(const TutorialStepData& s) {
    return s.forcePowerup || s.forceChangePowerUp || s.forceChangePowerUp1 || s.forceChangePowerUp2;
}

// Shifts a point along the line to the camera, so it comes forward but keeps its place on the
// screen. With the camera at (0, 0, -100), the point (0, 0, 0) becomes (0, 0, -20). Without a
// camera, or with the point right at it, the shift goes along negative z.
Vector3 TowardCamera(const Vector3& p) {
    Camera* cam = Camera::main();
    Vector3 c = cam ? cam->transform()->position() : Vector3(p.x, p.y, p.z - 1);
    Vector3 d = (c - p).normalized();
    if (d.sqrMagnitude() < 1e-8f) d = Vector3(0, 0, -1);
    return p + d * kPointerLift;
}

// A step's path cells must lie on the board; a path that points nowhere is not walked.
bool PathOnBoard(const TutorialStepData& s, const Board* b) {
    int n = s.GetMaxPath();
    // A step without a path also gives false, so true means that there is a path and that it can
    // be walked.
    if (n <= 0 || !b) return false;
    for (int i = 0; i < n; ++i) {
        GridCoord c = s.GetPathCoord(i);
        if (c.row < 0 || c.col < 0 || c.row >= b->Rows() || c.col >= b->Cols()) return false;
    }
    return true;
}

// The bubble's background grows to 1.2 x 1.3 of its text.
constexpr float kBubbleWide = 1.2f, kBubbleTall = 1.3f;
// The bubble's text shrinks no smaller than this share of its own size to fit its room.
constexpr float kBubbleSmallestText = 0.55f;

// Sets the step's text so that the bubble round it fits the room: the text as the level
// wraps it when that fits, else wrapped again to the room's width, smaller as far as needed.
void FitBubbleText(TextMesh* text, const std::string& stepText, Vector2 room) {
    text->text = stepText;
    // With no room given, the text keeps the level's line breaks and its own size.
    if (room.x <= 0 || room.y <= 0) return;
    // The limit is for the text alone, with the background's growth taken off: a room of 12 by 6.5
    // leaves 10 by 5 for the text.
    const Vector2 most(room.x / kBubbleWide, room.y / kBubbleTall);
    auto fits = [&] {
        Vector2 s = text->WorldSize();
        return s.x <= most.x && s.y <= most.y;
    };
    if (fits()) return;
    // The level's line breaks become spaces, so that the new wrap can choose its own breaks for
    // the room's width.
    std::string joined = stepText;
    for (char& c : joined)
        if (c == '\n') c = ' ';
    const float size = text->characterSize;
    constexpr float kRef = 64;   // wrap at a fixed em, as the text measures itself
    // Tries up to ten sizes, from full down to 0.55 in steps of 0.05. The small slack keeps
    // rounding in the repeated subtraction from dropping the last one. If none fits, the smallest
    // size and its wrap stay.
    for (float k = 1; k >= kBubbleSmallestText - 1e-4f; k -= 0.05f) {
        text->characterSize = size * k;
        // World size of one wrapping unit at the current character size. If an em is 0.5 in the
        // world at scale 1, this is 0.5 / 64 = 0.0078125, and a width of 10 allows lines of 1280
        // units.
        float perRef = text->EmWorldSize() * std::fabs(text->transform()->lossyScale().y) / kRef;
        if (perRef <= 0) return;
        text->text = TextLayout::Wrap(text->font, kRef, joined, most.x / perRef);
        if (fits()) return;
    }
}

// Tells SetTutorialVisuals what to do with a step: show it, go on to the next one, or end the
// whole tutorial.
enum class StepVerdict { Shown, Skip, Blocked };

// Whether the player can follow a step: a path that leaves the board, or a step that lets
// no chain be drawn and waits for no tap or power-up, is skipped; a step whose cells no
// longer hold one chain's tiles (the board changed under it) can't be finished at all.
StepVerdict Judge(const TutorialStepData& s, const Board* b, std::string& why) {
    if (!b) return StepVerdict::Shown;
    // Comes before the early return below, so a path that leaves the board also rules out tap,
    // power-up and free-selection steps.
    if (s.GetMaxPath() > 0 && !PathOnBoard(s, b)) {
        why = "its path leaves the board";
        return StepVerdict::Skip;
    }
    if (s.skipByTap || ForcesPowerup(s) || s.FreeSelection()) return StepVerdict::Shown;
    const CellGrid& g = s.layerData;
    TileColors colour = TileColors::None;
    int required = 0;
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) {
            uint32_t v = g.Get(r, c);
            // Cells that are empty in the step's layer, or highlighted without being selectable,
            // take no part in the chain and aren't counted as required.
            if (v == 0 || v == LevelData::TUTORIAL_HIGHLIGHT_NOSELECT) continue;
            ++required;
            BaseTile* t = b->ValidTilePos(r, c) ? b->TileAt(r, c) : nullptr;
            if (!t || !t->canBeMatched) {
                why = "cell (" + std::to_string(r) + ", " + std::to_string(c) + ") holds no tile a chain can take";
                return StepVerdict::Blocked;
            }
            TileColors tc = t->TileColor();
            // A tile without a colour fits any chain. Red, colourless, red can be followed; red,
            // colourless, blue is blocked at the blue tile, because colour still holds red.
            if (tc == TileColors::None) continue;
            if (colour != TileColors::None && tc != colour) {
                why = "its cells hold tiles of different colours";
                return StepVerdict::Blocked;
            }
            colour = tc;
        }
    if (required == 0) {
        why = "it lets no chain be drawn";
        return StepVerdict::Skip;
    }
    return StepVerdict::Shown;
}
}  // namespace

// Only sets the tutorial up at step 0 and shows nothing. It has to run before SetTutorialVisuals,
// which returns at once until tutorialActive is set. A level without steps leaves the tutorial
// off.
void BaseBoard::ActivateTutorial() {
    if (!levelData || levelData->NumTutorialSteps() <= 0) return;
    levelData->currentTutorialStep = 0;
    tutorialActive = true;
    if (OrinthavelCharacter* h = orinthavelCharacter.get()) h->SetTutorialMode(true);
}

void BaseBoard::DeactivateTutorial() {
    // Must come before tutorialActive is cleared, or the call would return at once and leave the
    // bubble, pointer and faded tiles behind.
    SetTutorialVisuals(false);
    if (OrinthavelCharacter* h = orinthavelCharacter.get()) h->SetTutorialMode(false);
    tutorialActive = false;
    if (!powerupContextMenuRoot)
        if (TutorialMask* m = tutorialMask.get()) m->InActivate(kMaskAlpha);
}

// Moves on to the next step, or ends the tutorial after the last: with three steps, index 2
// becomes 3 and the tutorial is over. While the in-game menu is open the index stays and
// check_tutorial is set instead. The old visuals aren't removed here, so ClosePowerupContextMenu
// clears them first.
void BaseBoard::UpdateTutorialStep() {
    if (!tutorialActive || !levelData) return;
    if (!menu_active) {
        ++levelData->currentTutorialStep;
        if (levelData->currentTutorialStep < levelData->NumTutorialSteps()) SetTutorialVisuals(true);
        else DeactivateTutorial();
    }
    if (tutorialActive && menu_active) check_tutorial = true;
}

// With true it finds the next step that can be followed and builds its bubble, tile fades, pointer
// and mask holes; with false it takes them all away. It does nothing while the tutorial is off.
void BaseBoard::SetTutorialVisuals(bool active) {
    if (!tutorialActive) return;
    Board* b = board.get();
    TutorialMask* mask = tutorialMask.get();
    if (!active) {
        if (TutorialPointer* p = tutorialPointer.get()) Destroy(p->gameObject());
        tutorialPointer.reset();
        if (b) b->RunOnAllTiles([](BaseTile* t) { t->UnFade(); });
        if (GameObject* bubble = tutorialText.get()) Destroy(bubble);
        tutorialText.reset();
        // While the context menu is open, the mask and its holes are left as they are.
        // ClosePowerupContextMenu therefore empties its Ref before it calls this.
        if (mask && !powerupContextMenuRoot) {
            mask->RemoveAllHoles();
            mask->FadeOut(kMaskAlpha);
        }
        return;
    }

    if (!levelData) return;
    // Steps the player can't follow are passed over (bounded by the number of steps).
    for (int guard = levelData->NumTutorialSteps(); guard > 0; --guard) {
        const TutorialStepData* s = levelData->CurrentTutorialData();
        if (!s) break;
        std::string why;
        StepVerdict verdict = Judge(*s, b, why);
        if (verdict == StepVerdict::Shown) break;
        std::string which = "[Tutorial] step " + std::to_string(levelData->currentTutorialStep);
        if (verdict == StepVerdict::Blocked) {
            Debug::Log(which + " can't be followed (" + why + "); the tutorial ends");
            // Calls back into this method with false, which also clears whatever an earlier step
            // left on the board.
            DeactivateTutorial();
            return;
        }
        Debug::Log(which + " skipped: " + why);
        // A skipped last step ends the tutorial: with four steps, index 3 becomes 4.
        if (++levelData->currentTutorialStep >= levelData->NumTutorialSteps()) {
            DeactivateTutorial();
            return;
        }
    }
    int index = levelData->currentTutorialStep;
    if (index < 0 || index >= levelData->NumTutorialSteps()) return;
    // Not const, because the rainbow cells and forcePowerupType are written into the level's own
    // step further down, where later checks of the step read them.
    TutorialStepData& step = levelData->tutorialSteps[static_cast<size_t>(index)];
    BoardVisuals* v = boardVisuals.get();
    int powersLayer = LayerMask::NameToLayer("Powers");
    bool onPowers = menu_active || step.forceChangePowerUp1 || step.forceChangePowerUp2;

    // The bubble, sized to its text, in the room the layout leaves for it.
    if (!tutorialTextPrefab.empty() && Templates::Exists(tutorialTextPrefab)) {
        // Placed first, and only then is the anchor's position read. Without visuals the room is
        // empty, so FitBubbleText doesn't shrink the text, and the bubble goes to a fixed spot.
        Rect room = v ? v->PlaceTutorialAnchor() : Rect{};
        Vector3 at = v && v->tutorialPosition ? v->tutorialPosition->position() : Vector3(0, 0, -6);
        if (GameObject* bubble = Instantiate(tutorialTextPrefab, at, Vector3(0, 0, 0))) {
            tutorialText = Ref<GameObject>(bubble);
            if (onPowers) SetTutorialLayerTree(bubble, powersLayer);
            if (auto* text = bubble->GetComponentInChildren<TextMesh>(true)) {
                auto* back = bubble->GetComponentInChildren<SpriteRenderer>(true);
                // Measured at the template's size, before the text changes.
                Vector3 backSize = back ? back->bounds().size() : Vector3(1, 1, 1);
                FitBubbleText(text, step.text, Vector2(room.width, room.height));
                Vector3 sizeT = text->bounds().size();
                if (back && backSize.x > 1e-5f && backSize.y > 1e-5f) {
                    Vector3 s = back->transform()->localScale;
                    // Scales the background from its measured size to the text's size plus margin.
                    // A text 6 wide on a background 4 wide at scale 1 gives 6 / 4 * 1.2 = 1.8, so
                    // the background becomes 7.2 wide.
                    back->transform()->localScale =
                        Vector3(sizeT.x / backSize.x * s.x * kBubbleWide, sizeT.y / backSize.y * s.y * kBubbleTall, 1);
                }
            }
        }
    }

    // A rainbow step's pointer runs from the highest colour bomb one cell up.
    if (step.rainbow && b) {
        ColorBombTile* bomb = nullptr;
        b->RunOnAllTiles<ColorBombTile>([&bomb](ColorBombTile* t) { bomb = t; });
        if (bomb) {
            GridCoord c = bomb->GridPos;
            // Written before the fades and the pointer are worked out, so both already see these
            // cells. A bomb at (5, 3) makes (5, 3) the start and (4, 3) the next point.
            step.layerData.Set(c.row, c.col, LevelData::TUTORIAL_PATH_START);
            step.layerData.Set(c.row - 1, c.col, LevelData::TUTORIAL_PATH_START + 1);
        }
    }

    bool forced = ForcesPowerup(step);
    if (b)
        b->RunOnAllTiles([&](BaseTile* t) {
            // This pass only fades. Tiles are brightened again by SetTutorialVisuals(false) or
            // UpdateTutorialTileFade. In a power-up step even the highlighted tiles are faded
            // until a power-up is selected.
            if (!step.CanHighlightTile(t->GridPos)) t->Fade();
            else if (forced && !currentPowerup) t->Fade();
        });

    // The pointer.
    int n = step.GetMaxPath();
    bool walk = n > 0 && PathOnBoard(step, b);
    if ((walk || step.forceChangePowerUp || step.forceChangePowerUp1 || step.forceChangePowerUp2) &&
        !tutorialPointerPrefab.empty() && Templates::Exists(tutorialPointerPrefab)) {
        // The old pointer goes first, so that the Ref doesn't lose track of an object that is
        // still in the scene.
        if (TutorialPointer* old = tutorialPointer.get()) Destroy(old->gameObject());
        tutorialPointer.reset();
        GameObject* go = Instantiate(tutorialPointerPrefab);
        TutorialPointer* p = go ? go->GetComponent<TutorialPointer>() : nullptr;
        if (p) {
            tutorialPointer = Ref<TutorialPointer>(p);
            if (menu_active) SetTutorialLayerTree(go, powersLayer);
            if (Transform* tc = tileContainer.get()) go->transform()->SetParent(tc, false);
            // A magic shape has to close on itself, so a path of four cells gets five points, the
            // fifth being the first cell again. A step without a walkable path gets none.
            int count = walk ? n + (step.needsMagicShape ? 1 : 0) : 0;
            p->Init(count);
            for (int i = 0; walk && i < n; ++i) p->SetPoint(i, GetBoardPosition(step.GetPathCoord(i)));
            if (walk && step.needsMagicShape) p->SetPoint(n, GetBoardPosition(step.GetPathCoord(0)));

            UIPowerupManager* bar = nullptr;
            // The same choice as in OnScreenSizeChanged2nd, with a square screen counting as
            // portrait.
            if (v) bar = Screen::width() > Screen::height() ? v->powerupMenuLandscape.get() : v->powerupMenuPortrait.get();
            if (step.forcePowerup) {
                UIPowerup* button = bar ? bar->GetUiPowerUp(step.forcePowerupType) : nullptr;
                if (button) p->Freeze(TowardCamera(button->transform()->position()));
                else p->Disable();
            }
            if (step.forceChangePowerUp || step.forceChangePowerUp2) {
                UIPowerup* button = bar ? bar->GetUiPowerUp(2) : nullptr;
                if (button) {
                    p->Freeze(TowardCamera(button->transform()->position()));
                    // Records the id of the button the pointer rests on, so the step's forced type
                    // agrees with what the player is shown.
                    step.forcePowerupType = button->powerupId;
                } else {
                    p->Disable();
                }
            }
            if (step.forceChangePowerUp1) {
                // The target is inside the context menu, so the pointer stays off until the
                // routine has waited and looked for it there.
                p->Disable();
                StartRoutine(MovePointerOnPowerUpMenu(), "MovePointerOnPowerUpMenu");
            }
        } else if (go) {
            // A template without a TutorialPointer is of no use here and is removed again, so that
            // it doesn't stay in the scene.
            Destroy(go);
        }
    }

    // The uncovering.
    if (!mask) return;
    auto hole = [mask](Transform* t) {
        if (t) mask->AddHole(t->gameObject(), false, 0, kMaskAlpha);
    };
    // Gives the parent, so that the hole takes in the whole group around a display, or the object
    // itself when it has no parent.
    auto parentOf = [](Component* c) -> Transform* {
        Transform* t = c ? c->transform() : nullptr;
        return t && t->parent() ? t->parent() : t;
    };
    switch (step.mask) {
    case TutorialStepData::MOVES_MASK:
        if (v) {
            hole(parentOf(v->moveDisplayPortrait.get()));
            hole(parentOf(v->moveDisplayLandscape.get()));
        }
        mask->FadeIn(kMaskAlpha);
        break;
    case TutorialStepData::OBJECTIVES_MASK:
        if (v) hole(parentOf(v->goalIcon[0].get()));
        mask->FadeIn(kMaskAlpha);
        break;
    case TutorialStepData::POWER1_MASK:
    case TutorialStepData::POWER2_MASK:
    case TutorialStepData::POWER3_MASK: {
        // The child's number is the mask value less one. The three power-up masks must therefore
        // stay consecutive and in step with the names of the bar's children.
        std::string child = std::string(UIPowerupManager::kContainer) + "/Powerup" + std::to_string(step.mask - 1);
        if (v)
            for (UIPowerupManager* bar : {v->powerupMenuLandscape.get(), v->powerupMenuPortrait.get()})
                if (bar) hole(bar->transform()->Find(child));
        mask->FadeIn(kMaskAlpha);
        break;
    }
    default:
        // With the context menu open, a step whose mask value lies below the power-up masks and
        // has no case of its own leaves the holes alone. Values above them clear the mask in any
        // case.
        if (step.mask > TutorialStepData::POWER3_MASK || !powerupContextMenuRoot) {
            mask->RemoveAllHoles();
            mask->FadeOut(kMaskAlpha);
        }
        break;
    }
}

// Sets every tile to faded or bright again from its present cell. Unlike the pass in
// SetTutorialVisuals it also brightens tiles, so it can follow tiles that have moved and a
// power-up that has since been selected.
void BaseBoard::UpdateTutorialTileFade() {
    if (!tutorialActive || !levelData) return;
    const TutorialStepData* step = levelData->CurrentTutorialData();
    Board* b = board.get();
    if (!step || !b) return;
    bool forced = step->forcePowerup || step->forceChangePowerUp;
    b->RunOnAllTiles([&](BaseTile* t) {
        if (step->CanHighlightTile(t->GridPos)) {
            if (forced && !currentPowerup) t->Fade();
            else t->UnFade();
        } else {
            t->Fade();
        }
    });
}

// Rests the pointer on the first power-up among the context menu's direct children. The pointer,
// menu and step are read only after the wait, since any of them may have changed or gone in that
// half second.
Routine BaseBoard::MovePointerOnPowerUpMenu() {
    co_await Seconds(0.5f);
    TutorialPointer* p = tutorialPointer.get();
    if (!p) co_return;
    p->Restart();
    GameObject* menu = powerupContextMenuRoot.get();
    UIPowerup* found = nullptr;
    if (menu)
        for (Transform* c : menu->transform()->children())
            if (UIPowerup* u = c->gameObject()->GetComponent<UIPowerup>()) {
                found = u;
                break;
            }
    if (!found) {
        p->Disable();
        co_return;
    }
    p->Freeze(TowardCamera(found->transform()->position()));
    if (levelData) {
        // The index is checked again because the tutorial may have moved on during the wait. The
        // id found is then stored as the step's forced type.
        int index = levelData->currentTutorialStep;
        if (index >= 0 && index < levelData->NumTutorialSteps())
            levelData->tutorialSteps[static_cast<size_t>(index)].forcePowerupType = found->powerupId;
    }
}

// The fixed depth of -5 is the same with and without a board, so the pointer's path points share
// one plane.
Vector3 BaseBoard::GetBoardPosition(GridCoord coord) const {
    Board* b = board.get();
    return b ? b->GetLocalPos(coord.row, coord.col, -5) : Vector3(0, 0, -5);
}

BaseTile* BaseBoard::GetValidPowerupTile() {
    UIInputEvent* click = UIInputManager::GetClickEvent();
    if (!click) return nullptr;
    BaseTile* t = GetTouchedObject<BaseTile>(click);
    // The board must hold this very tile at the tile's own GridPos. A tile that can still be
    // touched but is no longer in its cell is turned down.
    if (!t || !board || !board->ValidTilePos(t->GridPos) || board->TileAt(t->GridPos) != t) return nullptr;
    return IsValidPowerUpTile(t) ? t : nullptr;
}

// Outside the tutorial any tile will do. During it, the step must allow free selection or name the
// tile's cell as selectable.
bool BaseBoard::IsValidPowerUpTile(const BaseTile* t) const {
    if (!t) return false;
    if (!tutorialActive || !levelData) return true;
    const TutorialStepData* step = levelData->CurrentTutorialData();
    return !step || step->FreeSelection() || step->CanSelectTile(t->GridPos);
}

void BaseBoard::RefitTutorialMask() {
    if (TutorialMask* m = tutorialMask.get()) m->ScaleToScreen(true);
}

// OnScreenSizeChanged2nd sets this around its rebuild and clears it afterwards; the two calls
// belong together.
void BaseBoard::FreezeTutorialMask(bool frozen) {
    if (TutorialMask* m = tutorialMask.get()) m->freeze = frozen;
}

bool BaseBoard::HasTutorialPointer() const { return static_cast<bool>(tutorialPointer); }

// Also false when there is no pointer, so callers that need to tell the two cases apart ask
// HasTutorialPointer first.
bool BaseBoard::IsTutorialPointerFrozen() const {
    TutorialPointer* p = tutorialPointer.get();
    return p && p->freezed;
}

void BaseBoard::RestartTutorialPointer() {
    if (TutorialPointer* p = tutorialPointer.get()) p->Restart();
}

void BaseBoard::DisableTutorialPointer() {
    if (TutorialPointer* p = tutorialPointer.get()) p->Disable();
}

// Takes away the bubble alone; pointer, fades and mask stay until SetTutorialVisuals(false), which
// copes with a bubble that is already gone.
void BaseBoard::RemoveTutorialBubble() {
    if (GameObject* bubble = tutorialText.get()) Destroy(bubble);
    tutorialText.reset();
}

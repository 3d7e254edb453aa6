// Chain drawing: the per-frame chain input, starting and releasing a chain, which tile may
// follow which, stepping back, closing a lasso and finding its interior.
#include <algorithm>
#include <cmath>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/input/UIInputEvent.h"
#include "app/input/UIInputManager.h"
#include "board/kinds/Coach.h"
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/LineDestroyEffect.h"
#include "board/kinds/PrinceTile.h"
#include "board/kinds/TavvyTile.h"
#include "board/kinds/TrappedTile.h"
#include "board/level/LevelData.h"
#include "board/look/OrinthavelCharacter.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "play/ChainKindOps.h"
#include "play/ConnectGame.h"

namespace {
// A null tile yields false, and classes derived from T match too. Callers can therefore pass chain
// entries without checking them first.
template <class T>
bool Is(const BaseTile* t) {
    return dynamic_cast<const T*>(t) != nullptr;
}

// Fast drags are followed along their path in steps of this fraction of a cell, so a
// finger that crosses a tile within one frame still takes it in.
constexpr float kPathStep = 0.25f;
// A tile crossed between two frames joins only when the path passes this close to its
// middle (fraction of a cell), so a diagonal stroke does not pick up the tiles beside it.
constexpr float kPathCatch = 0.35f;
}  // namespace

// The body stands in this source file, so the template can be instantiated implicitly only here;
// other code goes through wrappers such as SelectionContainsColorBomb.
template <class T>
bool ConnectGame::ChainHolds() const {
    for (const auto& t : selectedTiles)
        if (Is<T>(t.get())) return true;
    return false;
}

BaseTile* ConnectGame::LastChainTile() const { return selectedTiles.empty() ? nullptr : selectedTiles.back().get(); }

// The null test matters because a chain entry can be empty: without it a null argument would match
// such an entry and return its position. In a closed lasso the closing tile is found at its
// earlier position, where the loop starts.
int ConnectGame::ChainIndexOf(const BaseTile* t) const {
    if (!t) return -1;
    for (size_t i = 0; i < selectedTiles.size(); ++i)
        if (selectedTiles[i].get() == t) return static_cast<int>(i);
    return -1;
}

bool ConnectGame::SelectionContainsColorBomb() const { return ChainHolds<ColorBombTile>(); }

// Once this holds the chain is complete: DragOver then refuses both further tiles and a lasso, and
// two entries are enough for a release to be played.
bool ConnectGame::SelectionContainsPrinceAndTavvy() const { return ChainHolds<PrinceTile>() && ChainHolds<TavvyTile>(); }

ColorBombTile* ConnectGame::GetSelectedColorBomb() const {
    for (const auto& t : selectedTiles)
        if (auto* bomb = dynamic_cast<ColorBombTile*>(t.get())) return bomb;
    return nullptr;
}

// ---- hit tests along a drag ----

BaseTile* ConnectGame::TileAtScreenPoint(const Vector2& screen) const {
    UIInputEvent probe(UIInputEvent::POINTER_DRAG_EVENT, screen.x, screen.y, Vector2(0, 0));
    GameObject* hit = HitObject(&probe);
    return hit ? hit->GetComponent<BaseTile>() : nullptr;
}

namespace {
// The absolute value keeps the size positive under a mirrored container, and a missing container
// or a zero scale counts as scale 1. A container scaled by -0.5 gives half of Board::TileSize.
float CellWorldSize(const Transform* container) {
    float s = container ? std::fabs(container->lossyScale().x) : 1.0f;
    return Board::TileSize * (s > 0 ? s : 1.0f);
}
}  // namespace

bool ConnectGame::NearTileCentre(const BaseTile* t, const Vector2& screen) const {
    Camera* cam = Camera::main();
    if (!t || !cam) return false;
    Vector3 w = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
    Vector3 c = t->transform()->position();
    float dx = w.x - c.x, dy = w.y - c.y;
    // With a cell 1 unit wide the radius is 0.35. A stroke from the middle of (0,0) to the middle
    // of (1,1) passes the middle of (0,1) at about 0.71, so that tile stays out. The test compares
    // squares, which saves the root.
    float r = kPathCatch * CellWorldSize(tileContainer.get());
    return dx * dx + dy * dy <= r * r;
}

void ConnectGame::FollowDragPath(Vector2 from, Vector2 to, bool includeEnd) {
    Camera* cam = Camera::main();
    if (!cam) return;
    // One cell is projected to the screen to get its width in pixels, because the drag positions
    // are in screen units while tiles are sized in world units.
    Vector3 a = cam->WorldToScreenPoint(Vector3(0, 0, 0));
    Vector3 b = cam->WorldToScreenPoint(Vector3(CellWorldSize(tileContainer.get()), 0, 0));
    float stepPx = std::fabs(b.x - a.x) * kPathStep;
    float len = Vector2::Distance(from, to);
    if (stepPx <= 0 || len <= 0) return;
    // Rounding up keeps each stretch at or below a quarter cell. With an 80 pixel cell stepPx is
    // 20, so a 90 pixel drag takes 5 steps of 18 pixels. Without includeEnd only points 1 to 4 are
    // sampled and the caller handles the last one itself.
    int steps = std::max(1, static_cast<int>(std::ceil(len / stepPx)));
    int lastStep = includeEnd ? steps : steps - 1;
    // DragOver changes the chain while the loop runs, so each sample is judged against the chain's
    // end as the previous sample left it. The loop stops as soon as selection mode is off.
    for (int i = 1; i <= lastStep && selectionMode; ++i) {
        Vector2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        BaseTile* t = TileAtScreenPoint(p);
        if (t && NearTileCentre(t, p)) DragOver(t);
    }
}

// ---- per-frame chain input ----

void ConnectGame::UpdateUserInputConnect() {
    OrinthavelCharacter* heroine = Heroine();
    // While input is blocked or the board is moving, no pointer event is read here, releases
    // included, and a chain being drawn stays as it is.
    if (userInputBlocked || !IsBoardStable()) {
        if (heroine) heroine->ResetIdleTimer();
        return;
    }
    // Once the level has ended no new chain starts.
    if (!selectionMode && !endSequenceRunning) {
        canSelect = true;
        if (UIInputEvent* down = UIInputManager::GetDownEvent()) {
            BaseTile* tile = GetTouchedObject<BaseTile>(down);
            if (tile && TileCanBeSelected(tile) && tile->canBeFirstSelection) {
                // The drag point must be set before the first drag event, because FollowDragPath
                // starts from it; a stale point would sample a path from the previous chain's end.
                canSelect = false;
                lastDragPoint_ = Vector2(down->position.x, down->position.y);
                EnterSelectionMode(tile);
            }
        }
    }

    if (UIInputEvent* up = UIInputManager::GetUpEvent()) {
        // The stretch moved in the release frame still counts (tiles passed near their middle only).
        if (selectionMode) FollowDragPath(lastDragPoint_, Vector2(up->position.x, up->position.y), true);
        // This also runs when no chain is being drawn, and LeaveSelectionMode then returns at
        // once. A press and release seen in the same frame start the chain above and end it here.
        LeaveSelectionMode(false);
        return;
    }

    if (!selectionMode) {
        // The end of the level is tested only in frames with a stable board, no chain, no release
        // and no active window.
        if (!HasActiveWindow()) CheckEndGameConditions();
        return;
    }

    if (heroine) heroine->ResetIdleTimer();
    UIInputEvent* drag = UIInputManager::GetDragEvent();
    if (!drag) return;
    Vector2 to(drag->position.x, drag->position.y);
    Vector2 from = lastDragPoint_;
    lastDragPoint_ = to;

    // Points strictly between the last drag and this one, then this one as the board's hit test sees it.
    FollowDragPath(from, to, false);
    // The tile under the current pointer position skips the NearTileCentre test, so a finger
    // resting near a tile's edge can still take it in. Only the points in between have to pass
    // close to the middle.
    DragOver(GetTouchedObject<BaseTile>(drag));
}

void ConnectGame::DragOver(BaseTile* touched) {
    BaseTile* last = LastChainTile();
    if (!touched || !last || touched == last) return;
    // This is read before the touched tile can join, so below it tells whether the chain already
    // held a prince.
    bool prince = ChainHolds<PrinceTile>();
    int first = ChainIndexOf(touched);
    int entries = static_cast<int>(selectedTiles.size());
    // The base must be set before the lasso test, since GetTilesInsideSelection reads it through
    // TileSelectedInCircular. In the chain A B C D E, touching B sets it to 1: B to E form the
    // wall and A is left out of it.
    if (first >= 0 && !circularSelection) circularSelectionBase = first;

    // The limit entries - 4 makes the loop at least four tiles long: with 5 entries the touched
    // tile may stand at index 0 or 1. The interior scan comes last because it walks the whole
    // active board, and a loop that encloses no cell, such as a 2 by 2 block, is not closed.
    if (!circularSelection && entries >= 4 && touched->Selected() && first >= 0 && first <= entries - 4 &&
        levelData && levelData->enableLasso && !SelectionContainsPrinceAndTavvy() &&
        ValidAdjacentTile(touched, last, selectColor, prince) && !GetTilesInsideSelection().empty()) {
        CloseLasso(touched, last);
        return;
    }

    if (!touched->Selected()) {
        if (ValidAdjacentTile(touched, last, selectColor, prince) && TileCanBeSelected(touched) && !circularSelection &&
            !SelectionContainsPrinceAndTavvy()) {
            touched->Selected(true);
            selectedTiles.emplace_back(touched);
            OnTileSelected(touched, prince);
            AddSelectionSegment(touched, last);
            if (prince && Is<TavvyTile>(touched)) SetSelectionSpecial(0);
        }
        return;
    }

    // Moving back onto the tile before the end undoes the last entry. This works for a closed
    // lasso as well: in A B C D A the end is the second A, and touching D opens the loop again.
    if (entries > 1 && selectedTiles[static_cast<size_t>(entries - 2)].get() == touched) StepBack(prince);
}

// ---- which tile may follow which ----

bool ConnectGame::ValidAdjacentTile(BaseTile* a, BaseTile* b, TileColors color, bool prince) const {
    // The arguments are not interchangeable: a is the tile that wants to join and b is the chain's
    // end. The colour rule looks at a, while b matters only as a colour bomb or prince in a chain
    // that has no colour yet.
    if (!a || !b || a == b) return false;
    if (Is<TavvyTile>(a) && !prince) return false;
    bool colourOk = a->TileColor() == color || Is<ColorBombTile>(a) || (Is<ColorBombTile>(b) && color == TileColors::None) ||
                    Is<TavvyTile>(a) || Is<PrinceTile>(a) || (Is<PrinceTile>(b) && color == TileColors::None);
    if (!colourOk) return false;
    if (Is<PrinceTile>(b) && Is<ColorBombTile>(a)) return false;
    if (Is<PrinceTile>(a) && Is<ColorBombTile>(b)) return false;
    if (prince && (Is<TrappedTile>(a) || Is<TrappedTile>(b))) return false;
    // Diagonal neighbours count. From (3,4) the cell (4,5) is valid and (3,6) is not.
    return std::abs(a->GridPos.row - b->GridPos.row) <= 1 && std::abs(a->GridPos.col - b->GridPos.col) <= 1;
}

bool ConnectGame::TileCanBeSelected(BaseTile* t) const {
    if (!HoldsTile(t)) return false;
    if (!tutorialActive) return t && t->canBeMatched && !t->isBeingDestroyed && t->State() == BaseTile::STATE_ACTIVE;
    if (HasTutorialPointer() && IsTutorialPointerFrozen()) return false;
    if (!t || !t->canBeMatched) return false;
    const TutorialStepData* step = levelData ? levelData->CurrentTutorialData() : nullptr;
    // Without a current step the tutorial does not restrict the cell; otherwise the step decides
    // from the grid position.
    return !step || step->CanSelectTile(t->GridPos);
}

bool ConnectGame::ValidTutorialMove() const {
    const TutorialStepData* step = tutorialActive && levelData ? levelData->CurrentTutorialData() : nullptr;
    if (!step || step->FreeSelection()) return true;
    Board* b = board.get();
    if (!b) return true;
    for (int r = b->StartActiveRows(); r < b->StartActiveRows() + b->ActiveRows(); ++r)
        for (int c = 0; c < b->Cols(); ++c) {
            uint32_t v = step->layerData.Get(r, c);
            // Only cells that the step marks for selection are required. A single one without a
            // tile, or whose tile is missing from the chain, makes the move invalid, while extra
            // chain tiles are not rejected here.
            if (v == 0 || v == LevelData::TUTORIAL_HIGHLIGHT_NOSELECT) continue;
            BaseTile* t = b->TileAt(r, c);
            if (!t || ChainIndexOf(t) < 0) return false;
        }
    return !step->needsMagicShape || circularSelection;
}

// ---- starting and releasing ----

void ConnectGame::EnterSelectionMode(BaseTile* initial) {
    if (!initial) return;
    StopHint();
    selectionMode = true;
    // LeaveSelectionMode turns rotation back on in the branch that drops the chain; its branch
    // that starts the turn does not.
    UIInputManager::DisableScreenRotation(true);
    circularSelection = false;
    circularSelectionBase = 0;
    tilesInsideLast.clear();
    selectColor = initial->TileColor();
    initial->Selected(true);
    selectedTiles.clear();
    selectedTiles.emplace_back(initial);
    bool prince = Is<PrinceTile>(initial);
    OnTileSelected(initial, prince);

    if (!tutorialActive && board) {
        if (prince) {
            // Trapped tiles cannot follow in a chain that holds a prince, as ValidAdjacentTile
            // rules, so they are the ones shown as out of reach.
            board->RunOnAllTiles<TrappedTile>([](TrappedTile* t) { t->Fade(); });
        } else {
            TileColors c = selectColor;
            board->RunOnAllTiles([c](BaseTile* t) {
                if (t->TileColor() != c && t->TileColor() != TileColors::None) t->Fade();
            });
        }
    }
    UpdateDraggedLineDestroyers(true, true);
    UpdateSelectionHighlight();
}

void ConnectGame::LeaveSelectionMode(bool forceLeave) {
    if (!selectionMode) return;
    // Cleared first, so a second call for the same chain returns at the test above and cannot
    // start the turn twice.
    selectionMode = false;
    selectedSubstitutionEffects.clear();

    // After the level has ended a chain is dropped, never played.
    bool drop = forceLeave || endSequenceRunning;
    // This counts entries, not distinct tiles: a closed lasso of four tiles has five.
    size_t entries = selectedTiles.size();
    bool playable = !drop &&
                    (entries >= 3 || (entries == 2 && SelectionContainsColorBomb()) ||
                     (entries == 2 && SelectionContainsPrinceAndTavvy())) &&
                    ValidTutorialMove();

    if (playable) {
        UpdateDraggedLineDestroyers(true, false);
        spreaderDestroyedThisTurn = false;
        selectedLineDestroyers.clear();
        int directions = 0;
        for (const auto& ref : selectedTiles) {
            BaseTile* t = ref.get();
            LineDestroyEffect* d = ChainKindOps::AttachedDestroyer(t);
            if (!d) continue;
            // A cross counts as two. One horizontal destroyer gives 1 and bomb size 1; one cross,
            // or two horizontal ones, give 2 and size 2. The flags have to be read before the
            // effect goes back to its pool.
            directions += (d->vertical || d->cross ? 1 : 0) + (d->horizontal || d->cross ? 1 : 0);
            d->ReturnToObjectPool();
            // Detaching also keeps the count right for a lasso: its closing tile comes up twice in
            // this loop, and the second time it carries no destroyer.
            t->attachedEffect.reset();
        }
        // The bomb fires the destroyers its chain picked up: size 1 for one direction, 2 for more.
        if (ColorBombTile* bomb = GetSelectedColorBomb(); bomb && directions > 0) {
            bomb->spawnLineDestroyers = true;
            bomb->lineDestroySize = directions == 1 ? 1 : 2;
        }
        for (const auto& ref : draggedLineDestroyers) {
            LineDestroyEffect* d = ref.get();
            if (!d) continue;
            d->StopPreview();
            AddEffectToTrigger(d, selectColor);
        }
        // The previews now belong to the trigger list, so they are dropped here without being
        // returned to a pool.
        draggedLineDestroyers.clear();
        // Unlike the branch below, this one leaves selectedTiles, tilesInsideLast and
        // circularSelection filled when it starts the turn. The next EnterSelectionMode resets
        // them at the latest.
        StartRoutine(DestroyTiles(true), "DestroyTiles");
    } else {
        if (entries > 0 && HasTutorialPointer() && !IsTutorialPointerFrozen()) RestartTutorialPointer();
        bool prince = ChainHolds<PrinceTile>();
        // The chain is emptied only afterwards, so each call plays the full chain's clip.
        for (size_t i = entries; i-- > 0;) {
            BaseTile* t = selectedTiles[i].get();
            if (!t) continue;
            OnTileUnSelected(t, prince);
            t->Selected(false);
        }
        if (board)
            board->RunOnAllTiles([](BaseTile* t) {
                t->HideButterfly();
                t->EndTempSubstractConnections();
            });
        UpdateDraggedLineDestroyers(true, true);
        circularSelection = false;
        selectedTiles.clear();
        tilesInsideLast.clear();
        ClearSelectionSegments();
        UpdateSelectionHighlight();
        UIInputManager::EnableScreenRotation(true);
        if (!tutorialActive && !endSequenceRunning) RestartHintTimer();
    }

    if (board) {
        // Both outcomes end here, so highlights and fading are gone whether the chain was played
        // or dropped. Tiles are unfaded only outside a tutorial, matching the fading in
        // EnterSelectionMode.
        board->RunOnAllSlots([](NormalSlot* s) { s->Highlight(false); });
        if (!tutorialActive) board->RunOnAllTiles([](BaseTile* t) { t->UnFade(); });
    }
}

// ---- stepping back and the lasso ----

void ConnectGame::StepBack(bool prince) {
    Ref<BaseTile> removedRef = selectedTiles.back();
    selectedTiles.pop_back();
    BaseTile* removed = removedRef.get();
    // In a closed lasso the entry just removed is the second one of the closing tile. That tile is
    // still in the chain at its first position, so it stays selected, and only what CloseLasso did
    // to the interior is undone.
    if (circularSelection) {
        for (const auto& entry : tilesInsideLast) {
            BaseTile* t = entry.get();
            if (!t) continue;
            if (t->TileColor() != selectColor) t->Fade();
            t->HideButterfly();
            t->StopPulsing();
            t->TempSubstractConnections(-1);
            if (NormalSlot* s = board ? board->SlotAt(t->GridPos) : nullptr) s->Highlight(false);
        }
        tilesInsideLast.clear();
        circularSelection = false;
        SetSelectionNormal();
    } else if (removed) {
        removed->Selected(false);
        OnTileUnSelected(removed, prince);
        if (prince && Is<TavvyTile>(removed)) SetSelectionNormal();
    }
    // One segment joins each pair of neighbouring entries, so removing one entry takes exactly one
    // segment in both cases.
    ClearLastSelectionSegment();
}

void ConnectGame::CloseLasso(BaseTile* touched, BaseTile* last) {
    circularSelection = true;
    AudioList* sounds = AudioManager::SoundList();
    if (AudioManager* audio = AudioManager::Instance(); audio && sounds)
        audio->PlaySfx(selectedTiles.size() == 4 ? sounds->magic_shape_close_sfx : sounds->lasso_shape_close_sfx, false, 1);
    int first = ChainIndexOf(touched);
    selectedTiles.emplace_back(touched);
    OnTileSelected(touched, false);
    // This relies on circularSelectionBase, which DragOver has already set to the loop's start.
    // The second entry of the closing tile does not alter the wall, because cells are only tested
    // for membership.
    tilesInsideLast = GetTilesInsideSelection();
    for (const auto& entry : tilesInsideLast) {
        BaseTile* t = entry.get();
        if (!t) continue;
        t->UnFade();
        t->ShowButterfly();
        t->StartPulsing();
        // StepBack takes this back with -1 for the same tiles, and a dropped chain ends it on the
        // whole board.
        t->TempSubstractConnections(1);
        if (NormalSlot* s = board ? board->SlotAt(t->GridPos) : nullptr) s->Highlight(true);
    }
    AddSelectionSegment(touched, last);
    // The index of the loop's start is passed on: for A B C D E closed on B it is 1, the index of
    // the segment from B to C.
    SetSelectionSpecial(first);
}

bool ConnectGame::TileSelectedInCircular(int r, int c) const {
    BaseTile* t = board ? board->TileAt(r, c) : nullptr;
    if (!t || !t->Selected()) return false;
    // Tiles before the base are selected too but belong to the tail leading into the loop, so the
    // search skips them.
    for (size_t i = static_cast<size_t>(std::max(circularSelectionBase, 0)); i < selectedTiles.size(); ++i)
        if (selectedTiles[i].get() == t) return true;
    return false;
}

namespace {
// Marks the cells between paired runs of boundary cells along one line (cells given in scan order).
void MarkBetweenRuns(const std::vector<char>& boundary, std::vector<char>& mark) {
    size_t n = boundary.size(), i = 0;
    bool open = false;   // between the first and second run of a pair
    while (i < n) {
        if (boundary[i]) {
            while (i < n && boundary[i]) ++i;   // the whole run
            open = !open;
            continue;
        }
        if (open) {
            // Only cells closed off by a later run count: look ahead for one.
            size_t j = i;
            while (j < n && !boundary[j]) ++j;
            if (j < n)
                for (size_t k = i; k < j; ++k) mark[k] = 1;
            i = j;
            continue;
        }
        ++i;
    }
}
}  // namespace

std::vector<Ref<BaseTile>> ConnectGame::GetTilesInsideSelection() const {
    std::vector<Ref<BaseTile>> inside;
    Board* b = board.get();
    if (!b) return inside;
    int r0 = b->StartActiveRows(), rows = b->ActiveRows(), cols = b->Cols();
    if (rows <= 0 || cols <= 0) return inside;
    auto at = [cols](int r, int c) { return static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c); };
    size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(cols);
    // These grids are indexed from the first active row, so r0 is added wherever the board itself
    // is asked.
    std::vector<char> boundary(cells, 0), horiz(cells, 0), vert(cells, 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) boundary[at(r, c)] = TileSelectedInCircular(r0 + r, c) ? 1 : 0;

    std::vector<char> line, mark;
    // Rows from the left and from the right.
    for (int r = 0; r < rows; ++r) {
        // Both directions are needed when a line has an odd number of runs. In 10101 the scan from
        // the left marks only cell 1 and the one from the right only cell 3; together they cover
        // both gaps, and the other axis then decides.
        for (int dir = 0; dir < 2; ++dir) {
            line.assign(static_cast<size_t>(cols), 0);
            mark.assign(static_cast<size_t>(cols), 0);
            for (int i = 0; i < cols; ++i) line[static_cast<size_t>(i)] = boundary[at(r, dir == 0 ? i : cols - 1 - i)];
            MarkBetweenRuns(line, mark);
            for (int i = 0; i < cols; ++i)
                if (mark[static_cast<size_t>(i)]) horiz[at(r, dir == 0 ? i : cols - 1 - i)] = 1;
        }
    }
    // Columns from the top and from the bottom.
    for (int c = 0; c < cols; ++c) {
        for (int dir = 0; dir < 2; ++dir) {
            line.assign(static_cast<size_t>(rows), 0);
            mark.assign(static_cast<size_t>(rows), 0);
            for (int i = 0; i < rows; ++i) line[static_cast<size_t>(i)] = boundary[at(dir == 0 ? i : rows - 1 - i, c)];
            MarkBetweenRuns(line, mark);
            for (int i = 0; i < rows; ++i)
                if (mark[static_cast<size_t>(i)]) vert[at(dir == 0 ? i : rows - 1 - i, c)] = 1;
        }
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            size_t k = at(r, c);
            // A cell must be enclosed along its row and its column. In the opening of a U shape
            // the row is closed off but the column is not, so the cell stays outside.
            if (boundary[k] || !horiz[k] || !vert[k]) continue;
            // A cell without a tile still adds an entry, so a loop around an empty cell counts as
            // having an interior. Code that walks the result has to skip null tiles.
            inside.emplace_back(b->TileAt(r0 + r, c));
        }
    return inside;
}

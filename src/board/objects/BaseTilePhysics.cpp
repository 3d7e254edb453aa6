// The physics of one tile: the fall and slide checks, the portal passage, the movement
// toward the claimed cell and the landing bounce.
#include <vector>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "board/controller/BaseBoard.h"
#include "board/kinds/PortalTileIn.h"
#include "board/kinds/PortalTileOut.h"
#include "board/objects/effects/TileEffect.h"
#include "board/level/Board.h"
#include "board/objects/BaseTile.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/TweenService.h"

namespace {

// Draws from the first count clips only, so count must not exceed the list's size; zero or less
// plays nothing.
void PlayRandomClip(const std::vector<AudioClipPtr>& clips, int count) {
    if (count <= 0) return;
    const AudioClipPtr& clip = clips[static_cast<size_t>(Random::Range(0, count))];
    if (AudioManager* am = AudioManager::Instance()) am->PlaySfx(clip, false, 1);
}

// A chain of portals whose exits each lead into another blocked entry is cut after this
// many passages (there are at most two pairs on a board).
constexpr int kMaxPortalHops = 4;
// Shared by all tiles: a waiting tile can repeat its check on every physics update, so the warning
// is logged just once.
bool g_portalLoopLogged = false;

}  // namespace

Vector3 BaseTile::CellPosition(GridCoord c) const {
    return board ? board->GetLocalPos(c.row, c.col, 0) : Vector3(0, 0, 0);
}

// True only for an entry portal that has an exit. The fall and slide checks rely on this before
// they static_cast the tile and follow its link.
bool BaseTile::IsLinkedEntry(const BaseTile* t) {
    auto* in = dynamic_cast<const PortalTileIn*>(t);
    return in && in->GetPortalTileOutLink();
}

// A resting tile looks for a way straight down first and sideways only when that fails. A tile
// inside a portal stays in STATE_FALLING and so keeps going through UpdateMovement.
void BaseTile::UpdatePhysics(bool heavy) {
    if (!canBeMoved || isBeingDestroyed) return;
    if (state == STATE_FALLING) {
        UpdateMovement(heavy);
    } else if (!teleportingTile) {
        if (!CheckForFall(heavy)) CheckForSlide(heavy);
    }
}

bool BaseTile::CheckForFall(bool heavy) {
    if (!gravityEnabled) return false;
    Board* b = board.get();
    if (!b) return false;
    // Row numbers grow downward. With 8 active rows starting at row 2, row 9 is the last, and a
    // tile there does not fall.
    if (GridPos.row >= b->StartActiveRows() + b->ActiveRows() - 1) return false;
    GridCoord below{GridPos.row + 1, GridPos.col};
    BaseTile* t = b->TileAt(below);
    if (IsLinkedEntry(t)) {
        GridCoord exit = static_cast<PortalTileIn*>(t)->GetPortalTileOutLink()->GridPos;
        GridCoord dest{exit.row + 1, exit.col};
        if (!b->ValidTilePos(dest)) return false;
        if (!b->TileAt(dest)) {
            TeleportTo(below, exit, dest);
            return true;
        }
        // The cell under the exit is taken, so the tile tries to leave diagonally, as if it stood
        // at the exit.
        return CheckForSlide(heavy, exit);
    }
    if (t) return false;
    StartFallingToPos(below, true, true);
    return true;
}

// Tries the left column, then the right, seen from the tile's cell or from targetPos, the exit of
// a portal it would pass through. Each blocked exit becomes the next starting point. The grid and
// the tile's position change only once a free cell is found, so a false result leaves both as they
// were.
bool BaseTile::CheckForSlide(bool heavy, std::optional<GridCoord> targetPos) {
    if (!gravityEnabled) return false;
    Board* b = board.get();
    if (!b) return false;
    std::vector<GridCoord> passed;
    if (targetPos) passed.push_back(*targetPos);
    while (true) {
        GridCoord p = targetPos ? *targetPos : GridPos;
        GridCoord dest;
        if (p.col > 0 && CanSlideOnNearColumn(-1, heavy, targetPos)) dest = {p.row + 1, p.col - 1};
        else if (p.col < b->Cols() - 1 && CanSlideOnNearColumn(+1, heavy, targetPos)) dest = {p.row + 1, p.col + 1};
        else return false;

        BaseTile* d = b->TileAt(dest);
        if (IsLinkedEntry(d)) {
            // The slide goes into another portal: out through its exit, or on from there.
            GridCoord exit2 = static_cast<PortalTileIn*>(d)->GetPortalTileOutLink()->GridPos;
            GridCoord out{exit2.row + 1, exit2.col};
            if (b->ValidTilePos(out) && !b->TileAt(out)) {
                TeleportTo(dest, exit2, out);
                return true;
            }
            bool seen = false;
            for (const GridCoord& c : passed) seen = seen || c == exit2;
            if (seen || static_cast<int>(passed.size()) >= kMaxPortalHops) {
                if (!g_portalLoopLogged) {
                    g_portalLoopLogged = true;
                    Debug::LogWarning("Portal chain leads back to a blocked exit; the tile waits");
                }
                return false;
            }
            passed.push_back(exit2);
            targetPos = exit2;
            continue;
        }
        if (targetPos) {
            // Passing through the pair whose exit stands at P.
            auto* out = dynamic_cast<PortalTileOut*>(b->TileAt(*targetPos));
            // After several portals the tile is still sent into just one entry, the one linked to
            // the last exit reached.
            PortalTileIn* in = out ? out->GetPortalTileInLink() : nullptr;
            if (!in) return false;
            TeleportTo(in->GridPos, *targetPos, dest);
            return true;
        }
        StartFallingToPos(dest, true, true);
        if (BaseBoard* bb = baseBoard.get()) bb->RevertPhysiscs();
        return true;
    }
}

bool BaseTile::CanSlideOnNearColumn(int dir, bool heavy, std::optional<GridCoord> targetPos) {
    Board* b = board.get();
    if (!b) return false;
    GridCoord p = targetPos ? *targetPos : GridPos;
    GridCoord dest{p.row + 1, p.col + dir};
    if (!b->ValidTilePos(dest)) return false;
    BaseTile* d = b->TileAt(dest);
    // A linked entry counts as open here; CheckForSlide works out where it leads.
    if (d && !IsLinkedEntry(d)) return false;
    if (HasBlockerOnNearColumn(dir)) {
        if (heavy) hasSlided = true;
        return true;
    }
    // A heavy check allows one slide without a fixed neighbour. While hasSlided stays set, further
    // slides need a blocker or must pass the column tests below.
    if (heavy && !hasSlided) {
        hasSlided = true;
        return true;
    }
    // Only when nothing can fill the hole from above.
    int nearCol = p.col + dir;
    // Looks up the near column for its first tile. A movable one can drop into the hole itself,
    // and a column with no tile gives no cap, so both refuse the slide. For a tile at row 5,
    // column 3 going right, a fixed tile at row 2, column 4 makes capRow 2, and the loops below
    // check rows 4 and 3 of columns 3 and 5.
    int capRow = -1;
    for (int r = p.row; r >= 0; --r) {
        if (BaseTile* t = b->TileAt(r, nearCol)) {
            if (t->canBeMoved) return false;
            capRow = r;
            break;
        }
    }
    if (capRow < 0) return false;
    for (int r = p.row - 1; r > capRow; --r) {
        if (BaseTile* t = b->TileAt(r, p.col)) {
            if (t->canBeMoved) return false;
            break;
        }
    }
    int farCol = p.col + 2 * dir;
    // The first tile met in the far column decides: a movable one refuses the slide, a fixed one
    // allows it.
    for (int r = p.row - 1; r > capRow; --r)
        if (BaseTile* t = b->TileAt(r, farCol)) return !t->canBeMoved;
    return true;
}

bool BaseTile::HasBlockerOnNearColumn(int dir) const {
    Board* b = board.get();
    if (!b) return false;
    BaseTile* t = b->TileAt(GridPos.row, GridPos.col + dir);
    return t && !t->canBeMoved;
}

// The edge is half a tile above the cell's centre in board space and is turned into world space,
// where the clip rectangle lives. With the edge at y 3 the rectangle runs from -9997 up to 3.
void BaseTile::HideAboveCellOf(GridCoord cell) {
    Transform* tr = transform();
    Transform* parent = tr ? tr->parent() : nullptr;
    if (!board || !parent) return;
    Vector3 edge = CellPosition(cell);
    edge.y += Board::TileSize / 2;
    const float top = parent->TransformPoint(edge).y;
    // Only the top edge matters: below and to the sides the box reaches far past the board.
    constexpr float kFar = 10000;
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true)) {
        r->clipToWorldRect = true;
        r->worldClipRect = {-kFar, top - kFar, 2 * kFar, kFar};
    }
}

void BaseTile::ShowWhole() {
    if (!gameObject()) return;
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true)) r->clipToWorldRect = false;
}

// A tile already falling returns early and keeps its speed from cell to cell; only a fall from
// rest begins at InitialSpeed. The bounce and the object's tweens are stopped so that they do not
// move the tile against the fall.
void BaseTile::StartFalling() {
    if (state == STATE_FALLING) return;
    StopRoutine("Bounce");
    if (gameObject()) TweenService::Cancel(gameObject());
    state = STATE_FALLING;
    Speed = InitialSpeed;
}

// The order matters: the tile is set on its old cell and that cell is cleared while GridPos still
// names it. Passing false for clearCurrentPosition or occupyPosition leaves the grid entry alone,
// which keeps a portal tile in place while another tile passes over its cell.
void BaseTile::StartFallingToPos(GridCoord coord, bool clearCurrentPosition, bool occupyPosition) {
    Board* b = board.get();
    if (transform()) transform()->localPosition = CellPosition(GridPos);
    if (b && clearCurrentPosition) b->SetTile(GridPos, nullptr);
    GridPos = coord;
    if (b && occupyPosition) b->SetTile(coord, this);
    TargetPos = CellPosition(coord);
    if (TileEffect* e = attachedEffect.get()) e->GridPos = coord;
    StartFalling();
}

void BaseTile::UpdateMovement(bool heavy) {
    Speed += Time::smoothDeltaTime * Acceleration;
    if (Speed > MaxSpeed) Speed = MaxSpeed;
    Transform* tr = transform();
    Vector3 pos = tr->localPosition;
    Vector3 d = TargetPos - pos;
    float len = d.magnitude();
    Vector3 u = len <= 1e-5f ? Vector3(0, 0, 0) : d / len;
    Vector3 step = u * Speed * Time::deltaTime;
    // A slide covers more ground per frame than a straight fall.
    if (u.x != 0) step *= 1.2f;
    Vector3 next = pos + step;
    if (TileEffect* e = attachedEffect.get()) e->PlaceLocal(next);

    Vector3 rest = TargetPos - next;
    // A target at or behind the new position gives a dot product of zero or less, so a long frame
    // cannot carry the tile past its cell unnoticed. A tile already on its target has a zero u and
    // also counts as arrived.
    bool arrived = rest.sqrMagnitude() < 1e-10f || Vector3::Dot(u, rest) <= 0;
    if (!arrived) {
        tr->localPosition = next;
        return;
    }
    if (teleportingTile) {
        // Waits in the entry portal until the passage completes.
        tr->localPosition = TargetPos;
        if (TileEffect* e = attachedEffect.get()) e->PlaceLocal(TargetPos);
        Speed = 0;
        return;
    }
    // A successful check sets the tile back on the cell just reached and picks a new target.
    // Writing next afterwards keeps the distance already covered beyond that cell, so the fall
    // shows no jerk.
    if (CheckForFall(heavy) || CheckForSlide(heavy)) {
        // Goes straight on toward the next cell at its current speed.
        tr->localPosition = next;
        return;
    }
    tr->localPosition = TargetPos;
    if (TileEffect* e = attachedEffect.get()) e->PlaceLocal(TargetPos);
    ShowWhole();
    state = STATE_ACTIVE;
    if (BaseBoard* bb = baseBoard.get()) bb->OnTileStoppedMoving(this);
    Speed = 0;
    if (gravityEnabled && active) StartRoutine(Bounce(), "Bounce");
}

// The move up takes 0.2 s by default, and the move back starts after 0.35 * 0.2 = 0.07 s, while
// the first is still running. The resting position is read before either tween begins.
Routine BaseTile::Bounce() {
    const auto& clips = AudioManager::SoundList->tile_fall_sfx;
    // The list's last clip is never drawn (a list of one plays that one).
    int n = static_cast<int>(clips.size());
    if (n > 0) PlayRandomClip(clips, n > 1 ? n - 1 : 1);
    Vector3 p = transform()->localPosition;
    TweenService::MoveLocal(gameObject(), Vector3(p.x, p.y + bounceHeight, p.z), bounceTime).SetEase(Ease::OutExpo);
    TweenService::MoveLocal(gameObject(), p, bounceTime)
        .SetDelay(bounceFirstJumpFactor * bounceTime)
        .SetEase(Ease::OutBounce);
    co_await Seconds(bounceTime);
}

// The old cell is freed and the final cell claimed at once, so no other tile can take it during
// the passage. The entry's grid entry is not touched. The scale tween must start after
// StartFallingToPos, which may cancel the object's tweens.
void BaseTile::TeleportTo(GridCoord entry, GridCoord exit, GridCoord finalCell) {
    const auto& clips = AudioManager::SoundList->tile_connected_sfx;
    PlayRandomClip(clips, static_cast<int>(clips.size()));
    teleportingTile = true;
    StartFallingToPos(entry, true, false);
    if (Board* b = board.get()) b->SetTile(finalCell, this);
    Ref<BaseTile> self(this);
    TweenService::Scale(gameObject(), Vector3(0.5f, 0.5f, 0.5f), 0.3f)
        .SetEase(Ease::OutBack)
        .OnComplete([self, exit, finalCell] {
            // The tile may be gone by the time the tween ends, hence the reference instead of a
            // plain pointer.
            if (BaseTile* t = self.get()) t->OnTeleportArrived(exit, finalCell);
        });
}

void BaseTile::OnTeleportArrived(GridCoord exit, GridCoord finalCell) {
    teleportingTile = false;
    ShowWhole();
    GridPos = exit;
    // Needed before StartFallingToPos: in STATE_FALLING, StartFalling would return early and the
    // tile would leave the exit without InitialSpeed. GridPos is the exit by then, so the tile
    // also appears there.
    state = STATE_ACTIVE;
    BaseBoard* bb = baseBoard.get();
    if (bb) bb->OnTileStoppedMoving(this);
    Speed = 0;
    StartFallingToPos(finalCell, false, true);
    StartRoutine(ScaleCoroutine(Vector3(0, 0, 0), Vector3(1, 1, 1), 0.3f), "ScaleCoroutine");
    if (bb) {
        bb->RevertPhysiscs();
        // Falling and refill go on after a passage that happens while no turn step waits.
        StartRoutine(bb->WaitForStableBoard(), "WaitForStableBoard");
    }
}

// Each step blends from the current scale, not from scaleStart, so growth runs ahead of a straight
// line: from 0 to 1 in 0.3 s with 0.1 s frames it gives about 0.33, 0.78 and 1. A time of zero or
// less goes straight to scaleEnd.
Routine BaseTile::ScaleCoroutine(Vector3 scaleStart, Vector3 scaleEnd, float time) {
    transform()->localScale = scaleStart;
    float timer = 0;
    while (timer < time) {
        co_await NextFrame();
        timer += Time::deltaTime;
        float f = time > 0 ? timer / time : 1.0f;
        if (f > 1) f = 1;
        transform()->localScale = Vector3::Lerp(transform()->localScale, scaleEnd, f);
    }
    transform()->localScale = scaleEnd;
}

// Puts the tile and its effect on their cell at once, without touching the grid, the speed or the
// state.
void BaseTile::SnapToScreenPosition() {
    TargetPos = CellPosition(GridPos);
    if (transform()) transform()->localPosition = TargetPos;
    if (TileEffect* e = attachedEffect.get()) {
        e->GridPos = GridPos;
        e->PlaceLocal(TargetPos);
    }
}

void BaseTile::TargetGridPos() { TargetPos = CellPosition(GridPos); }

/*
 * Walks the prince along a chain's cells, breaking tiles on the way, and handles his look before,
 * during and after. OnSelection gives him the chain's colour and AddToPath collects the cells;
 * StartMoving then locks the board and runs Move, which goes one cell at a time and keeps the
 * board's cells in line with his GridPos. Meeting the heroine sets finished and leads into
 * MeetHeroine before the lock is released; earned specials fire last. The routines hold Ref
 * handles and look objects up again after a wait, since they may have gone.
 */
#include "board/kinds/PrinceTile.h"
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "board/controller/BaseBoard.h"
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/TavvyTile.h"
#include "board/level/Board.h"
#include "board/level/TilePrefabs.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenService.h"

namespace {

int PrinceSign(int v) { return (v > 0) - (v < 0); }

// Index of a chain colour in the tables kept per colour; -1 for anything but the five.
int ColorIndex(TileColors c) {
    // Colour value 1 maps to 0 and 5 to 4; value 0 or 6 gives -1, so callers must test before
    // indexing.
    int i = static_cast<int>(c) - 1;
    return i >= 0 && i < 5 ? i : -1;
}

SpriteRenderer* PrinceChildSprite(Transform* t, const char* name) {
    Transform* c = t ? t->Find(name) : nullptr;
    return c ? c->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
}

}  // namespace

void PrinceTile::Awake() {
    NormalTile::Awake();
    // The glow of the offer is his own; the plain tile's selection glow is not used.
    glowSprite.reset();
    Transform* t = transform();
    backColor = Ref<SpriteRenderer>(PrinceChildSprite(t, "back"));
    Win = Ref<SpriteRenderer>(PrinceChildSprite(t, "win"));
    glowColor = Ref<SpriteRenderer>(PrinceChildSprite(t, "glow"));
    glow.reset();
    if (SpriteRenderer* g = glowColor.get()) glow = Ref<GameObject>(g->gameObject());
}

Color PrinceTile::GlowTint(TileColors c) {
    switch (c) {
        case TileColors::Orange: return Color(1, 1, 0, 1);
        case TileColors::Red: return Color(1, 0, 0, 1);
        case TileColors::Purple: return Color(1, 0, 1, 1);
        case TileColors::Green: return Color(0, 1, 0, 1);
        case TileColors::Blue: return Color(0, 0.415f, 1, 1);
        default: return Color(1, 1, 1, 1);
    }
}

void PrinceTile::UpdateSprite() {
    if (SpriteRenderer* g = glowColor.get()) g->color = GlowTint(TileColor());
}

void PrinceTile::OnSelection(TileColors chainColor) {
    SetTileColor(chainColor);
    UpdateSprite();
    if (SpriteRenderer* back = backColor.get()) {
        int i = ColorIndex(chainColor);
        // A colour outside the five, or one with no sprite configured, hides the back.
        if (i >= 0 && !backColors[static_cast<size_t>(i)].empty()) {
            back->sprite = backColors[static_cast<size_t>(i)];
            back->SetEnabled(true);
        } else {
            back->SetEnabled(false);
        }
    }
}

void PrinceTile::Fade() {
    shineEnabled = false;
    if (GameObject* g = glow.get()) g->SetActive(false);
    // Clearing pulsing lets UpdateTileVisuals switch the glow on again once UnFade has restored
    // shineEnabled.
    pulsing = false;
    if (SpriteRenderer* sr = OwnSprite()) sr->color = fadeColor;
}

void PrinceTile::UnFade() {
    shineEnabled = true;
    if (SpriteRenderer* sr = OwnSprite()) sr->color = Color::white();
}

void PrinceTile::UpdateTileVisuals() {
    BaseBoard* bb = baseBoard.get();
    const bool waiting = bb && bb->canSelect;
    // A selection left over from the last chain is dropped once the board accepts input, so the
    // isSelected half of the test below matters only while canSelect is false.
    if (waiting) isSelected = false;
    if ((waiting && !finished && shineEnabled) || (isSelected && !finished)) {
        if (!pulsing)
            if (GameObject* g = glow.get()) g->SetActive(true);
        pulsing = true;
    } else {
        pulsing = false;
    }
}

// Also drops the special flags, so they have to be set after this call and before StartMoving.
// Without it, new cells would be appended behind those of the last walk.
void PrinceTile::ClearPath() {
    pathCoords.clear();
    currentTarget = 0;
    vertival_line_destroyer = horizontal_line_destroyer = butterfly = false;
}

void PrinceTile::AddToPath(GridCoord cell) { pathCoords.push_back(cell); }

// Covers the four side neighbours of the cell, not the diagonals or the cell itself.
void PrinceTile::ClearNearBlockers(GridCoord around, TileColors color) {
    BaseBoard* bb = baseBoard.get();
    if (!bb) return;
    bb->DestroyNearBlockers(around.row - 1, around.col, color, true, true, true, true);
    bb->DestroyNearBlockers(around.row + 1, around.col, color, true, true, true, true);
    bb->DestroyNearBlockers(around.row, around.col - 1, color, true, true, true, true);
    bb->DestroyNearBlockers(around.row, around.col + 1, color, true, true, true, true);
}

void PrinceTile::StartMoving() {
    rows_moved = 0;
    BaseBoard* bb = baseBoard.get();
    Board* b = board.get();
    if (!bb || !b) return;
    if (!pathCoords.empty()) {
        // Held for the whole walk and the meeting; Move gives it back on its way out.
        bb->Lock();
        // The count starts at least one row below the first active row: with StartActiveRows 3, a
        // start on row 3 is taken as 4, so ending on row 7 gives rows_moved 3, while a start on
        // row 6 stays 6.
        start_row = GridPos.row <= b->StartActiveRows() ? b->StartActiveRows() + 1 : GridPos.row;
        // Hosted by the board, so the hold counter comes back down whatever happens to him.
        bb->StartRoutine(Move(Ref<PrinceTile>(this), Ref<BaseBoard>(bb)));
        return;
    }
    // With no path nothing is locked here: his colour is reset and the specials fire at once from
    // his cell.
    OnSelection(TileColors::None);
    FireSpecials();
    BaseTile* here = b->TileAt(GridPos);
    ClearNearBlockers(GridPos, here ? here->TileColor() : TileColors::None);
}

Routine PrinceTile::Move(Ref<PrinceTile> self, Ref<BaseBoard> bb) {
    int score = 0;
    TileColors scoreColor = TileColors::Blue;
    Ref<BaseTile> heroine;
    bool first = true;
    while (true) {
        PrinceTile* p = self.get();
        Board* b = p ? p->board.get() : nullptr;
        BaseBoard* host = bb.get();
        if (!p || !b || !host) break;
        // The next entry that is not where he stands (a lasso's path may repeat his cell).
        while (p->currentTarget < static_cast<int>(p->pathCoords.size()) &&
               p->pathCoords[static_cast<size_t>(p->currentTarget)] == p->GridPos)
            ++p->currentTarget;
        if (p->currentTarget >= static_cast<int>(p->pathCoords.size())) break;
        const GridCoord target = p->pathCoords[static_cast<size_t>(p->currentTarget)];
        const GridCoord from = p->GridPos;
        // One cell towards the target, diagonally if both differ: from (4,2) to (6,3) the steps
        // are (5,3), then (6,3). currentTarget moves on only when a step lands on the target, so
        // path entries need not be adjacent.
        const GridCoord next(from.row + PrinceSign(target.row - from.row), from.col + PrinceSign(target.col - from.col));

        Vector2 at = p->ScreenPosition(next.row, next.col);
        TweenService::MoveLocal(p->gameObject(), Vector3(at.x, at.y, 0), p->moveDuration);
        // Done once, for the cell he leaves, and before BreakTile below, while the first path tile
        // can still supply its colour.
        if (first) {
            BaseTile* firstTile = b->TileAt(p->pathCoords.front());
            p->ClearNearBlockers(from, firstTile ? firstTile->TileColor() : TileColors::None);
            first = false;
        }
        BaseTile* nextTile = b->TileAt(next);
        // The heroine is not broken or scored; she is kept for MeetHeroine to fade and destroy.
        const bool meeting = dynamic_cast<TavvyTile*>(nextTile) != nullptr;
        if (nextTile && !meeting) {
            const auto& clips = AudioManager::SoundList->prince_move_sfx;
            if (!clips.empty()) AudioManager::PlaySfxIfRunning(clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))], true);
            host->BreakTile(nextTile, true, true, false, true, true, true);
            score += nextTile->tileScore;
            scoreColor = nextTile->TileColor();
        }
        Ref<BaseTile> entered(nextTile);
        // Lasts as long as the tween above, which is not awaited itself; tile and board are then
        // fetched again because either may have gone meanwhile.
        co_await Seconds(p->moveDuration);

        p = self.get();
        b = p ? p->board.get() : nullptr;
        if (!p || !b) break;
        if (meeting) {
            AudioManager::PlaySfxIfRunning(AudioManager::SoundList->prince_combine_sfx, true);
            if (BaseBoard* h = bb.get()) h->OnBoardObjectDestroyed(p);
            if (SpriteRenderer* back = p->backColor.get()) back->SetEnabled(false);
            // He takes over the heroine's cell, and the one he leaves is emptied only if it still
            // holds him.
            if (b->Get(from) == p) b->SetTile(from, nullptr);
            p->GridPos = next;
            b->SetTile(next, p);
            p->SnapToScreenPosition();
            p->canBeMoved = p->canBeMatched = p->canBeFirstSelection = false;
            p->finished = true;
            heroine = entered;
            break;
        }
        // He and what stood in the cell he entered trade places.
        b->SetTile(from, entered.get());
        p->GridPos = next;
        b->SetTile(next, p);
        p->SnapToScreenPosition();
        if (next == target) ++p->currentTarget;
    }

    if (PrinceTile* p = self.get()) {
        if (BaseBoard* host = bb.get()) {
            host->UpdateSelectionHighlight();
            // Set before the Unlock below; negative if he ended above start_row.
            p->rows_moved = p->GridPos.row - p->start_row;
            if (score > 0) {
                int i = ColorIndex(scoreColor);
                Color c = i >= 0 && i < static_cast<int>(host->scoreBonusColors.size())
                              ? host->scoreBonusColors[static_cast<size_t>(i)]
                              : Color::white();
                host->SpawnTileScoreText(p->transform()->position(), score, c);
            }
        }
        if (p->finished) co_await MeetHeroine(self, bb, heroine);
    }
    if (PrinceTile* p = self.get()) p->OnSelection(TileColors::None);
    // Reached from every break of the loop, whether or not he still exists; the specials come only
    // after it.
    if (BaseBoard* host = bb.get()) host->Unlock();
    if (PrinceTile* p = self.get()) p->FireSpecials();
}

// Takes one second in all: half for the cross-fade, then the heroine's object goes and
// PrinceGlimrise starts on the board, then half more before the puff is destroyed. He is read only
// before the first wait; what follows uses refs and allows for them being empty.
Routine PrinceTile::MeetHeroine(Ref<PrinceTile> self, Ref<BaseBoard> bb, Ref<BaseTile> heroine) {
    PrinceTile* p = self.get();
    if (!p) co_return;
    Ref<GameObject> puff;
    if (!p->puffPrefab.empty() && Templates::Exists(p->puffPrefab)) {
        Vector3 at = p->transform()->position();
        at.z -= 5;
        puff = Ref<GameObject>(Instantiate(p->puffPrefab, at, Vector3(0, 0, 0)));
    }
    if (SpriteRenderer* w = p->Win.get()) {
        if (!p->winSprite.empty()) w->sprite = p->winSprite;
        w->color = Color(1, 1, 1, 0);
        w->SetEnabled(true);
        Ref<SpriteRenderer> win(w);
        TweenService::Value(w->gameObject(), 0, 1, 0.5f, [win](float a) {
            if (SpriteRenderer* r = win.get()) r->color = Color(1, 1, 1, a);
        });
    }
    // His own look and the heroine fade out under the meeting picture.
    auto fadeOut = [](BaseTile* t) {
        if (!t) return;
        Ref<SpriteRenderer> sr(t->OwnSprite());
        if (!sr) return;
        Color start = sr->color;
        // Scales the starting alpha rather than replacing it: at a = 0.5 an alpha of 0.8 becomes
        // 0.4, so a translucent sprite does not jump to opaque first.
        TweenService::Value(t->gameObject(), 1, 0, 0.5f, [sr, start](float a) {
            if (SpriteRenderer* r = sr.get()) r->color = Color(start.r, start.g, start.b, start.a * a);
        });
    };
    fadeOut(p);
    fadeOut(heroine.get());
    if (GameObject* g = p->glow.get()) g->SetActive(false);
    co_await Seconds(0.5);
    if (BaseTile* h = heroine.get()) Destroy(h->gameObject());
    if (BaseBoard* host = bb.get()) host->StartRoutine(host->PrinceGlimrise("WIN_SHORT_GLIM_RISE"));
    co_await Seconds(0.5);
    if (GameObject* o = puff.get()) Destroy(o);
}

void PrinceTile::FireSpecials() {
    BaseBoard* bb = baseBoard.get();
    if (!bb) return;
    if (butterfly) {
        butterfly = false;
        // The bomb's board, cell and target colour are filled in by hand before TriggerDestroy
        // runs, and its own sprite is hidden. An object of another kind is thrown away.
        BoardObject* o = TilePrefabs::SpawnBoardObject(BoardObjectKind::ColorBombTile, GridPos.row, GridPos.col, 0, TileColors::None);
        if (auto* bomb = dynamic_cast<ColorBombTile*>(o)) {
            bomb->board = board;
            bomb->GridPos = GridPos;
            bomb->baseBoard = baseBoard;
            bomb->targetColor = TileColor();
            if (SpriteRenderer* sr = bomb->OwnSprite()) sr->SetEnabled(false);
            bomb->TriggerDestroy(false);
        } else if (o) {
            Destroy(o->gameObject());
        }
    }
    if (vertival_line_destroyer || horizontal_line_destroyer) {
        if (LineDestroyEffect* d = bb->SpawnLineDestroyEffect(GridPos)) {
            d->SetDirections(vertival_line_destroyer, horizontal_line_destroyer);
            // Cleared before Trigger, so a nested call would find nothing left to fire; the line
            // after this block clears them when no effect could be made.
            vertival_line_destroyer = horizontal_line_destroyer = false;
            d->Trigger();
        }
        vertival_line_destroyer = horizontal_line_destroyer = false;
    }
}

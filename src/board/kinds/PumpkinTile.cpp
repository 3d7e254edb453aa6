/*
 * Grows a pumpkin when it is hit, shrinks it when a turn passes without a hit, and blows it up
 * once it is full. TriggerDestroy and Puff raise the level and mark the pumpkin as touched;
 * DeflatePumpkin reads that mark and clears it. StartPumpkin locks the board and hands over to
 * UpdatePumpkin, which awaits Explode for a full pumpkin and then unlocks. Explode sends out
 * DestroyLine routines, which pass their hits to ExplodeTile, and AbsorbTile draws plain tiles in.
 * The routines look their Refs up again after a wait, since the pumpkin, tile or board may be gone
 * by then.
 */
#include "board/kinds/PumpkinTile.h"
#include <algorithm>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "board/controller/BaseBoard.h"
#include "board/kinds/Coach.h"
#include "board/kinds/ReflectiveTile.h"
#include "board/kinds/WheelTile.h"
#include "board/level/Board.h"
#include "board/look/ShineMask.h"
#include "board/objects/BreakableSlot.h"
#include "board/objects/HidingSlot.h"
#include "board/objects/effects/TileEffect.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenService.h"

namespace {

const Color kScoreColor(1, 0.92156863f, 0.015686275f, 1);

}  // namespace

void PumpkinTile::Awake() {
    NormalTile::Awake();
    pumpkin = Ref<Animator>(GetComponentInChildren<Animator>(true));
}

// Keyed by the level just reached: 3 gives the state that grows from 2 to 3. The names reach
// Animator::Play exactly as written, uneven underscores included. Level 1 has no grow state, so
// the result is empty.
std::string PumpkinTile::GetUpAnimatonStateName(int l) {
    switch (l) {
        case 2: return "dovleac1_2";
        case 3: return "dovleac2_3";
        case 4: return "dovleac_3_4";
        case 5: return "dovleac_4_5";
        default: return "";
    }
}

// Level 4 has no entry, so a drop from 5 to 4 changes the sprite and plays nothing.
std::string PumpkinTile::GetDownAnimatonStateName(int l) {
    switch (l) {
        case 1: return "dovleac2_1";
        case 2: return "dovleac_3_2";
        case 3: return "dovleac4_3";
        default: return "";
    }
}

void PumpkinTile::ShowLevel(int l, bool up) {
    UpdateSprite();
    std::string state = up ? GetUpAnimatonStateName(l) : GetDownAnimatonStateName(l);
    if (state.empty()) return;
    if (Animator* a = pumpkin.get()) a->Play(state, 0, 0);
}

// A hit feeds the pumpkin instead of removing it: at level 3 it becomes 4, at level 4 it becomes 5
// and locks in place. A hit on a full one is clamped back to max_level and replays the last grow
// state.
void PumpkinTile::TriggerDestroy(bool) {
    touched = true;
    ++level;
    if (level < max_level) {
        AudioManager::PlaySfxIfRunning(AudioManager::SoundList->pumpkin_grow);
        ShowLevel(level, true);
    } else {
        level = max_level;
        // A full pumpkin stays where it is until it explodes.
        canBeMoved = false;
        ShowLevel(max_level, true);
    }
}

void PumpkinTile::Puff() {
    touched = true;
    StartRoutine(MaxInflate(Ref<PumpkinTile>(this)), "MaxInflate");
}

Routine PumpkinTile::MaxInflate(Ref<PumpkinTile> self) {
    // From level 2 with a maximum of 5, three passes raise it to 3, 4 and 5, and a fourth pins it
    // and ends the loop. The next ShowLevel cuts off the grow state before it, so the last one is
    // left to play out.
    while (PumpkinTile* p = self.get()) {
        if (p->level >= p->max_level) {
            p->canBeMoved = false;
            break;
        }
        ++p->level;
        if (p->level < p->max_level) AudioManager::PlaySfxIfRunning(AudioManager::SoundList->pumpkin_grow);
        p->ShowLevel(p->level, true);
        co_await Seconds(0.01);
    }
}

void PumpkinTile::DeflatePumpkin() {
    // A fresh pumpkin spends its first call on clearing just_spawned, so it does not shrink in
    // that turn.
    if (just_spawned) {
        just_spawned = false;
    } else if (!touched) {
        level = std::max(level - 1, min_level);
        ShowLevel(level, false);
        if (level > min_level && level < max_level) AudioManager::PlaySfxIfRunning(AudioManager::SoundList->pumpkin_shrink);
    }
    touched = false;
}

void PumpkinTile::StartPumpkin() {
    BaseBoard* bb = baseBoard.get();
    if (!bb) return;
    bb->Lock();
    // Hosted by the board, so the hold counter comes back down whatever happens to the pumpkin.
    bb->StartRoutine(UpdatePumpkin(Ref<PumpkinTile>(this), Ref<BaseBoard>(bb)));
}

Routine PumpkinTile::UpdatePumpkin(Ref<PumpkinTile> self, Ref<BaseBoard> bb) {
    if (PumpkinTile* p = self.get(); p && p->level == p->max_level) co_await Explode(self, bb);
    if (BaseBoard* b = bb.get()) b->Unlock();
}

Routine PumpkinTile::Explode(Ref<PumpkinTile> self, Ref<BaseBoard> bb) {
    if (BaseBoard* b = bb.get()) co_await b->WaitForStableBoard();
    // The grow state plays out first; a missing or looping state does not hold the board.
    float waited = 0;
    while (true) {
        PumpkinTile* p = self.get();
        if (!p) co_return;
        Animator* a = p->pumpkin.get();
        // Ready when there is no enabled animator to wait for, or when its state has played once
        // and no transition is running.
        if (!a || !a->enabled() || (a->GetCurrentNormalizedTime(0) >= 1 && !a->IsInTransition(0))) break;
        if (waited >= kAnimationWaitLimit) {
            Debug::LogWarning("Pumpkin explodes without waiting for its state " + a->GetCurrentStateName(0));
            break;
        }
        co_await Seconds(0.01);
        waited += 0.01f;
    }
    AudioManager::PlaySfxIfRunning(AudioManager::SoundList->pumpkin_sequence);
    co_await Seconds(0.5);

    PumpkinTile* p = self.get();
    BaseBoard* b = bb.get();
    if (!p || !b) co_return;
    if (Animator* a = p->pumpkin.get()) {
        a->speed = 1;
        a->Play(kExplodeState, 0, 0);
    }
    p->transform()->localPosition.z -= 0.3f;
    // The blast keeps the cell it started in, whatever its pieces do meanwhile.
    const GridCoord at = p->GridPos;
    // With reach 2 the four straight arms touch up to eight cells; the diagonals follow with reach
    // 1 and add up to four.
    for (auto [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) b->StartRoutine(DestroyLine(self, bb, at, dr, dc, 2));
    co_await Seconds(0.3);
    if (!self || !bb) co_return;
    for (auto [dr, dc] : {std::pair{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}) bb->StartRoutine(DestroyLine(self, bb, at, dr, dc, 1));
    // A plain tile two cells out is hit after about 0.1 s and spends 0.3 + 0.1 + 0.6 s in
    // AbsorbTile, 1.1 s in all, which matches the 0.3 + 0.8 s waited here.
    co_await Seconds(0.8);
    co_await Jump(self, bb);

    p = self.get();
    if (!p || p->isBeingDestroyed) co_return;
    p->isBeingDestroyed = true;
    if (Board* grid = p->board.get()) {
        if (auto* soot = dynamic_cast<BreakableSlot*>(grid->SlotAt(p->GridPos))) soot->Break();
        if (auto* hiding = dynamic_cast<HidingSlot*>(grid->SlotAt(p->GridPos))) hiding->Brake();
    }
    // FinalDestruction is called directly because TriggerDestroy would merely grow the pumpkin.
    p->FinalDestruction();
}

Routine PumpkinTile::DestroyLine(Ref<PumpkinTile> self, Ref<BaseBoard> bb, GridCoord from, int dr, int dc, int reach) {
    GridCoord cursor = from;
    // Step 0 is the pumpkin's own cell, skipped by the test below, so index equals the distance.
    // Empty cells let the line run on.
    for (int index = 0; index <= reach; ++index) {
        PumpkinTile* p = self.get();
        BaseBoard* b = bb.get();
        Board* grid = b ? b->board.get() : nullptr;
        if (!grid) co_return;
        BaseTile* t = grid->TileAt(cursor);
        if (t && t != p) {
            // Read before ExplodeTile, which may start the tile's destruction.
            const bool stops = !t->canLineDestroyerPassThrough;
            ExplodeTile(p, b, t, dr, dc, index);
            if (stops) break;
        }
        cursor = GridCoord(cursor.row + dr, cursor.col + dc);
        co_await Seconds(0.05);
    }
    co_await Seconds(0.5);
}

void PumpkinTile::ExplodeTile(PumpkinTile* self, BaseBoard* bb, BaseTile* t, int dr, int dc, int distance) {
    if (!t || !bb) return;
    if (t->canBeDestroyed) {
        if (TileEffect* e = t->attachedEffect.get()) {
            bb->AddEffectToTrigger(e, t->TileColor());
            t->attachedEffect.reset();
        }
        // An exact match, so NormalTile subclasses with a kind of their own are not drawn into the
        // pumpkin.
        if (t->Kind() == BoardObjectKind::NormalTile) {
            bb->BreakTile(t, false, false, false, false, false, false);
            if (auto* n = dynamic_cast<NormalTile*>(t); n && self)
                bb->StartRoutine(AbsorbTile(Ref<NormalTile>(n), Ref<PumpkinTile>(self), dr, dc, distance));
        } else if (auto* coach = dynamic_cast<Coach*>(t)) {
            coach->SubstractConnections(1);
        } else {
            bb->BreakTile(t, false, false, false, true, false, true);
            bb->SpawnTileScoreText(t->transform()->position(), t->tileScore, t->tileScoreColor);
        }
        return;
    }
    // A tile that cannot be destroyed may still react: a wheel is switched on, a mirror fires with
    // a fixed colour.
    if (auto* wheel = dynamic_cast<WheelTile*>(t)) wheel->activated = true;
    else if (auto* mirror = dynamic_cast<ReflectiveTile*>(t)) mirror->Reflect(TileColors::Blue);
}

Routine PumpkinTile::AbsorbTile(Ref<NormalTile> t, Ref<PumpkinTile> self, int dr, int dc, int distance) {
    if (NormalTile* n = t.get()) {
        if (GameObject* white = n->whiteSprite.get()) {
            if (ShineMask* shine = n->GetComponentInChildren<ShineMask>(true)) shine->gameObject()->SetActive(false);
            white->SetActive(true);
            TweenService::Alpha(white, 0, 0.8f, 0.2f);
            co_await Seconds(0.3);
            if (NormalTile* m = t.get())
                if (SpriteRenderer* sr = m->OwnSprite()) sr->SetEnabled(false);
            co_await Seconds(0.1);
        }
    }
    NormalTile* n = t.get();
    if (!n) co_return;
    // One cell away flies 0.3 s, two cells 0.6 s.
    const float T = distance < 2 ? 0.3f : 0.6f;
    Vector3 from = n->transform()->localPosition;
    // Where the pumpkin stands (its cell, should it be gone by now).
    Vector3 to = self ? self->transform()->localPosition : n->CellPosition(n->GridPos);
    to.z += 0.3f;
    Vector3 mid = (from + to) * 0.5f;
    mid.z = (from.z + to.z) * 0.5f + 0.15f;
    if (dr != 0 && dc != 0) mid.y += 0.5f;
    TweenService::MovePath(n->gameObject(), {from, from, mid, to, to}, T, true);
    TweenService::Alpha(n->gameObject(), 0.2f, T);
    TweenService::Scale(n->gameObject(), n->transform()->localScale * 1.5f, T / 2);
    co_await Seconds(T / 2);
    // Swelling to 1.5 times takes the first half of the flight, shrinking to nothing the second;
    // starting this tween after the wait keeps the two apart.
    if (NormalTile* m = t.get()) TweenService::Scale(m->gameObject(), Vector3(0, 0, 0), T / 2);
    co_await Seconds(T / 2);
    if (NormalTile* m = t.get()) m->TriggerDestroy(true);
}

// Waits 0.3 + 0.7 s with or without a puff, so the pumpkin goes about one second after the call.
Routine PumpkinTile::Jump(Ref<PumpkinTile> self, Ref<BaseBoard> bb) {
    if (PumpkinTile* p = self.get(); p && !p->puffPrefab.empty() && Templates::Exists(p->puffPrefab)) {
        Vector3 at = p->transform()->position();
        at.z -= 5;
        if (GameObject* puff = Instantiate(p->puffPrefab, at, Vector3(0, 0, 0))) {
            puff->transform()->SetParent(p->transform(), true);
            for (ParticleSystem* ps : puff->GetComponentsInChildren<ParticleSystem>(true)) ps->Play();
        }
    }
    co_await Seconds(0.3);
    if (PumpkinTile* p = self.get())
        if (BaseBoard* b = bb.get()) b->SpawnTileScoreText(p->transform()->position(), p->tileScore, kScoreColor);
    co_await Seconds(0.7);
}

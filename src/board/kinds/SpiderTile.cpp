/*
 * Counts a spider up to its top level, then lets it act and start over. StartSpider locks the
 * board and starts UpdateSpider, which either raises the level through UpdateLevel or runs
 * SpawnWebs and then Jump; it unlocks at the end in both cases. Jump finishes by calling
 * UpdateLevel, which wraps the level round, and by setting jumped, which keeps StartSpider from
 * running again while it is set. CheckForFall takes the spider off the board on the bottom active
 * row.
 */
#include "board/kinds/SpiderTile.h"
#include <cmath>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "board/controller/BaseBoard.h"
#include "board/kinds/BlockerTile.h"
#include "board/kinds/PortalTileIn.h"
#include "board/kinds/TrappedTile.h"
#include "board/level/Board.h"
#include "board/objects/BreakableSlot.h"
#include "board/objects/HidingSlot.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "board/objects/effects/TemporarySubstitutionEffect.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"

namespace {

void PlaySpiderSfx(const AudioClipPtr& clip) {
    if (clip && AudioManager::HasInstance())
        if (AudioManager* a = AudioManager::Instance()) a->PlaySfx(clip, false, 1);
}

// Exact kind, so webs, blockers and other spiders do not count; null does not either.
bool IsPlain(const BaseTile* t) { return t && t->Kind() == BoardObjectKind::NormalTile; }

// Up, left, right, down.
constexpr GridCoord kNeighbours[] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

}  // namespace

void SpiderTile::Awake() {
    NormalTile::Awake();
    number.reset();
    if (Transform* t = transform())
        if (Transform* n = t->Find("number")) number = Ref<TextMesh>(n->gameObject()->GetComponent<TextMesh>());
}

void SpiderTile::ShowLevel() {
    int look = level >= max_level ? 0 : level >= 3 ? 1 : 2;
    if (SpriteRenderer* sr = OwnSprite(); sr && look < static_cast<int>(sprites.size()))
        sr->sprite = sprites[static_cast<size_t>(look)];
    // With max_level 5, level 1 shows 5 and level 5 shows a red 1: the spider acts on the next
    // step.
    int left = max_level - level + 1;
    if (TextMesh* n = number.get()) {
        n->text = std::to_string(left);
        n->color = left >= 2 ? Color(0, 0, 0, 1) : Color(1, 0, 0, 1);
    }
}

void SpiderTile::StartPulsing() {
    // A running pulse is ended first, so two of them do not drive the tile together.
    StopRoutine("Pulse");
    StartRoutine(Pulse(), "Pulse");
}

bool SpiderTile::CheckForFall(bool heavy) {
    if (isBeingDestroyed) return true;
    Board* b = board.get();
    // Active rows starting at 2 with 9 of them end at row 10. A portal entrance there does not
    // collect the spider; the ordinary fall check decides.
    if (b && GridPos.row == b->StartActiveRows() + b->ActiveRows() - 1 && !dynamic_cast<PortalTileIn*>(b->Get(GridPos))) {
        // Collected once: its report counts it for the spider goal.
        isBeingDestroyed = true;
        PlaySpiderSfx(AudioManager::SoundList->drop_tile_remove_sfx);
        FinalDestruction();
        return true;
    }
    return NormalTile::CheckForFall(heavy);
}

void SpiderTile::TriggerDestroy(bool silent) {
    if (isBeingDestroyed) return;
    // Set before the slots break, so a call made in the meantime returns at once.
    isBeingDestroyed = true;
    if (Board* b = board.get()) {
        if (auto* soot = dynamic_cast<BreakableSlot*>(b->SlotAt(GridPos))) soot->Break();
        if (auto* hiding = dynamic_cast<HidingSlot*>(b->SlotAt(GridPos))) hiding->Brake();
    }
    if (silent) FinalDestruction();
    else StartRoutine(NormalDestruction(), "NormalDestruction");
}

bool SpiderTile::CanSpawnWebs(GridCoord pos, int target_tiles, bool avoid_blockers) const {
    Board* b = board.get();
    if (!b) return false;
    int plain = 0;
    for (GridCoord d : kNeighbours) {
        BaseTile* t = b->TileAt(pos.row + d.row, pos.col + d.col);
        if (avoid_blockers && (!t || dynamic_cast<BlockerTile*>(t))) return false;
        if (IsPlain(t)) ++plain;
    }
    return plain >= target_tiles;
}

BaseTile* SpiderTile::GetJumpPosition(int /*target_tiles*/) const {
    Board* b = board.get();
    // Guards the modulo below against zero columns.
    if (!b || b->Cols() <= 0) return nullptr;
    int row = b->StartActiveRows(), cols = b->Cols();
    int c0 = Random::Range(0, cols);
    // With 8 columns and a start of 6 the search goes 6, 7, 0, 1 and so on, passing over the
    // spider's own column, which is left as a last resort. The random start spreads the landings.
    for (int k = 0; k < cols; ++k) {
        int c = (c0 + k) % cols;
        if (c == GridPos.col) continue;
        if (BaseTile* t = b->TileAt(row, c); IsPlain(t)) return t;
    }
    BaseTile* own = b->TileAt(row, GridPos.col);
    return IsPlain(own) ? own : nullptr;
}

// ---- the spider step ----

void SpiderTile::StartSpider() {
    if (jumped) return;
    BaseBoard* bb = baseBoard.get();
    if (!bb) return;
    bb->Lock();
    // Runs on the board, so its hold ends even if the spider is removed meanwhile.
    bb->StartRoutine(UpdateSpider(Ref<SpiderTile>(this), Ref<BaseBoard>(bb)));
}

Routine SpiderTile::UpdateSpider(Ref<SpiderTile> self, Ref<BaseBoard> bb) {
    if (SpiderTile* s = self.get()) {
        if (s->level < s->max_level) {
            co_await UpdateLevel(self);
        } else {
            // One plain neighbour is enough to spin. Neighbours already webbed do not count here,
            // so with those alone the spider jumps without strengthening them.
            if (s->CanSpawnWebs(s->GridPos, 1, false)) co_await SpawnWebs(self, bb);
            if (self) co_await Jump(self, bb);
        }
    }
    if (BaseBoard* host = bb.get()) host->Unlock();
}

Routine SpiderTile::UpdateLevel(Ref<SpiderTile> self) {
    SpiderTile* s = self.get();
    if (!s) co_return;
    if (s->just_spawned) {
        s->just_spawned = false;
        co_return;
    }
    ++s->level;
    if (s->level == s->max_level) {
        PlaySpiderSfx(AudioManager::SoundList->spider_one_turn_away_sfx);
        s->StartShining();
    }
    // Reached through Jump: level 5 goes to 6, past the maximum, and drops to min_level, which
    // also ends the shine begun at 5.
    if (s->level > s->max_level) {
        s->level = s->min_level;
        s->StopShining();
    }
    s->ShowLevel();
    co_await Seconds(0.01);
}

Routine SpiderTile::SpawnWebs(Ref<SpiderTile> self, Ref<BaseBoard> bb) {
    SpiderTile* s = self.get();
    if (!s) co_return;
    Vector3 at = s->transform()->position();
    Ref<GameObject> puff;
    if (!s->puffPrefab.empty()) puff = Ref<GameObject>(Instantiate(s->puffPrefab, Vector3(at.x, at.y, at.z - 5), Vector3(0, 0, 0)));
    // Copied because the spider may vanish during the waits below, while the remaining webs are
    // still spun around its old cell.
    const GridCoord home = s->GridPos;
    const int webs = s->webs;
    int spun = 0;
    for (GridCoord d : kNeighbours) {
        BaseBoard* host = bb.get();
        Board* b = host ? host->board.get() : nullptr;
        if (!b) break;
        GridCoord cell(home.row + d.row, home.col + d.col);
        BaseTile* t = b->TileAt(cell);
        if (t && t->Kind() == BoardObjectKind::TrappedTile) {
            auto* trapped = static_cast<TrappedTile*>(t);
            // One trap more, up to 3: a count of 2 becomes 3 and a 3 stays.
            if (trapped->trapCount <= 2) ++trapped->trapCount;
            trapped->UpdateSprite();
            co_await Seconds(0.1);
        } else if (IsPlain(t)) {
            TrappedTile* web = host->SpawnTile<TrappedTile>(cell.row, cell.col, t->TileColor(), true);
            const auto& clips = AudioManager::SoundList->spider_web;
            // Cycles through the first three clips; the second modulo keeps the index valid in a
            // shorter list, so two clips play as 0, 1, 0, 0 for four webs.
            if (!clips.empty()) PlaySpiderSfx(clips[static_cast<size_t>(spun % 3) % clips.size()]);
            ++spun;
            TileEffect* effect = t->attachedEffect.get();
            // Taken off the old tile before that is destroyed, so the effect can move to the web
            // or go back to its pool.
            t->attachedEffect.reset();
            if (web) {
                web->trapCount = webs;
                // A line destroyer does not survive the web.
                if (dynamic_cast<LineDestroyEffect*>(effect)) {
                    effect->ReturnToObjectPool();
                } else if (effect) {
                    web->attachedEffect = Ref<TileEffect>(effect);
                    effect->PlaceLocal(web->transform()->localPosition);
                }
                web->UpdateSprite();
            } else if (effect) {
                effect->ReturnToObjectPool();
            }
            Destroy(t->gameObject());
            if (web) host->OnBoardObjectSpawned(web, true);
            co_await Seconds(0.1);
        }
    }
    if (SpiderTile* again = self.get()) {
        again->StopShining();
        again->ShowLevel();
    }
    if (GameObject* p = puff.get()) Destroy(p);
}

Routine SpiderTile::Jump(Ref<SpiderTile> self, Ref<BaseBoard> bb) {
    SpiderTile* s = self.get();
    if (!s) co_return;
    // Held as a Ref, since the target can disappear during the flight; the landing cell is read
    // before that.
    Ref<BaseTile> target(s->GetJumpPosition(1));
    PlaySpiderSfx(AudioManager::SoundList->spider_enter_and_move_sfx);
    if (BaseTile* t = target.get()) {
        GridCoord to = t->GridPos;
        Vector3 from = s->transform()->localPosition;
        Vector2 cell = s->ScreenPosition(to.row, to.col);
        Vector3 end(cell.x, cell.y, 0);
        Vector3 mid = (from + end) * 0.5f;
        mid.y += 2;
        mid.z = from.z - 10;
        float dr = static_cast<float>(to.row - s->GridPos.row), dc = static_cast<float>(to.col - s->GridPos.col);
        // Three rows and four columns away is 5 cells, so 0.5 s at the default moveDuration.
        float time = std::sqrt(dr * dr + dc * dc) * s->moveDuration;
        TweenService::MovePath(s->gameObject(), {from, mid, end}, time, true).SetEase(Ease::Linear);
        co_await Seconds(time);

        s = self.get();
        Board* b = bb ? bb->board.get() : nullptr;
        if (s && b) {
            // Emptied only while the spider is still listed there, so another tile put in that
            // cell is not erased.
            if (b->TileAt(s->GridPos) == s) b->SetTile(s->GridPos, nullptr);
            s->GridPos = to;
            b->SetTile(to, s);
            s->SnapToScreenPosition();
            if (BaseTile* old = target.get()) {
                TileEffect* e = old->attachedEffect.get();
                if (dynamic_cast<LineDestroyEffect*>(e) || dynamic_cast<TemporarySubstitutionEffect*>(e)) e->ReturnToObjectPool();
                old->attachedEffect.reset();
                Destroy(old->gameObject());
            }
        }
    }
    // Also runs without a target: the spider stays put, but its countdown restarts.
    if (self) {
        co_await UpdateLevel(self);
        if (SpiderTile* s2 = self.get()) s2->jumped = true;
    }
}

/*
 * Turns a tap on the board into a figure that strikes, repaints or upgrades tiles. UpdatePowerup
 * keeps asking TappedTile until a tile suits the kind, then sets inputDone against further taps,
 * marks tiles, spawns the figure, calls ActionStarted and starts a routine. The routine shrinks
 * the icon, waits out the animation in timed steps, changes the board, removes its props, restores
 * the icon and ends with Finished(true). Tiles and props can vanish during a wait, so routines
 * hold them as Ref and test them again before use.
 */
#include "app/audio/AudioList.h"
#include "app/input/UIInputManager.h"
#include "board/controller/BaseBoard.h"
#include "board/kinds/Coach.h"
#include "board/kinds/MysteryTile.h"
#include "board/kinds/TrappedTile.h"
#include "board/objects/ColorSlot.h"
#include "board/objects/NormalTile.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenService.h"
#include "play/ConnectGame.h"
#include "play/powerups/MousePowerup.h"
#include "play/powerups/PowerupFx.h"

using namespace PowerupFx;

namespace {

// The tile now on a cell; none outside the grid or for an empty cell.
BaseTile* TileOn(BaseBoard* game, int r, int c) {
    Board* b = game ? game->board.get() : nullptr;
    return b ? b->TileAt(r, c) : nullptr;
}

// Every colour slot under a tile of its own colour breaks.
void BreakMatchingColorSlots(BaseBoard* game) {
    Board* b = game ? game->board.get() : nullptr;
    if (!b) return;
    // The slots are gathered first and broken afterwards, so Break never runs while RunOnAllTiles
    // is still walking the board. Holding them as Ref lets the second loop pass over a slot that
    // an earlier Break has removed.
    std::vector<Ref<ColorSlot>> due;
    b->RunOnAllTiles([&](BaseTile* t) {
        // Two colourless objects would also compare equal, hence the test against None: a None
        // tile on a None slot is not collected, a blue tile on a blue slot is.
        if (auto* s = b->SlotAt<ColorSlot>(t->GridPos); s && s->TileColor() == t->TileColor() && t->TileColor() != TileColors::None)
            due.emplace_back(s);
    });
    for (const auto& s : due)
        if (ColorSlot* slot = s.get()) slot->Break();
}
}  // namespace

// ---- the shared arming and icon ----

void MousePowerup::OnActivate() {
    UIPowerup::OnActivate();
    UIInputManager::DisableScreenRotation(true);
}

// The scale steps only on a change of state, because down still holds the previous one: 1.0 grows
// to 1.1 on raising, a second raise adds nothing, and lowering returns it to 1.0. So down must be
// updated after both tests. While input is disabled nothing changes and the caller gets false.
bool MousePowerup::ActivateIcon(bool activate) {
    if (disableInput) return false;
    Transform* t = transform();
    const float s = t->localScale.x;
    if (activate && !down) t->localScale = Vector3(s + 0.1f, s + 0.1f, 1);
    if (!activate && down) t->localScale = Vector3(s - 0.1f, s - 0.1f, 1);
    down = activate;
    for (const char* glow : {"PoweupGlow", "PoweupGlow1"})
        if (GameObject* g = Child(glow)) g->SetActive(activate);
    if (SpriteRenderer* close = closeIcon.get(); close && (activate || HideCloseOnLower())) close->gameObject()->SetActive(false);
    if (Animator* a = GetComponentInChildren<Animator>(true)) {
        a->SetBool("Start_Power_Up", activate);
        a->SetBool("End_Power_Up", !activate);
    } else {
        UIPowerup::ActivateIcon(activate);
    }
    return true;
}

void MousePowerup::TweenIcon(float scale) {
    if (GameObject* icon = Child(iconChild)) TweenService::Scale(icon, Vector3(scale, scale, scale), 0.3f);
}

void MousePowerup::SwitchIcon() {
    if (GameObject* icon = Child(iconChild)) {
        icon->transform()->localScale = Vector3(iconShrunkScale, iconShrunkScale, iconShrunkScale);
        TweenIcon(iconRestScale);
    }
}

// ---- Mibbet ----

Mibbet::Mibbet() { iconChild = "MouseIconMibbet/mibbet"; }

void Mibbet::UpdatePowerup() {
    if (inputDone) return;
    auto* game = dynamic_cast<ConnectGame*>(gameLogic.get());
    BaseTile* t = TappedTile();
    if (!t) return;
    inputDone = true;
    t->Selected(true);
    for (int r = t->GridPos.row - 1; r <= t->GridPos.row + 1; ++r)
        for (int c = t->GridPos.col - 1; c <= t->GridPos.col + 1; ++c)
            if (BaseTile* n = TileOn(game, r, c); n && n->canBeDestroyed) n->Selected(true);
    PlaySfx(AudioManager::SoundList->power_up_mibbet_sfx);
    GameObject* mouse = Spawn(mibbetPrefab, Pos(t) + Vector3(0, 0, -5));
    ActionStarted();
    StartRoutine(UpdateMibbet(Ref<GameObject>(mouse), Ref<BaseTile>(t)), "UpdateMibbet");
}

Routine Mibbet::UpdateMibbet(Ref<GameObject> mouse, Ref<BaseTile> t) {
    // The block is read from the tapped cell, also when the tapped tile went meanwhile.
    const GridCoord at = t ? t->GridPos : GridCoord(0, 0);
    TweenIcon(iconShrunkScale);
    co_await Seconds(0.05f);
    PlayFirstParticles(mouse.get());
    co_await Seconds(0.4f);
    Ref<GameObject> puff(Spawn(puffPrefab, mouse ? mouse->transform()->position() : Pos(t.get())));
    BaseBoard* game = gameLogic.get();
    // The slot check comes before the hits, while the tapped tile has not yet been struck.
    // spread_slots is cleared after the ninth cell, so it does not stay set beyond this strike.
    if (game && t) game->CheckSpreadableSlot(t.get());
    for (int r = at.row - 1; r <= at.row + 1; ++r)
        for (int c = at.col - 1; c <= at.col + 1; ++c) Hit(game, TileOn(game, r, c), {true, true});
    if (game) game->spread_slots = false;
    co_await Seconds(2.75f);
    Kill(puff.get());
    Kill(mouse.get());
    TweenIcon(iconRestScale);
    Finished(true);
}

// ---- Wrenlowe ----

Wrenlowe::Wrenlowe() { iconChild = "MouseIconWrenly/wrenlowe"; }

void Wrenlowe::OnActivate() {
    MousePowerup::OnActivate();
    tilesToBreak.clear();
}

void Wrenlowe::UpdatePowerup() {
    if (inputDone) return;
    BaseTile* t = TappedTile();
    if (!t) return;
    ActionStarted();
    SpawnWrenlowe(t->GridPos, false);
    inputDone = true;
}

void Wrenlowe::SpawnWrenlowe(GridCoord pos, bool horizontal) {
    BaseBoard* game = gameLogic.get();
    Board* b = game ? game->board.get() : nullptr;
    tilesToBreak.clear();
    if (b) {
        if (!horizontal) {
            // Higher row numbers lie lower on the board, so counting down collects the column from
            // bottom to top: with 8 active rows starting at 2, rows 9 to 2. This is also the
            // striking order, and the first entry gives the figure its starting point.
            for (int r = b->StartActiveRows() + b->ActiveRows() - 1; r >= b->StartActiveRows(); --r)
                if (BaseTile* t = b->TileAt(r, pos.col)) tilesToBreak.emplace_back(t);
        } else {
            for (int c = 0; c < b->Cols(); ++c)
                if (BaseTile* t = b->TileAt(pos.row, c)) tilesToBreak.emplace_back(t);
        }
    }
    for (const auto& ref : tilesToBreak) ref->Selected(true);
    Vector3 at = tilesToBreak.empty() ? transform()->position() : Pos(tilesToBreak.front().get());
    Ref<GameObject> mouse(Spawn(wrenlowePrefab, at + Vector3(0, -1, 3)));
    PlaySfx(AudioManager::SoundList->power_up_wrenlowe_sfx);
    StartRoutine(UpdateWrenlowe(mouse), "UpdateWrenlowe");
    StartRoutine(UpdateWrenloweWave(mouse), "UpdateWrenloweWave");
}

Routine Wrenlowe::UpdateWrenlowe(Ref<GameObject> mouse) {
    TweenIcon(iconShrunkScale);
    co_await Seconds(0.05f);
    PlayFirstParticles(mouse.get());
    co_await Seconds(0.25f);
    if (GameObject* m = mouse.get()) TweenService::Move(m, m->transform()->position() + Vector3(0, 0, -4), 0.2f);
    co_await Seconds(1.3f);
    // The loop works on a copy because it is suspended between tiles, and clearing tilesToBreak
    // meanwhile, as OnActivate and SpawnWrenlowe do, would invalidate a walk over the member.
    std::vector<Ref<BaseTile>> column = tilesToBreak;
    for (const Ref<BaseTile>& ref : column) {
        // A tile already gone is skipped without its delay; the second test covers one lost during
        // the delay itself. With eight tiles at 0.2 s each, the first hit falls at about 1.8 s and
        // the last at 3.2 s.
        if (!ref) continue;
        co_await Seconds(moveDelay);
        BaseBoard* game = gameLogic.get();
        if (!ref || !game) continue;
        Hit(game, ref.get(), {false, true});
        // A tile the strike has just broken is still here this frame and shows its score too.
        if (BaseTile* t = ref.get()) game->SpawnTileScoreText(Pos(t), t->tileScore, t->tileScoreColor);
    }
    if (GameObject* m = mouse.get()) TweenService::Move(m, m->transform()->position() + Vector3(0, 0, 4), 0.2f);
    co_await Seconds(0.4f);
    tilesToBreak.clear();
    Kill(mouse.get());
    TweenIcon(iconRestScale);
    Finished(true);
}

// Runs beside UpdateWrenlowe on its own clock: invisible until 2 s, fading in by 2.3 s, fading out
// from 2.6 s. The other routine removes the figure and may do so first, for a single tile at about
// 2.2 s. Hence the wave is tested after every wait, and the routine simply ends when it is gone.
Routine Wrenlowe::UpdateWrenloweWave(Ref<GameObject> mouse) {
    GameObject* wave = mouse ? mouse->FindChild("wrenlowe/Bip001/WaveSprite") : nullptr;
    Ref<GameObject> w(wave);
    if (!w) co_return;
    if (auto* sr = w->GetComponent<SpriteRenderer>()) sr->color = Color(1, 1, 1, 0);
    co_await Seconds(2);
    if (!w) co_return;
    TweenService::Alpha(w.get(), 1, 0.3f);
    ParticleSystem* ps = w->GetComponentInChildren<ParticleSystem>(true);
    Ref<ParticleSystem> particles(ps);
    if (ps) ps->Play();
    co_await Seconds(0.6f);
    if (!w) co_return;
    TweenService::Alpha(w.get(), 0, 0.3f);
    if (ParticleSystem* p = particles.get()) {
        p->Stop();
        p->gameObject()->SetActive(false);
    }
}

// ---- Pimsey ----

Pimsey::Pimsey() {
    iconChild = "MouseIconPimsy/pimsy";
    iconRestScale = 0.84f;
    iconShrunkScale = 0.504f;
}

std::vector<GridCoord> Pimsey::Ring(GridCoord at) {
    const int r = at.row, c = at.col;
    // Rows grow downwards, so r - 1 is the cell above: around (4, 4) the order is (4, 5), (3, 5),
    // (3, 4), (3, 3), (4, 3), (5, 3), (5, 4), (5, 5). Cells beyond the grid stay in the list;
    // TileOn yields no tile for them.
    return {GridCoord(r, c + 1), GridCoord(r - 1, c + 1), GridCoord(r - 1, c), GridCoord(r - 1, c - 1),
            GridCoord(r, c - 1), GridCoord(r + 1, c - 1), GridCoord(r + 1, c), GridCoord(r + 1, c + 1)};
}

void Pimsey::UpdatePowerup() {
    if (inputDone) return;
    auto* game = dynamic_cast<ConnectGame*>(gameLogic.get());
    BaseTile* t = TappedTile();
    // A colourless tile has nothing to paint with, and a coach is refused too; as inputDone is
    // still false, the player can tap again.
    if (!t || t->TileColor() == TileColors::None || Exactly(t, BoardObjectKind::Coach)) return;
    t->Selected(true);
    for (const GridCoord& cell : Ring(t->GridPos))
        if (BaseTile* n = TileOn(game, cell.row, cell.col);
            n && (Exactly(n, BoardObjectKind::NormalTile) || Exactly(n, BoardObjectKind::TrappedTile)))
            n->Selected(true);
    inputDone = true;
    PlaySfx(AudioManager::SoundList->power_up_pimsy_sfx);
    GameObject* mouse = Spawn(pimseyPrefab, Pos(t) + Vector3(0, 0, -5));
    ActionStarted();
    StartRoutine(UpdatePimsey(Ref<GameObject>(mouse), Ref<BaseTile>(t)), "UpdatePimsey");
}

namespace {
// The opening trail on ("MouseStartTrail") and the others off, or the reverse.
void ShowTrails(GameObject* mouse, bool opening) {
    if (!mouse) return;
    // Inactive children must be included, since each call switches some trails off and a later one
    // has to find them again. Play is called explicitly because these systems are built with
    // playOnAwake off.
    for (ParticleSystem* ps : mouse->GetComponentsInChildren<ParticleSystem>(true)) {
        const bool start = ps->gameObject()->name == "MouseStartTrail";
        const bool on = start == opening;
        ps->gameObject()->SetActive(on);
        if (on) ps->Play();
    }
}

// A tile of the same exact kind in the new colour takes the old one's place and effect.
void Repaint(BaseBoard* game, const GridCoord& cell, TileColors color) {
    BaseTile* old = TileOn(game, cell.row, cell.col);
    if (!old || old->IsDestroyPending() || color == TileColors::None) return;
    BaseTile* fresh = nullptr;
    if (Exactly(old, BoardObjectKind::NormalTile)) {
        fresh = game->SpawnTile<NormalTile>(cell.row, cell.col, color, true);
    } else if (Exactly(old, BoardObjectKind::MysteryTile)) {
        fresh = game->SpawnTile<MysteryTile>(cell.row, cell.col, color, true);
    } else if (Exactly(old, BoardObjectKind::TrappedTile)) {
        auto* trapped = game->SpawnTile<TrappedTile>(cell.row, cell.col, color, true);
        if (trapped) {
            // The spawned tile does not know the old count, so it is copied over and the sprite
            // refreshed afterwards: a trapCount of 2 stays 2.
            trapped->trapCount = static_cast<TrappedTile*>(old)->trapCount;
            trapped->UpdateSprite();
        }
        fresh = trapped;
    } else {
        return;
    }
    if (!fresh) return;
    // The effect changes hands before the old object is destroyed, so the old tile no longer
    // refers to it. The old object is destroyed directly and not through BreakTile, which makes
    // this a replacement and not a strike.
    fresh->attachedEffect = old->attachedEffect;
    old->attachedEffect.reset();
    Destroy(old->gameObject());
}
}  // namespace

Routine Pimsey::UpdatePimsey(Ref<GameObject> mouse, Ref<BaseTile> t) {
    TweenIcon(iconShrunkScale);
    const GridCoord at = t ? t->GridPos : GridCoord(0, 0);
    // The ring is computed once, before the first wait, so the painted cells stay the same even if
    // the tapped tile goes. The eight steps take 8 x 0.15 = 1.2 s, also when some cells have
    // nothing to paint.
    const std::vector<GridCoord> ring = Ring(at);
    co_await Seconds(0.05f);
    ShowTrails(mouse.get(), true);
    co_await Seconds(0.8f);
    ShowTrails(mouse.get(), false);
    for (const GridCoord& cell : ring) {
        // The colour is the tapped tile's at this moment; a tapped tile gone paints nothing.
        if (BaseTile* tapped = t.get()) Repaint(gameLogic.get(), cell, tapped->TileColor());
        co_await Seconds(0.15f);
    }
    BreakMatchingColorSlots(gameLogic.get());
    ShowTrails(mouse.get(), true);
    co_await Seconds(0.8f);
    Kill(mouse.get());
    if (BaseTile* tapped = t.get()) tapped->Selected(false);
    TweenIcon(iconRestScale);
    Finished(true);
}

// ---- Teddy ----

Teddy::Teddy() {
    iconChild = "MouseIconTeddy/teddy";
    iconRestScale = 0.84f;
    iconShrunkScale = 0.504f;
}

void Teddy::UpdatePowerup() {
    if (inputDone) return;
    BaseTile* t = TappedTile();
    if (!PlainTile(t)) return;
    t->Selected(true);
    inputDone = true;
    PlaySfx(AudioManager::SoundList->power_up_teddy_sfx);
    GameObject* bear = Spawn(teddyPrefab, Pos(t) + Vector3(0, 0, -5));
    ActionStarted();
    StartRoutine(UpdateTeddy(Ref<GameObject>(bear), Ref<BaseTile>(t)), "UpdateTeddy");
}

Routine Teddy::UpdateTeddy(Ref<GameObject> bear, Ref<BaseTile> t) {
    TweenIcon(iconShrunkScale);
    co_await Seconds(0.05f);
    PlayFirstParticles(bear.get());
    co_await Seconds(3.25f);
    const Vector3 at = bear ? bear->transform()->position() : Pos(t.get());
    Ref<GameObject> puffA(Spawn(puffPrefab, at));
    PlayFirstParticles(puffA.get());
    BaseBoard* game = gameLogic.get();
    // About 3.3 s have passed since the tap, so the tile is checked again: if it is gone or being
    // destroyed it gets no effect, and the rest of the show still plays.
    if (BaseTile* tile = t.get(); tile && game && !tile->IsDestroyPending()) {
        if (LineDestroyEffect* lde = game->SpawnLineDestroyEffect(tile->GridPos)) {
            lde->horizontal = true;
            lde->vertical = true;
            lde->InitVisuals();
            tile->attachedEffect = Ref<TileEffect>(lde);
        }
    }
    co_await Seconds(0.925f);
    Kill(puffA.get());
    const Vector3 from = at + Vector3(-1.5f, 1.85f, 0);
    Ref<GameObject> puffB(Spawn(puffPrefab, from));
    Ref<GameObject> trail(Spawn(trailPrefab, from));
    PlayFirstParticles(puffB.get());
    PlayFirstParticles(trail.get());
    // The path is relative to the bear: at (2, 3) the trail starts at (0.5, 4.85) and ends at
    // (-3.5, 7.5). The flight takes 0.3 s, well inside the 1.02 s before the trail is removed.
    if (GameObject* tr = trail.get())
        TweenService::MoveBezier(tr, {from, at + Vector3(-3.5f, 4, 0), at + Vector3(-5.5f, 4.5f, 0), at + Vector3(-5.5f, 4.5f, 0)}, 0.3f);
    co_await Seconds(0.02f);
    Kill(bear.get());
    if (BaseTile* tile = t.get()) tile->Selected(false);
    TweenIcon(iconRestScale);
    co_await Seconds(1);
    Kill(trail.get());
    Kill(puffB.get());
    Finished(true);
}

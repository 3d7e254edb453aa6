/*
 * Lets the player draw a chain of touching tiles and then recolours the whole chain to the colour
 * of its first tile. UpdatePowerup turns pointer events into selectedTiles, with one coat marker
 * and one step of the progress indicator per tile. On release it sets inputDone and starts
 * UpdateCoatOfArms, which runs an overlapping _SwitchTile for each tile, breaks the colour slots
 * that now match, and calls Finished. The chain, the coats and the line segments share one order,
 * so a tile's index also names its coat. A chain is complete at selectable_tiles + 1 tiles.
 */
#include "play/powerups/CoatOfArmsPowerup.h"
#include <algorithm>
#include <cmath>
#include "app/audio/AudioList.h"
#include "app/input/UIInputEvent.h"
#include "app/input/UIInputManager.h"
#include "board/kinds/TrappedTile.h"
#include "board/level/LevelData.h"
#include "board/look/SelectionHint.h"
#include "board/objects/ColorSlot.h"
#include "board/objects/NormalTile.h"
#include "effects/CoatOfArmsFlags.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenService.h"
#include "play/ConnectGame.h"
#include "play/powerups/PowerupFx.h"
#include "ui/widgets/FillBar.h"

using namespace PowerupFx;

// Written by hand, so a new setting has to be added here as well, or cloned buttons will lose it.
CoatOfArms::CoatOfArms(const CoatOfArms& o) : UIPowerup(o) {
    // A copy starts with no chain and no markers of its own.
    selectable_tiles = o.selectable_tiles;
    tile_move_time = o.tile_move_time;
    coatPrefab = o.coatPrefab;
    progressIndicatorPrefab = o.progressIndicatorPrefab;
    fake_tile_sprites = o.fake_tile_sprites;
}

bool CoatOfArms::ChainTile(const BaseTile* t) {
    return t && (t->Kind() == BoardObjectKind::NormalTile || t->Kind() == BoardObjectKind::TrappedTile);
}

// Diagonal neighbours count: (2,3) touches (3,4) but not (2,5). A tile does not touch itself.
bool CoatOfArms::AdjacentTile(const BaseTile* a, const BaseTile* b) {
    if (!a || !b || a == b) return false;
    return std::abs(a->GridPos.row - b->GridPos.row) <= 1 && std::abs(a->GridPos.col - b->GridPos.col) <= 1;
}

// Time for switch i of n, growing with the square of i/n from T/2 towards T. With T = 1 and nine
// tiles, the first takes 0.5 s and the last, i = 8, takes 0.5 + 0.79 * 0.5, about 0.9 s. With n at
// zero it gives T/2.
float CoatOfArms::Duration(int i, int n, float T) {
    float f = n > 0 ? std::clamp(static_cast<float>(i) / static_cast<float>(n), 0.0f, 1.0f) : 0.0f;
    return T / 2 + std::min(f * f, 1.0f) * T / 2;
}

// Colour number 1 takes the first sprite. A number outside the list gives an empty string, on
// which SetGlow keeps the sprite the coat already has.
std::string CoatOfArms::FakeSprite(TileColors c) const {
    int i = static_cast<int>(c) - 1;
    return i >= 0 && i < static_cast<int>(fake_tile_sprites.size()) ? fake_tile_sprites[static_cast<size_t>(i)] : std::string();
}

void CoatOfArms::OnActivate() {
    // Comes first because it resets inputDone; while that is still set from an earlier use,
    // ClearSelection(true) would return without clearing.
    UIPowerup::OnActivate();
    ClearSelection(true);
    UIInputManager::DisableScreenRotation(true);
    FadeUnselectableTiles(selectable_tiles + 1);
    if (auto* game = dynamic_cast<ConnectGame*>(gameLogic.get())) game->StopHint();
}

void CoatOfArms::OnDestroy() {
    for (auto& c : coats_of_arms) Kill(c.get());
    coats_of_arms.clear();
    Kill(progressIndicator.get());
}

// k is the tile's index in the chain. An index without a coat, or a coat that failed to spawn, is
// passed over, and the chain goes on without that marker.
void CoatOfArms::ShowCoat(int k, BaseTile* t) {
    if (k < 0 || k >= static_cast<int>(coats_of_arms.size()) || !t) return;
    GameObject* coat = coats_of_arms[static_cast<size_t>(k)].get();
    if (!coat) return;
    coat->transform()->SetPosition(Pos(t) + Vector3(0, 0, -5));
    coat->SetActive(true);
    SetGlow(coat, t);
}

// Handles a press, then a release, then a drag. Once inputDone is set nothing more is read, so a
// second chain cannot begin while the first is being recoloured; OnActivate opens input again.
void CoatOfArms::UpdatePowerup() {
    auto* game = dynamic_cast<ConnectGame*>(gameLogic.get());
    if (!game || game->userInputBlocked || inputDone) return;
    InitCoatsOfArms();
    UIInputEvent* downEvent = UIInputManager::GetDownEvent();
    if (!startTile && downEvent) {
        BaseTile* t = game->GetTouchedObject<BaseTile>(downEvent);
        if (ChainTile(t) && game->IsValidPowerUpTile(t)) {
            startTile = lastTile = Ref<BaseTile>(t);
            t->Selected(true);
            t->HideButterfly();
            selectedTiles.emplace_back(t);
            PlaySfx(AudioManager::SoundList->tile_connected_sfx, 0, true);
            ShowCoat(0, t);
            FadeUnselectableTiles(selectable_tiles - static_cast<int>(selectedTiles.size()) + 1);
            ShowProgressIndicator(Vector3(downEvent->position.x, downEvent->position.y, 0));
        }
    }
    if (UIInputManager::GetUpEvent() && startTile) {
        HideProgressIndicator();
        const TutorialStepData* step = game->tutorialActive && game->levelData ? game->levelData->CurrentTutorialData() : nullptr;
        // When a tutorial forces this power-up, letting go too early only wipes the chain.
        // inputDone stays false, so the player can draw again. Outside that case a short chain
        // goes on to UpdateCoatOfArms, which ends it without using up the power-up.
        if (step && step->forcePowerup && step->forcePowerupType == powerupId && !Full()) {
            ClearSelection(false);
            UIInputManager::EnableScreenRotation(true);
            return;
        }
        // Set before ActionStarted: from here on ClearSelection(true) does nothing, so the chain
        // survives for the routine that needs it.
        inputDone = true;
        ActionStarted();
        game->SetTutorialVisuals(false);
        StartRoutine(UpdateCoatOfArms(), "UpdateCoatOfArms");
        if (SelectionHint* h = game->selectionHint.get()) h->SetDisabled();
        return;
    }
    UIInputEvent* drag = UIInputManager::GetDragEvent();
    if (!drag) return;
    const Vector3 at(drag->position.x, drag->position.y, 0);
    UpdateProgressIndicator(at);
    BaseTile* t = game->GetTouchedObject<BaseTile>(drag);
    if (!t || !lastTile || t == lastTile.get() || !game->IsValidPowerUpTile(t)) return;
    // The chain's length before this drag step; the index arithmetic below relies on it.
    const int n = static_cast<int>(selectedTiles.size());
    auto pos = std::find_if(selectedTiles.begin(), selectedTiles.end(), [t](const Ref<BaseTile>& r) { return r.get() == t; });
    if (pos != selectedTiles.end()) {
        // Dragging back onto the tile before the last takes the last one off. In a chain A, B, C,
        // moving to B drops C and hides coat 2. Touching an earlier tile such as A changes
        // nothing.
        if (n > 1 && selectedTiles[static_cast<size_t>(n - 2)].get() == t) {
            if (BaseTile* removed = selectedTiles.back().get()) removed->Selected(false);
            selectedTiles.pop_back();
            lastTile = Ref<BaseTile>(t);
            if (n - 1 < static_cast<int>(coats_of_arms.size()))
                if (GameObject* c = coats_of_arms[static_cast<size_t>(n - 1)].get()) c->SetActive(false);
            game->ClearLastSelectionSegment();
            // Undoes the fade that a complete chain puts on the rest of the board, since there is
            // room for another tile again.
            if (!game->tutorialActive) UnfadeAllTiles();
        }
    } else if (n <= selectable_tiles && ChainTile(t) && AdjacentTile(lastTile.get(), t)) {
        // The limit is tested before adding: with selectable_tiles at 8, the ninth tile is
        // accepted at n = 8 and a tenth is refused at n = 9.
        t->Selected(true);
        t->HideButterfly();
        selectedTiles.emplace_back(t);
        // lastTile must still be the previous tile here, as it is one end of the new segment; it
        // moves on further down.
        game->AddSelectionSegment(t, lastTile.get(), static_cast<int>(startTile ? startTile->TileColor() : TileColors::None));
        const int k = static_cast<int>(selectedTiles.size()) - 1;
        ShowCoat(k, t);
        PlaySfx(AudioManager::SoundList->tile_connected_sfx, k, true);
        lastTile = Ref<BaseTile>(t);
        FadeUnselectableTiles(selectable_tiles - static_cast<int>(selectedTiles.size()) + 1);
    }
    SelectionHint* hint = game->selectionHint.get();
    if (!Full()) {
        if (hint) hint->SetDisabled();
        // Does nothing while an indicator exists, so calling it on each drag step matters only
        // after a step back from a full chain, when the old one has been hidden.
        ShowProgressIndicator(at);
    } else {
        if (hint) {
            hint->SetCoatOfArms();
            if (BaseTile* last = selectedTiles.back().get()) hint->transform()->SetPosition(Pos(last));
        }
        HideProgressIndicator();
    }
}

// `input` true marks a request from the input side, which is refused once the chain has been
// handed to the routine. The routine itself passes false, because inputDone is set by then.
void CoatOfArms::ClearSelection(bool input) {
    if (input && inputDone) return;
    for (const auto& r : selectedTiles)
        if (BaseTile* t = r.get()) t->Selected(false);
    selectedTiles.clear();
    // Released on its own, as _SwitchTile empties the entries of selectedTiles while startTile
    // moves on to the replacement tile.
    if (BaseTile* s = startTile.get()) s->Selected(false);
    startTile.reset();
    lastTile.reset();
    auto* game = dynamic_cast<ConnectGame*>(gameLogic.get());
    if (game && !game->tutorialActive) UnfadeAllTiles();
    if (game) game->ClearSelectionSegments();
    for (auto& c : coats_of_arms)
        if (GameObject* go = c.get()) go->SetActive(false);
}

// `distance` is the number of tiles the chain can still take, and while it is above zero the board
// is left as it is. With selectable_tiles at 8, three tiles give 8 - 3 + 1 = 6 and nothing
// happens; nine give 0, and then everything outside the chain fades while the chain's own tiles
// stay bright.
void CoatOfArms::FadeUnselectableTiles(int distance) {
    if (distance > 0) return;
    BaseBoard* game = gameLogic.get();
    Board* b = game ? game->board.get() : nullptr;
    if (!b) return;
    b->RunOnAllTiles([&](BaseTile* t) {
        if (!ChainTile(t)) {
            t->Fade();
            return;
        }
        BaseTile* last = lastTile.get();
        if (startTile && last && !t->Selected()) {
            float dr = static_cast<float>(t->GridPos.row - last->GridPos.row);
            float dc = static_cast<float>(t->GridPos.col - last->GridPos.col);
            // The cast drops the fraction, so a diagonal neighbour at 1.41 counts as 1.
            if (static_cast<int>(std::sqrt(dr * dr + dc * dc)) > distance) {
                t->Fade();
                return;
            }
        }
        t->UnFade();
    });
}

void CoatOfArms::UnfadeAllTiles() {
    BaseBoard* game = gameLogic.get();
    if (Board* b = game ? game->board.get() : nullptr) b->RunOnAllTiles([](BaseTile* t) { t->UnFade(); });
}

void CoatOfArms::InitCoatsOfArms() {
    // Enough coats are already there, so calling this on each update costs nothing. A smaller set
    // is thrown away and rebuilt whole.
    if (static_cast<int>(coats_of_arms.size()) > selectable_tiles) return;
    for (auto& c : coats_of_arms) Kill(c.get());
    coats_of_arms.clear();
    for (int i = 0; i <= selectable_tiles; ++i) {
        GameObject* coat = Spawn(coatPrefab, transform()->position());
        if (coat) coat->SetActive(false);
        // A failed spawn is stored as an empty entry too, which keeps coat indices in line with
        // tile indices.
        coats_of_arms.emplace_back(coat);
    }
}

void CoatOfArms::SetGlow(GameObject* coat, BaseTile* t) {
    GameObject* fake = coat ? coat->FindChild("FakeTile") : nullptr;
    auto* sr = fake ? fake->GetComponent<SpriteRenderer>() : nullptr;
    if (!sr || !t) return;
    std::string s = FakeSprite(t->TileColor());
    if (!s.empty()) sr->sprite = s;
    if (GameObject* glow = coat->FindChild("PoweupGlow"))
        if (auto* ps = glow->GetComponent<ParticleSystem>()) ps->Play();
    if (GameObject* arms = coat->FindChild("coat_of_arms")) arms->transform()->localPosition = Vector3(0, 0, 0);
    // The fake tile starts black; _SwitchTile brightens it to white to cover the swap.
    sr->color = Color(0, 0, 0, 1);
}

void CoatOfArms::ShowProgressIndicator(Vector3 position) {
    if (progressIndicator) return;
    GameObject* ind = Spawn(progressIndicatorPrefab, Vector3(0, 0, 0));
    if (!ind) return;
    progressIndicator = Ref<GameObject>(ind);
    ind->transform()->localScale = Vector3(0, 1, 0);
    TweenService::Scale(ind, Vector3(1, 1, 1), 0.35f).SetEase(Ease::OutBack);
    // No chain has this length, so the update below is sure to fill the bar of the new indicator.
    currentProgress = -1;
    UpdateProgressIndicator(position);
    BaseTile* start = startTile.get();
    if (GameObject* on = ind->FindChild("Items/Enabled"))
        if (auto* bar = on->GetComponent<FillBar>(); bar && start)
            if (auto* sr = start->gameObject()->GetComponent<SpriteRenderer>()) bar->SetSpriteForAllItems(sr->sprite);
    if (GameObject* off = ind->FindChild("Items/Disabled"))
        if (auto* bar = off->GetComponent<FillBar>(); bar && start) bar->SetSpriteForAllItems(FakeSprite(start->TileColor()));
}

void CoatOfArms::UpdateProgressIndicator(Vector3) {
    GameObject* ind = progressIndicator.get();
    BaseTile* last = selectedTiles.empty() ? nullptr : selectedTiles.back().get();
    BaseTile* start = startTile.get();
    if (!ind || !last) return;
    float h = 0.84f;
    if (start)
        if (auto* sr = start->gameObject()->GetComponent<SpriteRenderer>()) h = sr->bounds().size().y / 2;
    Vector3 p = Pos(last);
    ind->transform()->SetPosition(Vector3(p.x, p.y + 1.5f * h, p.z - 5));
    const int n = static_cast<int>(selectedTiles.size());
    if (n != currentProgress) {
        currentProgress = n;
        if (GameObject* on = ind->FindChild("Items/Enabled"))
            if (auto* bar = on->GetComponent<FillBar>()) bar->ShowItems(0, n - 2, true, false);
    }
}

void CoatOfArms::HideProgressIndicator() {
    GameObject* ind = progressIndicator.get();
    if (!ind) return;
    TweenService::Alpha(ind, 0, 0.35f);
    Destroy(ind, 0.35f);
    // Let go at once, while the object itself lives on for its 0.35 s fade, so a new indicator can
    // be shown meanwhile.
    progressIndicator.reset();
}

Routine CoatOfArms::UpdateCoatOfArms() {
    auto* game = dynamic_cast<ConnectGame*>(gameLogic.get());
    // Too short a chain, or no game to act on: the selection is dropped and Finished(false) keeps
    // the power-up in the inventory.
    if (static_cast<int>(selectedTiles.size()) <= selectable_tiles || !game) {
        ClearSelection(false);
        Finished(false);
        co_return;
    }
    CoatOfArmsFlags* flags = nullptr;
    if (Transform* env = game->environmentContainer.get()) flags = env->gameObject()->GetComponentInChildren<CoatOfArmsFlags>(true);
    // Held as a Ref because the flags may be destroyed during the waits below; it is asked again
    // at the end.
    Ref<CoatOfArmsFlags> flagsRef(flags);
    if (flags) {
        flags->Activate(true);
        PlaySfx(AudioManager::SoundList->flags_fanfare);
        co_await Seconds(0.5f);
    }
    PlaySfx(AudioManager::SoundList->board_intro_sfx);
    game->ClearFirstSelectionSegment();
    const int n = static_cast<int>(selectedTiles.size());
    for (int i = 0; i < n; ++i) {
        const float d = Duration(i, n, tile_move_time);
        StartRoutine(_SwitchTile(i, d), "_SwitchTile");
        // Shorter than the switch just started, so the switches overlap in a wave: one lasting 0.5
        // s is followed by the next after 0.115 s.
        co_await Seconds(0.23f * d);
    }
    // No switch lasts longer than tile_move_time, so the last one has ended before the slots are
    // compared with the new colours.
    co_await Seconds(tile_move_time);
    if (Board* b = game->board.get()) {
        // Matching slots are gathered first and broken after the walk, so the board does not
        // change under RunOnAllTiles. The Refs cover a slot that disappears when an earlier one
        // breaks.
        std::vector<Ref<ColorSlot>> due;
        b->RunOnAllTiles([&](BaseTile* t) {
            if (auto* s = b->SlotAt<ColorSlot>(t->GridPos); s && s->TileColor() == t->TileColor() && t->TileColor() != TileColors::None)
                due.emplace_back(s);
        });
        for (const auto& s : due)
            if (ColorSlot* slot = s.get()) slot->Break();
    }
    ClearSelection(false);
    Finished(true);
    if (CoatOfArmsFlags* f = flagsRef.get()) f->Activate(false);
}

void CoatOfArms::SwitchTile(int index, float duration) { StartRoutine(_SwitchTile(index, duration), "_SwitchTile"); }

// Recolours one chain tile behind its coat. In the first half the fake tile brightens to cover the
// real one, the swap happens at the midpoint, and in the second half the fake darkens again.
Routine CoatOfArms::_SwitchTile(int index, float duration) {
    const float half = duration / 2;
    GameObject* coat = index < static_cast<int>(coats_of_arms.size()) ? coats_of_arms[static_cast<size_t>(index)].get() : nullptr;
    Ref<GameObject> coatRef(coat);
    GameObject* glow = coat ? coat->FindChild("PoweupGlow") : nullptr;
    ParticleSystem* glowPs = glow ? glow->GetComponent<ParticleSystem>() : nullptr;
    if (glowPs) TweenService::RotateZ(glow, glow->transform()->localEulerAngles.z + 900, 4 * duration);
    GameObject* fake = coat ? coat->FindChild("FakeTile") : nullptr;
    if (fake) TweenService::ColorTo(fake, Color(1, 1, 1, 1), half);
    co_await Seconds(half);
    auto* game = dynamic_cast<ConnectGame*>(gameLogic.get());
    if (game) game->ClearFirstSelectionSegment();
    // Looked up after the wait, since the tile may have been destroyed in the meantime; an empty
    // entry skips the swap.
    BaseTile* old = index < static_cast<int>(selectedTiles.size()) ? selectedTiles[static_cast<size_t>(index)].get() : nullptr;
    BaseTile* start = startTile.get();
    const TileColors color = start ? start->TileColor() : (old ? old->TileColor() : TileColors::None);
    if (game && old && !old->IsDestroyPending() && color != TileColors::None) {
        const GridCoord cell = old->GridPos;
        Ref<TileEffect> effect = old->attachedEffect;
        BaseTile* fresh = nullptr;
        if (auto* oldTrap = dynamic_cast<TrappedTile*>(old)) {
            auto* trapped = game->SpawnTile<TrappedTile>(cell.row, cell.col, color, true);
            if (trapped) {
                // A trapped tile stays trapped with the same count, so recolouring does not free
                // it. The sprite is refreshed after the count is copied, so that it is drawn from
                // the right value.
                trapped->trapCount = oldTrap->trapCount;
                trapped->UpdateSprite();
            }
            fresh = trapped;
        } else {
            fresh = game->SpawnTile<NormalTile>(cell.row, cell.col, color, true);
        }
        if (fresh) {
            fresh->attachedEffect = effect;
            // The effect now belongs to the new tile; the old one gives up its reference before it
            // is destroyed.
            old->attachedEffect.reset();
            // The start tile's own look is read from here on, so it is handed over too.
            if (old == start) startTile = Ref<BaseTile>(fresh);
            if (old == lastTile.get()) lastTile = Ref<BaseTile>(fresh);
            Destroy(old->gameObject());
        }
    }
    // The entry is emptied, not erased, because other switches still running find their tiles by
    // index.
    if (index < static_cast<int>(selectedTiles.size())) selectedTiles[static_cast<size_t>(index)].reset();
    coat = coatRef.get();
    if (GameObject* f = coat ? coat->FindChild("FakeTile") : nullptr) TweenService::ColorTo(f, Color(0, 0, 0, 1), half);
    // The tween changes no value and serves as a timer: the coat is hidden after 8 * half, four
    // times the duration, so 2 s for a 0.5 s switch, unless ClearSelection hides it sooner.
    if (coat) TweenService::Value(coat, 0, 1, 8 * half, nullptr).OnComplete([coatRef] {
        if (GameObject* c = coatRef.get()) c->SetActive(false);
    });
    // The particle system is part of the coat, so the raw pointer is used only while the coat
    // still exists.
    if (glowPs && coatRef) glowPs->Stop();
    co_await Seconds(half);
}

// What the chain shows while it is drawn: the bookkeeping when a tile joins or leaves it,
// fading of tiles that cannot join, the line-destroyer previews at its end, the special-tile
// marker, the drawn segments and the connection sounds.
#include <algorithm>
#include <cmath>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/fx/ObjectPoolManager.h"
#include "board/kinds/Coach.h"
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/LineDestroyEffect.h"
#include "board/kinds/PrinceTile.h"
#include "board/kinds/TavvyTile.h"
#include "board/level/LevelData.h"
#include "board/look/SelectionHint.h"
#include "board/look/SelectionSegment.h"
#include "board/objects/effects/TemporarySubstitutionEffect.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "play/ChainKindOps.h"
#include "play/ConnectGame.h"

namespace {
// Derived classes match too, unlike a comparison of Kind(), and a null tile gives false.
template <class T>
bool IsKind(const BaseTile* t) {
    return dynamic_cast<const T*>(t) != nullptr;
}

constexpr const char* kSegmentFallback = "Prefabs/ChainSegment";
}  // namespace

const std::string& ConnectGame::SegmentTexture(TileColors c) const {
    int i = static_cast<int>(c);
    // Only the five real colours have a look of their own; anything else draws as the special look.
    return selectionColors[i >= 1 && i <= 5 ? static_cast<size_t>(i) : 0];
}

// ---- a tile joins or leaves ----

void ConnectGame::OnTileSelected(BaseTile* t, bool swapDestroyersForSubs) {
    if (!t) return;
    // The tile is expected to be in selectedTiles already, so this count includes it; the index
    // test and the sound number below rely on that.
    int entries = static_cast<int>(selectedTiles.size());
    t->OnSelection(selectColor);
    // A bomb starts with the chain's colour so far. If that is still None, the loop below sets its
    // target once a coloured tile joins.
    if (auto* bomb = dynamic_cast<ColorBombTile*>(t)) bomb->targetColor = selectColor;
    if (!circularSelection) t->TempSubstractConnections(entries);
    // A tile without a colour leaves selectColor alone, so the chain keeps the colour of its last
    // coloured tile.
    if (t->TileColor() != TileColors::None) {
        selectColor = t->TileColor();
        for (const auto& ref : selectedTiles)
            if (auto* bomb = dynamic_cast<ColorBombTile*>(ref.get())) bomb->targetColor = selectColor;
        // A lasso's closing tile is already counted by the coaches.
        int first = ChainIndexOf(t);
        // In a chain of 4, a new tile has index 3 = 4 - 1 and each earlier tile gives up one
        // connection. A closing tile is found at its earlier place, so the test fails.
        if (first == entries - 1)
            for (const auto& ref : selectedTiles)
                if (ref && ref.get() != t) ref->TempSubstractConnections(1);
    }
    if (LineDestroyEffect* d = ChainKindOps::AttachedDestroyer(t)) {
        if (swapDestroyersForSubs && ChainKindOps::SubstitutionsAvailable()) {
            // A prince carries no destroyers: the lines take the chain's colour instead, so he
            // may walk along them.
            const bool v = d->vertical || d->cross, h = d->horizontal || d->cross;
            const GridCoord cell = t->GridPos;
            // The directions were copied above because the destroyer goes back to the pool here
            // and may be reused; it must not be read after this.
            d->ReturnToObjectPool();
            t->attachedEffect.reset();
            if (TemporarySubstitutionEffect* sub = SpawnTemporarySubstitutionEffect(cell.row, cell.col)) {
                // Directions and colour are set before SubstituteTiles, which has to know which
                // lines to change and to what.
                sub->SetDirections(v, h);
                sub->SetTileColor(t->TileColor());
                t->attachedEffect = Ref<TileEffect>(sub);
                sub->SubstituteTiles();
                selectedSubstitutionEffects.emplace_back(sub);
            }
        } else {
            AudioList* sounds = AudioManager::SoundList();
            if (AudioManager* audio = AudioManager::Instance(); audio && sounds)
                audio->PlaySfx(sounds->line_destroyer_connection_sfx, false, 1);
            // A destroyer is listed once even if its tile is reported again. A second entry would
            // count twice in the preview, turning one horizontal line into h = 2.
            if (std::find(selectedLineDestroyers.begin(), selectedLineDestroyers.end(), Ref<LineDestroyEffect>(d)) ==
                selectedLineDestroyers.end())
                selectedLineDestroyers.emplace_back(d);
            // The destroyer on the tile is hidden while it is in the chain, since the preview at
            // the chain's end stands for it; OnTileUnSelected shows it again.
            d->SetVisible(false);
        }
    }
    PlayTileSelectionSfx(static_cast<int>(selectedTiles.size()) - 1);
    UpdateDraggedLineDestroyers(true, true);
    UpdateSelectionHighlight();
}

// This undoes OnTileSelected and expects the tile to be out of selectedTiles already: the loop
// gives one connection back to every remaining tile without leaving this one out. selectColor is
// not changed here.
void ConnectGame::OnTileUnSelected(BaseTile* t, bool swapForSubsDestroyers) {
    if (!t) return;
    t->EndTempSubstractConnections();
    for (const auto& ref : selectedTiles)
        if (ref) ref->TempSubstractConnections(-1);
    auto* sub = dynamic_cast<TemporarySubstitutionEffect*>(t->attachedEffect.get());
    if (swapForSubsDestroyers && sub) {
        // The destroyer comes back and its lines get their own colours again.
        LineDestroyEffect* d = SpawnLineDestroyEffect(t->GridPos);
        if (d) {
            d->SetDirections(sub->vertical, sub->horizontal);
            d->InitVisuals();
        }
        // The substitution still knows its changed tiles here, so they are reverted before it is
        // returned to the pool.
        sub->RevertTiles();
        // References that have gone empty are swept out together with the matching one.
        std::erase_if(selectedSubstitutionEffects, [sub](const Ref<TileEffect>& e) { return e.get() == sub || !e; });
        sub->ReturnToObjectPool();
        // The restored destroyer goes back on the tile but not into selectedLineDestroyers,
        // because the tile is no longer in the chain.
        t->attachedEffect = Ref<TileEffect>(d);
    } else if (LineDestroyEffect* d = ChainKindOps::AttachedDestroyer(t)) {
        std::erase_if(selectedLineDestroyers, [d](const Ref<LineDestroyEffect>& e) { return e.get() == d || !e; });
        d->SetVisible(true);
    }
    PlayTileSelectionSfx(static_cast<int>(selectedTiles.size()) - 1);
    UpdateDraggedLineDestroyers(true, true);
    UpdateSelectionHighlight();
    t->OnSelection(TileColors::None);
}

// ---- fading and line-destroyer previews ----

void ConnectGame::UpdateDraggedLineDestroyers(bool enableCenter, bool resetCoach) {
    // Fading and previews are rebuilt from nothing on each call, so the result depends on the
    // current chain and not on how it was reached.
    Board* b = board.get();
    if (b) b->RunOnAllSlots([](NormalSlot* s) { s->Highlight(false); });
    // Outside a tutorial this is null. Inside one, a null step makes mayJoin false for every
    // unselected tile, so all of them fade.
    const TutorialStepData* step = tutorialActive && levelData ? levelData->CurrentTutorialData() : nullptr;
    // Once both are in the chain nothing more may join, so outside a tutorial every unselected
    // tile fades, whatever its colour.
    bool princeAndTavvy = SelectionContainsPrinceAndTavvy();
    TileColors chainColor = selectColor;
    if (b)
        b->RunOnAllTiles([&](BaseTile* t) {
            if (resetCoach)
                t->EndTempLDEBonus();
            if (t->Selected()) return;
            t->HideButterfly();
            bool mayJoin;
            if (tutorialActive)
                mayJoin = step && ((step->rainbow && t->TileColor() == chainColor) || step->CanHighlightTile(t->GridPos));
            else if (princeAndTavvy)
                mayJoin = false;
            else
                mayJoin = t->TileColor() == chainColor || chainColor == TileColors::None || IsKind<PrinceTile>(t) ||
                          IsKind<TavvyTile>(t);
            if (!mayJoin) t->Fade();
        });

    // The old previews go back to the pool before the early return below, so an emptied chain or
    // one with a colour bomb shows none.
    for (const auto& ref : draggedLineDestroyers) if (ref) ref->ReturnToObjectPool();
    draggedLineDestroyers.clear();
    if (selectedTiles.empty() || SelectionContainsColorBomb()) return;

    int h = 0, v = 0;
    // A cross counts in both directions, so one cross alone gives n = 2, the same as one
    // horizontal and one vertical destroyer.
    for (const auto& ref : selectedLineDestroyers) {
        const LineDestroyEffect* d = ref.get();
        if (!d) continue;
        if (d->horizontal || d->cross) ++h;
        if (d->vertical || d->cross) ++v;
    }
    int n = h + v;
    // A radius of -1 means no lines on that axis and 0 means one. A single horizontal destroyer
    // passes (-1, 0) and gives one row. With h = 2 and v = 1 the call is (0, 1): three rows and
    // one column. Four give three rows and three columns, five give five of each, and from six on
    // the radius is 7, cut off at the board's edge.
    if (n == 1) SpawnDraggedLineDestroyers(h == 1 ? -1 : 0, h == 1 ? 0 : -1, enableCenter);
    else if (n == 2) SpawnDraggedLineDestroyers(0, 0, enableCenter);
    else if (n == 3) SpawnDraggedLineDestroyers(h < 2 ? 1 : 0, h > 1 ? 1 : 0, enableCenter);
    else if (n == 4) SpawnDraggedLineDestroyers(1, 1, enableCenter);
    else if (n == 5) SpawnDraggedLineDestroyers(2, 2, enableCenter);
    else if (n >= 6) SpawnDraggedLineDestroyers(7, 7, enableCenter);
    for (const auto& ref : selectedSubstitutionEffects)
        if (TileEffect* e = ref.get()) e->Preview();
}

// vradius spreads horizontal lines over neighbouring rows, and hradius spreads vertical lines over
// neighbouring columns. Everything is centred on the chain's last tile.
void ConnectGame::SpawnDraggedLineDestroyers(int hradius, int vradius, bool enableCenter) {
    BaseTile* last = LastChainTile();
    Board* b = board.get();
    if (!last || !b) return;
    // A radius of -1 on either axis makes this false, so only previews with lines both ways are
    // marked as a cross.
    bool cross = hradius >= 0 && vradius >= 0;
    auto place = [&](int row, int col, bool horizontal, bool shown) {
        // Lines beyond the edge are dropped one by one: at row 0 with vradius 1, row -1 is skipped
        // while rows 0 and 1 remain.
        if (!b->ValidTilePos(row, col)) return;
        LineDestroyEffect* d = SpawnLineDestroyEffect(row, col);
        if (!d) return;
        d->SetDirections(!horizontal, horizontal);
        d->cross = cross;
        d->Preview();
        // Only the pieces on the end tile itself may be visible; the others are spawned for their
        // line preview and stay hidden.
        d->SetVisible(shown);
        draggedLineDestroyers.emplace_back(d);
    };
    GridCoord end = last->GridPos;
    for (int i = -vradius; i <= vradius; ++i) place(end.row + i, end.col, true, i == 0 && enableCenter);
    for (int i = -hradius; i <= hradius; ++i) place(end.row, end.col + i, false, i == 0 && enableCenter);
}

// ---- the special-tile marker ----

void ConnectGame::UpdateSelectionHighlight() {
    SelectionHint* hint = selectionHint.get();
    BaseTile* prince = nullptr;
    BaseTile* tavvy = nullptr;
    for (const auto& ref : selectedTiles) {
        BaseTile* t = ref.get();
        if (!prince && IsKind<PrinceTile>(t)) prince = t;
        if (!tavvy && IsKind<TavvyTile>(t)) tavvy = t;
    }
    // A closed lasso holds its closing tile twice, so 7 entries count as 6 tiles towards the
    // marker.
    int n = static_cast<int>(selectedTiles.size()) - (circularSelection ? 1 : 0);
    if (!prince) {
        SetSelectionHint(n);
        return;
    }
    if (!selectionMode) {
        if (hint) hint->SetDisabled();
    } else if (tavvy) {
        if (hint) {
            hint->transform()->SetPosition(tavvy->transform()->position());
            // The tile's world scale is copied, so the marker also fits a tile whose parents are
            // scaled.
            hint->transform()->localScale = tavvy->transform()->lossyScale();
            hint->SetHeart();
        }
    } else {
        SetSelectionHint(n);
    }
    // The prince takes on the chain's current colour, which may have changed since he joined.
    if (selectColor != TileColors::None && prince->Selected()) prince->OnSelection(selectColor);
}

void ConnectGame::SetSelectionHint(int numSelectedTiles) {
    SelectionHint* hint = selectionHint.get();
    if (!hint) return;
    BaseTile* last = LastChainTile();
    if (!selectionMode || numSelectedTiles < tilesForLineDestroyer || !last) {
        hint->SetDisabled();
        return;
    }
    // Only a chain ending on one of these kinds gets a marker; on others it is switched off,
    // however long the chain is.
    BoardObjectKind k = last->Kind();
    if (k != BoardObjectKind::NormalTile && k != BoardObjectKind::BlinkingTile && k != BoardObjectKind::PrinceTile &&
        k != BoardObjectKind::TrappedTile && k != BoardObjectKind::Coach) {
        hint->SetDisabled();
        return;
    }
    hint->transform()->SetPosition(last->transform()->position());
    hint->transform()->localScale = last->transform()->lossyScale();
    int wishMagicMax = levelData ? levelData->wishMagicMax : 0;
    // The largest reward is tested first, and wishMagicMax caps it: with a limit of 1, even a
    // chain long enough for the circle falls through to a single line.
    if (numSelectedTiles >= tilesForFullLineDestroyer && wishMagicMax > 2) {
        hint->SetCircle();
    } else if (numSelectedTiles >= tilesForCrossLineDestroyer && wishMagicMax > 1) {
        hint->SetLine(true, true);
    } else if (wishMagicMax > 0) {
        // The last step of the chain picks the line's direction. Two tiles in the same column give
        // SetLine(true, false); a sideways or diagonal step, or a missing previous tile, gives the
        // other.
        size_t s = selectedTiles.size();
        BaseTile* before = s >= 2 ? selectedTiles[s - 2].get() : nullptr;
        bool sameColumn = before && before->GridPos.col == last->GridPos.col;
        if (sameColumn) hint->SetLine(true, false);
        else hint->SetLine(false, true);
    } else {
        hint->SetDisabled();
    }
}

// ---- connection sound ----

void ConnectGame::PlayTileSelectionSfx(int tileNo) {
    // The callers pass the chain length minus one, which is -1 when the last tile has just been
    // taken off; that stays silent.
    if (tileNo < 0) return;
    AudioList* sounds = AudioManager::SoundList();
    AudioManager* audio = AudioManager::Instance();
    if (!sounds || !audio || sounds->tile_connected_sfx.empty()) return;
    // The number is capped at 9 and then at the last sound there is: tile 12 with 6 sounds gives
    // 9, then 5. The empty check above keeps size() - 1 from wrapping around.
    size_t index = std::min<size_t>(static_cast<size_t>(std::min(tileNo, 9)), sounds->tile_connected_sfx.size() - 1);
    audio->PlaySfx(sounds->tile_connected_sfx[index], true, 1);
}

// ---- segments ----

void ConnectGame::AddSelectionSegment(BaseTile* t, BaseTile* last) {
    // The -1 stands for no fixed colour: the segment takes the chain's colour and keeps its normal
    // width.
    AddSelectionSegment(t, last, -1);
}

void ConnectGame::AddSelectionSegment(BaseTile* t, BaseTile* last, int color) {
    if (!t || !last) return;
    // Both ends are shifted by the same 0.1 in z, so the segment does not share the tiles' depth
    // while its direction stays unchanged.
    Vector3 from = last->transform()->position() + Vector3(0, 0, 0.1f);
    Vector3 to = t->transform()->position() + Vector3(0, 0, 0.1f);
    // Turned from the up direction toward the next tile.
    float angle = std::atan2(-(to.x - from.x), to.y - from.y) * 57.29578f;
    GameObject* go = nullptr;
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    // A scene without a segment template still draws chains, from the plain segment.
    if (pools && !pools->GetPool(PoolId::SelectionSegment) && Templates::Exists(kSegmentFallback))
        pools->CreatePool(PoolId::SelectionSegment, kSegmentFallback, 64);
    // The pool is looked up again because the creation above may have been skipped; without a pool
    // no segment is drawn and nothing is added to the list.
    if (pools && pools->GetPool(PoolId::SelectionSegment))
        go = pools->Spawn(PoolId::SelectionSegment, from, Vector3(0, 0, angle), true);
    SelectionSegment* seg = go ? go->GetComponent<SelectionSegment>() : nullptr;
    if (!seg) return;
    seg->SetPoints(from, to);
    // Segments are kept in drawing order; the methods that remove the first or last one, and the
    // index in SetSelectionSpecial, depend on it.
    selectionSegments.emplace_back(seg);
    if (color < 0) {
        seg->SetColor(SegmentTexture(selectColor));
    } else {
        seg->SetColor(SegmentTexture(static_cast<TileColors>(color)));
        seg->SetModeThin();
    }
}

void ConnectGame::SetSelectionSpecial(int first) {
    // A negative index starts at the first segment, and one past the end changes nothing. Slots
    // whose segment has gone are skipped.
    for (size_t i = static_cast<size_t>(std::max(first, 0)); i < selectionSegments.size(); ++i)
        if (SelectionSegment* s = selectionSegments[i].get()) {
            s->SetModeDouble();
            s->SetColor(selectionColors[0]);
        }
}

// This restores every segment, including those before the index given to SetSelectionSpecial.
// Segments drawn thin in a colour of their own also become normal ones in the chain's colour.
void ConnectGame::SetSelectionNormal() {
    for (const auto& ref : selectionSegments)
        if (SelectionSegment* s = ref.get()) {
            s->SetColor(SegmentTexture(selectColor));
            s->SetModeNormal();
        }
}

void ConnectGame::ClearSelectionSegments() {
    for (const auto& ref : selectionSegments)
        if (SelectionSegment* s = ref.get()) {
            s->SetModeNormal();
            s->DelayedDestroy();
        }
    // The list lets go at once although the segments may last a little longer, so later colour or
    // mode changes do not reach them.
    selectionSegments.clear();
}

void ConnectGame::ClearFirstSelectionSegment() {
    if (selectionSegments.empty()) return;
    if (SelectionSegment* s = selectionSegments.front().get()) {
        s->SetModeNormal();
        s->DelayedDestroy();
    }
    // Removing the front moves every later segment down by one, so an index taken before this call
    // no longer fits.
    selectionSegments.erase(selectionSegments.begin());
}

// This takes back the most recent AddSelectionSegment. On an empty list it does nothing, so a
// chain of one tile can be shortened too.
void ConnectGame::ClearLastSelectionSegment() {
    if (selectionSegments.empty()) return;
    if (SelectionSegment* s = selectionSegments.back().get()) {
        s->SetModeNormal();
        s->DelayedDestroy();
    }
    selectionSegments.pop_back();
}

/*
 * Delays the breaking of a mystery tile: TriggerDestroy only marks it and starts SpawnStuff, which
 * waits kChangeTime, draws a result, runs the ordinary destruction and spawns the result in the
 * same cell. MysteryChangeCounter brackets that work, keeping the board's scrolling flag set while
 * its count is above zero. A Begin must therefore be followed by one End, even if the tile
 * disappears in between.
 */
#include "board/kinds/MysteryTile.h"
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "board/controller/BaseBoard.h"
#include "board/kinds/BlockerBreakTile.h"
#include "board/kinds/ColorBombTile.h"
#include "board/kinds/EggTile.h"
#include "board/kinds/PumpkinTile.h"
#include "board/kinds/SpiderTile.h"
#include "board/kinds/SpreaderTile.h"
#include "board/kinds/TrappedTile.h"
#include "board/level/Board.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"


// The counter component is added to the board's object on first use and stays there at zero
// between changes.
void MysteryChangeCounter::Begin(BaseBoard* bb) {
    if (!bb) return;
    auto* c = bb->gameObject()->GetComponent<MysteryChangeCounter>();
    if (!c) c = bb->gameObject()->AddComponent<MysteryChangeCounter>();
    ++c->changing;
    bb->scrolling = true;
}

void MysteryChangeCounter::End(BaseBoard* bb) {
    if (!bb) return;
    auto* c = bb->gameObject()->GetComponent<MysteryChangeCounter>();
    // An End without a matching Begin leaves both count and flag alone, so the count cannot go
    // negative here.
    if (!c || c->changing <= 0) return;
    if (--c->changing == 0) bb->scrolling = false;
}

void MysteryTile::TriggerDestroy(bool silent) {
    if (!canBeDestroyed || isBeingDestroyed || changing) return;
    changing = true;
    if (GameObject* go = gameObject())
        for (Animator* a : go->GetComponentsInChildren<Animator>(true)) a->SetBool("Start", true);
    BaseBoard* bb = baseBoard.get();
    Ref<MysteryTile> self(this);
    // Run on the board, the routine still reaches End when the tile goes first; without a board it
    // runs on the tile, and Begin and End do nothing.
    if (bb) bb->StartRoutine(SpawnStuff(self, Ref<BaseBoard>(bb)));
    else StartRoutine(SpawnStuff(self, Ref<BaseBoard>()));
}

MysteryTile::SpawnList MysteryTile::SelectRandomTile() const {
    BaseBoard* bb = baseBoard.get();
    int r = Random::Range(0, 100);
    int sum = 0;
    if (bb) {
        const auto& chances = bb->GetMysteryTileChances();
        // Running sum over the chances: with 10, 20 and 5 and a draw of 15, the sum 10 is not
        // enough and 30 is, giving Horizontal. An entry of zero is not picked by the loop, because
        // it does not raise the sum.
        for (int i = 0; i < static_cast<int>(SpawnList::Last) && i < static_cast<int>(chances.size()); ++i) {
            sum += chances[static_cast<size_t>(i)];
            if (sum > r) return static_cast<SpawnList>(i);
        }
    }
    return SpawnList::Vertical;
}

Routine MysteryTile::SpawnStuff(Ref<MysteryTile> self, Ref<BaseBoard> bb) {
    if (MysteryTile* t = self.get()) {
        t->canBeMoved = false;
        t->teleportingTile = true;
    }
    MysteryChangeCounter::Begin(bb.get());
    co_await Seconds(kChangeTime);
    if (MysteryTile* t = self.get(); t && !t->isBeingDestroyed) {
        SpawnList result = t->SelectRandomTile();
        // Named with its class because the override would return at once while changing is set.
        t->NormalTile::TriggerDestroy(false);
        t->SpawnResult(result);
        t->teleportingTile = false;
    }
    MysteryChangeCounter::End(bb.get());
}

BaseTile* MysteryTile::SpawnResult(SpawnList result) {
    BaseBoard* bb = baseBoard.get();
    if (!bb) return nullptr;
    int r = GridPos.row, c = GridPos.col;
    int k = static_cast<int>(result);
    switch (result) {
        case SpawnList::Vertical:
        case SpawnList::Horizontal:
        case SpawnList::Cross: {
            EggTile* egg = bb->SpawnTile<EggTile>(r, c, TileColors::None, true);
            if (!egg) return nullptr;
            egg->spawnColor = TileColor();
            // Vertical gives (true, false), Horizontal (false, true) and Cross (true, true).
            egg->SetDirections(result != SpawnList::Horizontal, result != SpawnList::Vertical);
            return egg->Hatch();
        }
        case SpawnList::Butterfly: return bb->SpawnTile<ColorBombTile>(r, c, TileColors::None, true);
        case SpawnList::Pumpkin: return bb->SpawnTile<PumpkinTile>(r, c, TileColors::None, true);
        case SpawnList::Paw: return bb->SpawnTile<SpreaderTile>(r, c, TileColors::None, true);
        case SpawnList::Spider: {
            SpiderTile* s = bb->SpawnTile<SpiderTile>(r, c, TileColors::None, true);
            if (!s) return nullptr;
            s->webs = 1;
            s->level = 1;
            s->just_spawned = true;
            s->UpdateSprite();
            s->ShowLevel();
            AudioManager::PlaySfxIfRunning(AudioManager::SoundList->spider_enter_and_move_sfx);
            return s;
        }
        case SpawnList::Web1:
        case SpawnList::Web2:
        case SpawnList::Web3: {
            TrappedTile* t = bb->SpawnTile<TrappedTile>(r, c, TileColor(), true);
            if (!t) return nullptr;
            // Web1 to Web3 are 7 to 9, so the trap count is 1 to 3; reordering SpawnList would
            // break this.
            t->trapCount = k - 6;
            // The attached effect changes owner: the new tile takes the reference and the old one
            // drops it.
            if (TileEffect* e = attachedEffect.get()) {
                t->attachedEffect = attachedEffect;
                attachedEffect.reset();
                t->SnapToScreenPosition();
                (void)e;
            }
            t->UpdateSprite();
            const auto& webs = AudioManager::SoundList->spider_web;
            if (webs.size() > 1) AudioManager::PlaySfxIfRunning(webs[1]);
            return t;
        }
        case SpawnList::Orinth1:
        case SpawnList::Orinth2:
        case SpawnList::Orinth3:
        case SpawnList::Orinth4:
        case SpawnList::Orinth5: {
            BlockerBreakTile* t = bb->SpawnTile<BlockerBreakTile>(r, c, TileColors::None, true);
            if (!t) return nullptr;
            // Orinth1 to Orinth5 are 10 to 14, giving 1 to 5 hit points.
            t->hitPoints = k - 9;
            t->UpdateSprite();
            return t;
        }
        case SpawnList::Last: break;
    }
    return nullptr;
}

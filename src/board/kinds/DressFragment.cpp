/*
 * Several hiding slots share one fragment, which is revealed once all of them are broken. AddSlot
 * links slot and fragment both ways, and the OnSlotBroken call that finds no unbroken slot left
 * starts Reveal. Reveal locks the board, waits for Jump to bring the fragment to the middle, flies
 * it to its icon, reports it destroyed and unlocks the board. Both routines check their Refs again
 * after waiting, because the fragment can go at any pause.
 */
#include "board/kinds/DressFragment.h"
#include <algorithm>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "board/controller/BaseBoard.h"
#include "board/level/LevelData.h"
#include "board/look/BoardVisuals.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenService.h"

namespace {

GameObject* FragmentChild(Transform* t, const char* name) {
    Transform* c = t ? t->Find(name) : nullptr;
    return c ? c->gameObject() : nullptr;
}

// The picture's same-named child: its glow and animator.
GameObject* GlowOf(GameObject* picture) {
    return picture ? FragmentChild(picture->transform(), picture->name.c_str()) : nullptr;
}

void EnableAnimator(GameObject* go, bool on) {
    if (auto* a = go ? go->GetComponent<Animator>() : nullptr) a->SetEnabled(on);
}

}  // namespace

void DressFragment::Awake() {
    Transform* t = transform();
    spool = Ref<GameObject>(FragmentChild(t, "spool"));
    cloth = Ref<GameObject>(FragmentChild(t, "cloth"));
    ribbon = Ref<GameObject>(FragmentChild(t, "ribbon"));
}

void DressFragment::AddSlot(HidingSlot* s) {
    if (!s) return;
    // Adding a slot twice keeps one entry. The link back is set each time, so a slot added to
    // another fragment points to the later one.
    bool held = std::any_of(slots.begin(), slots.end(), [s](const Ref<HidingSlot>& r) { return r.get() == s; });
    if (!held) slots.push_back(Ref<HidingSlot>(s));
    s->fragment = Ref<DressFragment>(this);
}

GameObject* DressFragment::Picture() const {
    if (type == LevelData::DRESS_SPOOL) return spool.get();
    if (type == LevelData::DRESS_CLOTH) return cloth.get();
    if (type == LevelData::DRESS_RIBBON) return ribbon.get();
    // For an unknown type SetGraphics hides all three pictures, so the type has to be set before
    // it is called.
    return nullptr;
}

void DressFragment::SetGraphics() {
    GameObject* shown = Picture();
    for (GameObject* p : {spool.get(), cloth.get(), ribbon.get()})
        if (p) p->SetActive(p == shown);
}

void DressFragment::OnSlotBroken(HidingSlot* /*slot*/) {
    if (revealed_) return;
    // Slots that no longer exist count as broken. With four slots, three broken and one whole
    // still returns here.
    for (const Ref<HidingSlot>& s : slots)
        if (s && !s->broken) return;
    // Set before the routine starts, so a further report cannot begin a second reveal.
    revealed_ = true;
    BaseBoard* bb = baseBoard.get();
    // On the board, so that its hold is let go even if the fragment goes first.
    if (bb) bb->StartRoutine(Reveal(Ref<DressFragment>(this), Ref<BaseBoard>(bb)));
    else StartRoutine(Reveal(Ref<DressFragment>(this), Ref<BaseBoard>()));
}

Routine DressFragment::Reveal(Ref<DressFragment> self, Ref<BaseBoard> bb) {
    if (BaseBoard* host = bb.get()) host->Lock();
    if (AudioManager::HasInstance())
        if (AudioManager* a = AudioManager::Instance()) a->PlaySfx(AudioManager::SoundList->find_new_item, false, 1);
    // Read before Jump enlarges the fragment, so the flight shrinks it to a tenth of its first
    // size: 1 grows to 1.5 in the jump and ends at 0.1.
    Vector3 scale = self ? self->transform()->localScale : Vector3(1, 1, 1);

    // Returns without a wait when the board has no centre marker; the flight then starts from the
    // fragment's own place.
    co_await Jump(self, bb);

    Transform* icon = nullptr;
    if (self && bb)
        if (BoardVisuals* v = bb->boardVisuals.get()) icon = v->GetDressFragmentFinalPosition(self.get());
    // Without an icon the flight is left out, but the fragment is still reported and removed
    // below.
    if (DressFragment* f = self.get(); f && icon) {
        Vector3 from = f->transform()->position(), to = icon->position();
        // The path bends through a point 2 above the halfway point: from y 0 to y 4 it passes y 4.
        Vector3 mid = (from + to) * 0.5f;
        mid.y += 2;
        mid.z = from.z - 10;
        TweenService::MovePath(f->gameObject(), {from, mid, to}, kFlightDuration).SetEase(Ease::Linear);
        TweenService::Scale(f->gameObject(), scale * 0.1f, kFlightDuration);
        co_await Seconds(kFlightDuration);
    }

    if (DressFragment* f = self.get()) {
        // Switched off here rather than left to Destroy, so no picture stays at the icon until the
        // object goes.
        for (GameObject* p : {f->spool.get(), f->cloth.get(), f->ribbon.get()})
            if (p) p->SetActive(false);
        if (BaseBoard* host = bb.get()) host->OnBoardObjectDestroyed(f);
        Destroy(f, 1);
    }
    // Outside the fragment check, so the lock taken at the start is given back even if the
    // fragment is gone.
    if (BaseBoard* host = bb.get()) host->Unlock();
}

Routine DressFragment::Jump(Ref<DressFragment> self, Ref<BaseBoard> bb) {
    const float d = kJumpDuration;
    BoardVisuals* v = bb ? bb->boardVisuals.get() : nullptr;
    Transform* centre = v ? v->boardCenter.get() : nullptr;
    DressFragment* f = self.get();
    if (!centre || !f) co_return;

    GameObject* go = f->gameObject();
    Vector3 from = f->transform()->position(), marker = centre->position();
    Vector3 mid = (from + marker) * 0.5f;
    mid.y += 0.5f;
    mid.z = from.z - 10;
    TweenService::MovePath(go, {from, mid, Vector3(marker.x, marker.y, marker.z - 10)}, d).SetEase(Ease::Linear);
    // Full size is reached halfway through the jump.
    TweenService::Scale(go, f->transform()->localScale * 1.5f, d / 2);
    // Upright for the flight: a ribbon laid tall turns, cloth and spool laid wide turn back.
    bool turns = f->type == LevelData::DRESS_RIBBON ? !f->rotate : f->rotate;
    // A ribbon turns when rotate is false, the other types when it is true.
    if (turns) TweenService::RotateAround(go, Vector3(0, 0, 1), -90, d);

    // The glow flares while it jumps and fades again.
    GameObject* glow = GlowOf(f->Picture());
    if (glow) TweenService::ColorTo(glow, Color(1, 1, 1, 1), d);
    co_await Seconds(d);
    if (!self) co_return;
    // Looked up again, since the earlier pointer may be stale after the wait.
    glow = GlowOf(self->Picture());
    if (glow) {
        TweenService::ColorTo(glow, Color(1, 1, 1, 0), d);
        EnableAnimator(glow, true);
    }
    // The fragment rests in the middle for three times the jump time, and the glow fades during
    // the first third. Reveal starts the flight only after this.
    co_await Seconds(3 * d);
    if (self) EnableAnimator(GlowOf(self->Picture()), false);
}

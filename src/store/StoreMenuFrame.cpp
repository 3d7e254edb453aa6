// The store window's per-frame step: awaited dust, bundle scrolling, dust bursts, the
// tutorial mode and closing.
#include <algorithm>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/fx/myTween.h"
#include "app/input/UIInputManager.h"
#include "app/player/UserData.h"
#include "app/text/Locale.h"
#include "effects/DustContainer.h"
#include "effects/ExplodeWithGravityPull.h"
#include "engine/Engine.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TweenService.h"
#include "play/PowerupManager.h"
#include "saga/SagaMenu.h"
#include "store/PurchaseConsumer.h"
#include "store/StoreBundle.h"
#include "store/StoreIcon.h"
#include "store/StoreMenu.h"
#include "ui/UIManager.h"
#include "ui/buttons/UIDualStateButton.h"

namespace {
constexpr int32_t kTutorialDust = 60;   // what the map's fairy-dust tutorial gives
// Looks the bag up by child name under the dust tab's button. The result is null when the button
// or the child is absent: Update then plays no burst, and AddTutorialDust credits the dust at
// once.
GameObject* DustBag(const std::array<Ref<UIDualStateButton>, StoreMenu::NR_TABS>& tabs) {
    UIDualStateButton* b = tabs[StoreMenu::TAB_DUST].get();
    return b ? b->gameObject()->FindChild("dust_bag") : nullptr;
}

// Whether a screen point lies over the bundle list: the band the two resting slots fill, as
// wide as a slot's pictures.
bool StoreBundlesUnder(const StoreMenu& w, Vector3 screen) {
    Camera* cam = Camera::main();
    StoreBundle* first = w.store_bundles.empty() ? nullptr : w.store_bundles[0].get();
    if (!cam || !first || w.bundles_pos.size() < 2) return false;
    Transform* parent = first->transform()->parent();
    if (!parent) return false;
    const Vector3 at = first->transform()->localPosition;
    bool any = false;
    Vector3 lo, hi;   // the slot's pictures around its own place, in the parent's space
    // The box is measured relative to the slot's own position, so it comes out the same however
    // far the list has been scrolled.
    for (Renderer* r : first->gameObject()->GetComponentsInChildren<Renderer>(true)) {
        const Bounds b = r->bounds();
        const Vector3 a = parent->InverseTransformPoint(b.min()) - at, c = parent->InverseTransformPoint(b.max()) - at;
        // A corner that was the minimum in world space need not stay so in the parent's space, so
        // each axis is sorted again. Depth plays no part in the test.
        const Vector3 mn{std::min(a.x, c.x), std::min(a.y, c.y), 0}, mx{std::max(a.x, c.x), std::max(a.y, c.y), 0};
        // The first picture seeds the box. Merging it with the zero vectors instead would stretch
        // the box to the slot's origin.
        lo = any ? Vector3{std::min(lo.x, mn.x), std::min(lo.y, mn.y), 0} : mn;
        hi = any ? Vector3{std::max(hi.x, mx.x), std::max(hi.y, mx.y), 0} : mx;
        any = true;
    }
    if (!any) return false;
    const Vector3 p = parent->InverseTransformPoint(cam->ScreenToWorldPoint(screen));
    const Vector3 top = w.bundles_pos[0], bottom = w.bundles_pos[1];
    // The width comes from the first slot, while the height runs from the lower slot's bottom edge
    // to the upper slot's top edge. With resting places at y 2 and -2 and pictures reaching 1.5
    // either way, the band is -3.5 to 3.5.
    return p.x >= top.x + lo.x && p.x <= top.x + hi.x && p.y >= bottom.y + lo.y && p.y <= top.y + hi.y;
}
}  // namespace

// The order matters: the balance is refreshed first, so dust that arrived this frame can already
// satisfy the awaited amount. The tab and scroll steps follow, and the base window's step comes
// last because it may close the window.
void StoreMenu::Update() {
    // Keeps the mask centred on the world origin in x and y, wherever the window itself has moved.
    // Its depth is left alone.
    if (GameObject* mask = dimMask.get()) {
        Vector3 p = mask->transform()->position();
        mask->transform()->SetPosition({0, 0, p.z});
    }
    // The fairy-dust packs sell for money only; the special offers are what dust buys.
    if (current_tab == TAB_DUST && tables.available[TAB_BUNDLES]) SwitchTab(TAB_BUNDLES);

    const int B = UserData::Instance()->fairyDust;
    // Here dust is the balance last seen by the window. While the dust tab is unavailable, the
    // tabs are hidden or another window is on top, it is copied silently, so no burst for that
    // change is played later.
    if (!tables.available[TAB_DUST] || hide_tabs || (!tutorial && !onTop)) {
        dust = B;
    } else if (dust != B) {
        // Must be worked out before dust is overwritten. Going from 40 to 100 plays the burst;
        // going from 100 to 40 only updates the copy.
        const bool rise = B > dust;
        dust = B;
        if (rise && !tutorial)
            if (GameObject* bag = DustBag(tab_buttons)) StartRoutine(BuyStuff(bag, nullptr), "BuyStuff");
    }

    // Zero means that nothing is awaited. With 100 awaited, a balance of 90 waits on and one of
    // 100 or more goes through.
    if (must_have_dust > 0 && dust >= must_have_dust) {
        if (must_have_product != Product::invalid) {
            if (PurchaseConsumer::Instance()->BuyWithDust(must_have_product) == PurchaseConsumer::BuyResult::Bought)
                if (UIManager* ui = UIManager::Instance())
                    ui->ShowTimedMessage(Locale::GetWrappedString("BUY_CONFIRM", 32), nullptr, "DimingMask", 0, 3);
            // Cleared whatever BuyWithDust answered, so a refused purchase is tried once and not
            // again on each frame.
            must_have_product = Product::invalid;
        }
        must_have_dust = 0;
        if (close_on_enough_dust) {
            // Leaves at once, so that none of the tab, scroll or base steps below run on a window
            // that has just been closed.
            Close();
            return;
        }
    }

    if (current_tab == TAB_BUNDLES && !changing_)
        for (auto& b : store_bundles)
            if (b && b->gameObject()->activeInHierarchy() && !IsAvailable(b->product)) {
                // A bundle on show may stop being available while the window is open, so the same
                // tab is asked for again. One request is enough for the whole list, and leaving
                // the loop avoids walking on through slots that the switch may have changed.
                SwitchTab(TAB_BUNDLES);
                break;
            }
    if (!tutorial && current_tab == TAB_BUNDLES) UpdateScroll();
    SyncBundleList();
    // In the tutorial the base window's step and the closing test below are skipped, as scrolling
    // was above.
    if (tutorial) return;
    UIInteractiveWindow::Update();
    if (IsClosed()) return;
    // Count means that the store was not opened for a particular power-up. Otherwise owning one
    // ends the visit, even if the awaited dust was not reached.
    if (powerupId != Powerup::Types::Count && close_on_enough_dust)
        if (PowerupManager* pm = PowerupManager::Instance(); pm && pm->GetPowerupCount(powerupId) > 0) Close();
}

// Turns dragging into deltaY, a step per frame that is applied while it stays within the ends of
// the list and then fades, which gives the glide after release. ClipBundles runs last because it
// judges the positions of this frame.
void StoreMenu::UpdateScroll() {
    if (!scroll || store_bundles.size() < 2 || bundles_pos.empty()) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    // A new touch brakes a running glide: dragSpeed 4 makes deltaY fade four times as fast as the
    // 1 set while dragging. The press is not consumed here, whereas the drag event is.
    if (UIInputEvent* e = UIInputManager::GetDownEvent()) {
        lastTouchPos = cam->ScreenToWorldPoint(e->position);
        dragSpeed = 4;
    } else if (UIInputEvent* e = UIInputManager::GetDragEvent()) {
        // Measured in world units, so the list follows the finger equally at any screen
        // resolution.
        const Vector3 w = cam->ScreenToWorldPoint(e->position);
        const float dy = w.y - lastTouchPos.y;
        lastTouchPos = w;
        // Smaller moves are treated as jitter, though lastTouchPos has already taken them in. A
        // third of the old step is blended in for smoothness: a move of 0.2 on top of a deltaY of
        // 0.1 gives 0.23.
        if (std::abs(dy) > 0.015f) {
            dragSpeed = 1;
            deltaY = dy + 0.3f * deltaY;
        }
        UIInputManager::ConsumeEvent(e);
    }
    StoreBundle* first = store_bundles[0].get();
    // The last bundle shown may rise to where the second one rests (with three bundles: the
    // second to where the first rests), so every bundle can be scrolled into view.
    StoreBundle* last = nullptr;
    // Stays 0 when no slot or just the first one is active. The tests for lastIndex >= 1 below
    // then keep a single bundle from being moved up.
    size_t lastIndex = 0;
    for (size_t k = 0; k < store_bundles.size(); ++k)
        if (store_bundles[k] && store_bundles[k]->gameObject()->activeSelf()) {
            last = store_bundles[k].get();
            lastIndex = k;
        }
    // Inactive slots move too, so the spacing is intact if one is shown again.
    auto moveAll = [this](float by) {
        for (auto& b : store_bundles)
            if (b) b->transform()->localPosition.y += by;
    };
    // The wheel over the list steps it at once, up to either end; it also stops a glide.
    if (const float notches = UIInputManager::GetWheelScroll();
        notches != 0 && onTop && first && last && lastIndex >= 1 && StoreBundlesUnder(*this, Input::mousePosition())) {
        constexpr float kWheelStep = 1.4f;   // a third of a slot a notch
        // Taken only once the pointer is known to be over the list, so elsewhere the wheel is left
        // unread by this window.
        UIInputManager::TakeWheelScroll();
        deltaY = 0;
        // Both rooms are held at zero or more, which keeps the clamp's lower bound from passing
        // its upper one. One notch forward asks for -1.4; with a downRoom of 0.9 the list moves by
        // -0.9 and rests exactly at its start.
        const float upRoom = std::max(0.0f, bundles_pos[lastIndex >= 2 ? 1 : 0].y - last->transform()->localPosition.y);
        const float downRoom = std::max(0.0f, first->transform()->localPosition.y - bundles_pos[0].y);
        moveAll(std::clamp(-notches * kWheelStep, -downRoom, upRoom));
    }
    if (deltaY > 0 && last && lastIndex >= 1 && bundles_pos.size() > 1) {
        // A step that would pass the end is dropped whole rather than shortened. With 0.1 of room
        // and a deltaY of 0.3 nothing moves until the fading brings the step down to 0.1.
        if (last->transform()->localPosition.y + deltaY <= bundles_pos[lastIndex >= 2 ? 1 : 0].y) moveAll(deltaY);
    } else if (deltaY < 0 && first) {
        if (first->transform()->localPosition.y + deltaY >= bundles_pos[0].y) moveAll(deltaY);
    }
    // The share of deltaY lost in this frame. The clamp matters on long frames: 0.2 seconds at
    // dragSpeed 4 gives 1.6, which unclamped would turn the glide round instead of stopping it.
    const float t = std::clamp(2 * Time::deltaTime * dragSpeed, 0.0f, 1.0f);
    deltaY *= 1 - t;
    ClipBundles();
}

// Shows or hides each active bundle as a whole by its slot's position, with a margin of 1.2 beyond
// the two resting places. For places at 1.5 and -2 the limits are 2.7 and -3.2. Colliders follow
// the pictures so that a hidden bundle cannot be tapped.
void StoreMenu::ClipBundles() {
    if (bundles_pos.size() < 2) return;
    const float top = bundles_pos[0].y + 1.2f, bottom = bundles_pos[1].y - 1.2f;
    for (auto& b : store_bundles) {
        if (!b || !b->gameObject()->activeSelf()) continue;
        const float y = b->transform()->localPosition.y;
        const bool inside = y <= top && y >= bottom;
        for (Renderer* r : b->gameObject()->GetComponentsInChildren<Renderer>(true)) r->SetEnabled(inside);
        for (Collider2D* c : b->gameObject()->GetComponentsInChildren<Collider2D>(true)) c->SetEnabled(inside);
    }
}

// An effect counts as free while it is inactive, so the caller has to activate the one it gets
// before another call is made. Null means that all three are in use or unset.
GameObject* StoreMenu::FreeEffect() const {
    for (const Ref<GameObject>& e : {dustEffect1, dustEffect2, dustEffect3})
        if (e && !e->activeInHierarchy()) return e.get();
    return nullptr;
}

// Makes the icon pulse twice and sends a burst of dust towards dustCounter. The callback goes to
// the burst when an effect can be used, and is otherwise called directly. The icon must not be
// null, as it is read before the first wait.
Routine StoreMenu::BuyStuff(GameObject* iconObj, std::function<void(Vector3)> act) {
    // The routine outlives several waits, during which the icon may be destroyed, so this
    // reference is tested before each later use.
    Ref<GameObject> icon(iconObj);
    const float s = iconObj->transform()->localScale.x;
    TweenService::Scale(iconObj, {1.5f * s, 1.5f * s, 1}, 0.5f);
    // Without a counter the dust has nowhere to fly, so no effect is taken.
    GameObject* effect = dustCounter ? FreeEffect() : nullptr;
    if (effect) {
        effect->transform()->SetPosition(iconObj->transform()->position() + Vector3{0, 0, -10});
        effect->SetActive(true);
        if (DustContainer* counter = dustCounter->GetComponentInChildren<DustContainer>(true)) counter->updateInterval = 0.09f;
        if (auto* burst = effect->GetComponent<ExplodeWithGravityPull>()) {
            // Follows the window's overall scale, so the burst keeps its proportions on every
            // screen size.
            burst->explosionRadius = 3 * transform()->lossyScale().x;
            burst->duration = 1.5f;
            Vector3 target = dustCounter->transform()->position();
            // The target is brought to the effect's own depth so that the pull acts within one
            // plane.
            target.z = effect->transform()->position().z;
            burst->bigMassObjectPosition = target;
            burst->Explode(act);
        }
        if (myTween* fx = myTween::Instance()) fx->Activate(effect, false, 4);
        if (AudioManager* am = AudioManager::Instance(); am && AudioManager::SoundList())
            am->PlaySfx(AudioManager::SoundList->dust_float, false, 1);
    } else if (act) {
        // Nothing can fly: what the burst would have brought arrives at once.
        act(dustCounter ? dustCounter->transform()->position() : Vector3{0, 0, 0});
    }
    // Counted from the start, the icon shrinks at 0.3 seconds, grows at 0.8, shrinks at 1.3, and
    // the routine ends at 1.8. Both shrinks return to the scale read at the beginning.
    for (int k = 0; k < 2; ++k) {
        co_await Seconds(k == 0 ? 0.3f : 0.5f);
        if (icon) TweenService::Scale(icon.get(), {s, s, 1}, 0.5f);
        co_await Seconds(0.5f);
        if (k == 0 && icon) TweenService::Scale(icon.get(), {1.5f * s, 1.5f * s, 1}, 0.5f);
    }
}

void StoreMenu::MoveEffect(Transform* start, Transform* end, bool message) {
    GameObject* effect = FreeEffect();
    // With no free effect or an absent end point nothing happens, and the message is not shown
    // either.
    if (!effect || !start || !end) return;
    const Vector3 a = start->position(), b = end->position();
    // Lifts the middle of the path into an arc: from (0, 0) to (4, 2) it passes through (2, 1.5).
    const Vector3 mid = (a + b) * 0.5f + Vector3{0, 0.5f, 0};
    effect->transform()->SetPosition(a);
    effect->SetActive(true);
    Ref<GameObject> e(effect);
    // The callback comes two seconds later, hence the tested reference. Switching the effect off
    // is also what makes it free for FreeEffect again.
    TweenService::MovePath(effect, {a, a, mid, b, b}, 2).OnComplete([e, message] {
        if (e) e->SetActive(false);
        if (message)
            if (UIManager* ui = UIManager::Instance())
                ui->ShowTimedMessage(Locale::GetWrappedString("BUY_CONFIRM", 32), nullptr, "DimingMask", 0, 3);
    });
}

// ---------------------------------------------------------------- tutorial mode

void StoreMenu::SetTutorial() {
    tutorial = true;
    // Running tweens are cancelled first so that an opening fade cannot bring the window back into
    // view. It then stays transparent until SetVisible.
    TweenService::Cancel(gameObject());
    TweenService::Alpha(gameObject(), 0, 0, 0.01f);
    // The circles are switched off separately from the fade, and SetVisible switches them on
    // again. Both look only at icons active at the time of the call.
    for (auto& i : store_icons)
        if (i && i->gameObject()->activeInHierarchy())
            if (GameObject* c = i->gameObject()->FindChild("Circle")) c->SetActive(false);
}

void StoreMenu::SetVisible() {
    TweenService::Alpha(gameObject(), 0, 1, transitionInTime);
    for (auto& i : store_icons)
        if (i && i->gameObject()->activeInHierarchy())
            if (GameObject* c = i->gameObject()->FindChild("Circle")) c->SetActive(true);
}

void StoreMenu::AddTutorialDust() {
    // The burst may call back after the window has gone, so the callback holds a reference and
    // tests it.
    Ref<StoreMenu> self(this);
    GameObject* bag = DustBag(tab_buttons);
    auto credit = [self](Vector3 p) { if (self) self->OnAddDustEffect(p); };
    if (bag) StartRoutine(BuyStuff(bag, credit), "BuyStuff");
    else credit(Vector3{0, 0, 0});
}

// Each call flashes at the map's dust button, but the credit is attempted once per window. The
// flag is set before the grant, so a refused grant is logged and not repeated.
void StoreMenu::OnAddDustEffect(Vector3) {
    SpawnSmallFlash(SagaMenu::fairyDustButtonPosition);
    if (dust_added) return;
    dust_added = true;
    if (!UserData::Instance()->GrantStoreTutorialDust(kTutorialDust))
        Debug::Log("[StoreMenu] the tutorial's fairy dust was given before; none added");
}

void StoreMenu::SpawnSmallFlash(Vector3 position) {
    // Without a flash prefab the sound is left out as well.
    if (changeEffect.empty()) return;
    GameObject* flash = Instantiate(changeEffect, Vector3{position.x, position.y, position.z - 50}, Vector3{0, 0, 0});
    if (!flash) return;
    flash->SetActive(true);
    if (myTween* fx = myTween::Instance()) fx->ActivateParticleSystemDirect(flash, true);
    if (AudioManager* am = AudioManager::Instance(); am && AudioManager::SoundList() && !AudioManager::SoundList->tile_fall_sfx.empty())
        am->PlaySfx(AudioManager::SoundList->tile_fall_sfx.front(), false, 1);
    Destroy(flash, 2);
}

// ---------------------------------------------------------------- closing

void StoreMenu::Close() {
    // Ends the wait before the base closes the window, so a later Update can neither buy the
    // awaited product nor close a second time because of it.
    must_have_dust = 0;
    close_on_enough_dust = false;
    UIInteractiveWindow::Close();
}

void StoreMenu::OnDestroy() {
    productIcons = {};
    dustIcons = {};
    back_icon.clear();
    UIInteractiveWindow::OnDestroy();
}

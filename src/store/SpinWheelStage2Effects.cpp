// The daily wheel's decorations: the glow running round the slices' borders, today's day
// marker and its pulse, the 12th day's dust bags and the dust trail.
#include "store/SpinWheelStage2.h"
#include <cmath>
#include "app/fx/myTween.h"
#include "effects/LinearMoveAround.h"
#include "effects/Pulsate.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenService.h"
#include "store/FillPie.h"
#include "store/WheelSpin.h"
#include "ui/UIManager.h"
#include "ui/dialogs/YouWonFairyDust.h"
#include "ui/widgets/FillBar.h"

namespace {
constexpr float kBorderRunSpeed = 6;     // the slow lap shown when the wheel opens
constexpr float kBorderIdleSpeed = 20;   // the fast run left behind once a spin stops it

// The runner sits on a child of the border, and borders are built switched off, so the search
// takes in inactive objects. A null border, or one without a runner, gives null.
LinearMoveAround* BorderRunner(GameObject* border) {
    return border ? border->GetComponentInChildren<LinearMoveAround>(true) : nullptr;
}
}  // namespace

// Gathers the slices in the disc's child order. They are handed out as Refs because
// _UnlockWheelEffect keeps the list across its waits and has to notice a slice that has gone.
// Without a wheel the list is empty.
std::vector<Ref<FillPie>> SpinWheelStage2::Slices() const {
    std::vector<Ref<FillPie>> out;
    WheelSpin* w = wheelSpin.get();
    if (!w) return out;
    for (int i = 0; i < w->transform()->childCount(); ++i)
        if (auto* pie = w->transform()->GetChild(i)->gameObject()->GetComponent<FillPie>()) out.emplace_back(pie);
    return out;
}

// A border shown again at full strength, whatever an earlier fade-out left on it.
void SpinWheelStage2::ShowBorder(GameObject* border) {
    if (!border) return;
    // A fade-out still under way has to be cancelled before the alpha is set, or it would go on
    // pulling the border towards invisible.
    TweenService::Cancel(border);
    border->SetActive(true);
    if (myTween* tw = myTween::Instance()) {
        tw->SpriteAlphaFade(border, 1, 0, 0);
        tw->ActivateParticleSystem(border, true, 0, 0.5f);
    }
}

// ---------------------------------------------------------------- slice borders

void SpinWheelStage2::UnlockWheelEffect(float delay, float duration) {
    StartRoutine(_UnlockWheelEffect(delay, duration), "_UnlockWheelEffect");
}

// Lights every slice border for one slow lap, then fades them out and gives the runners their old
// pace back. One pair of fields holds the former speed and laps for all slices, so the last
// slice's values are handed to each of them. That works because BuildSlice gives every runner the
// same speed and lap count.
Routine SpinWheelStage2::_UnlockWheelEffect(float delay, float duration) {
    co_await Seconds(delay);
    std::vector<Ref<FillPie>> pies = Slices();
    for (auto& pie : pies) {
        if (!pie) continue;
        GameObject* border = pie->borderEffect.get();
        ShowBorder(border);
        if (LinearMoveAround* run = BorderRunner(border)) {
            borderFormerSpeed = run->speed;
            borderFormerLaps = run->numLaps;
            run->numLaps = 1;
            run->speed = kBorderRunSpeed;
        }
    }
    // The wait shrinks and grows with the window's world scale: a duration of 2 at scale 0.5 lasts
    // 1 s.
    co_await Seconds(duration * transform()->lossyScale().x);
    for (auto& pie : pies) {
        // Slices may have been destroyed during the wait, so each handle is tested again before
        // use.
        if (!pie) continue;
        GameObject* border = pie->borderEffect.get();
        ShowPart(border, false, 1.5f);
        if (LinearMoveAround* run = BorderRunner(border)) {
            run->speed = borderFormerSpeed;
            run->numLaps = borderFormerLaps;
        }
    }
}

void SpinWheelStage2::StopUnlockWheelEffect() {
    for (auto& pie : Slices()) {
        GameObject* border = pie->borderEffect.get();
        // The first border found missing or off ends the whole loop. The unlock effect switches
        // the borders on together, so one that is off is taken to mean there is nothing left to
        // stop.
        if (!border || !border->activeSelf()) break;
        ShowPart(border, false, 0.5f);
        if (LinearMoveAround* run = BorderRunner(border)) {
            run->speed = kBorderIdleSpeed;
            // Minus one with the idle speed is the state BuildSlice gives a new runner.
            run->numLaps = -1;
        }
    }
}

// ---------------------------------------------------------------- day marker

void SpinWheelStage2::UpdateDayMarker() {
    FillBar* bar = daysCounter.get();
    const int items = bar ? bar->transform()->childCount() : 0;
    const int days = ShownDays();
    // Keeps k inside the bar. With 12 discs, days runs from 1 to 11 past this line, so k is at
    // most 11 even when the pending day adds one.
    if (days < 1 || days >= items) return;
    // Turns the day into a child index. Day 5 gives 4, the fifth disc; while a new day is still
    // waiting to be shown it gives 5.
    const int k = days - 1 + (mustIncrementDays ? 1 : 0);
    if (GameObject* marker = currentDayEffect.get()) {
        Vector3 target = bar->transform()->GetChild(k)->position();
        // Only x and y follow the disc; the marker keeps its own depth so that its place between
        // the bar and the numbers doesn't change.
        target.z = marker->transform()->position().z;
        // One move per new place: the marker glides there in 0.8 s.
        if (!dayMarkerPlaced_ || (target - dayMarkerTarget_).magnitude() > 1e-4f) {
            // Repeated calls with the same target leave a glide in progress alone. The small
            // tolerance stops rounding in the world position from counting as a new place.
            dayMarkerPlaced_ = true;
            dayMarkerTarget_ = target;
            TweenService::Move(marker, target, 0.8f);
        }
    }
    // The numbers' row is found as the parent of the first Pulsate below barNumbers, so the
    // numbers may hang at another depth without a change here.
    Pulsate* any = barNumbers ? barNumbers->GetComponentInChildren<Pulsate>(true) : nullptr;
    Transform* row = any ? any->transform()->parent() : nullptr;
    if (!row) return;
    const float pulse = wheelMode == WheelModeFreeSpinAfterVideo ? 1.0f : 1.3f;
    // Numbers are matched to discs by index, so both rows must hold one child per day in the same
    // order. Every number except k is set back to 1, which also ends the pulse of a day just left;
    // while the wheel is locked none pulses.
    for (int i = 0; i < row->childCount(); ++i)
        if (auto* p = row->GetChild(i)->gameObject()->GetComponent<Pulsate>())
            p->scaling = i == k && _isLocked == 0 ? pulse : 1.0f;
}

// ---------------------------------------------------------------- 12th day dust bags

void SpinWheelStage2::FairyDustExplosion() { StartRoutine(_FairyDustExplosion(), "_FairyDustExplosion"); }

// Runs the bags' animation a little fast for 1 s, freezes it, fires the small fireworks on the
// spot, and 0.4 s later fades the bags out and stops the last day's sparkle.
Routine SpinWheelStage2::_FairyDustExplosion() {
    Ref<GameObject> bags = fairyDustBags;
    // The animator is looked up anew after each wait, since the bags may be gone by then. The
    // lambda refers to the local handle, which lives in the coroutine's frame for as long as the
    // routine runs.
    auto animator = [&bags]() -> Animator* { return bags ? bags->GetComponent<Animator>() : nullptr; };
    if (Animator* a = animator()) a->speed = 1.3f;
    co_await Seconds(1);
    if (Animator* a = animator()) a->speed = 0;
    // Found by the name the window's template gives it; with another name the fireworks would be
    // left out without any error.
    if (GameObject* fw = gameObject()->FindChild("FireworksSmall")) {
        if (bags) fw->transform()->SetPosition(bags->transform()->position());
        if (auto* ps = fw->GetComponent<ParticleSystem>()) {
            ps->startLifetime = 0.8f;
            ps->Play();
        }
    }
    co_await Seconds(0.4);
    myTween* tw = myTween::Instance();
    if (!tw) co_return;
    if (bags) tw->SpriteColorFade(bags.get(), Color(1, 1, 1, 0), 0.2f, 0);
    // Index 11 is the twelfth disc, where the template puts the sparkle.
    if (FillBar* bar = daysCounter.get(); bar && bar->transform()->childCount() > 11)
        tw->ActivateParticleSystem(bar->transform()->GetChild(11)->gameObject(), false, 0, 0.5f);
}

// ---------------------------------------------------------------- dust trail, delayed notice

void SpinWheelStage2::MoveDustEffect(Vector3 start, Vector3 end) {
    StartRoutine(_MoveDustEffect(start, end), "_MoveDustEffect");
}

Routine SpinWheelStage2::_MoveDustEffect(Vector3 start, Vector3 end) {
    Ref<GameObject> trail = trailEffect;
    myTween* tw = myTween::Instance();
    if (!trail || !tw) co_return;
    tw->ActivateParticleSystem(trail.get(), true, 0, 0.5f);
    // The path is flown at the trail's own depth, whatever z the caller passes.
    start.z = end.z = trail->transform()->position().z;
    const Vector3 along = end - start;
    const float length = along.magnitude();
    // The bend stands off the straight line, to the left of the way from start to end.
    const Vector3 side = length > 0 ? Vector3(-along.y, along.x, 0) * (1 / length) : Vector3::zero();
    // A way from (0, 0) to (4, 0) has length 4 and side (0, 1), so the bend lies at (2, 0.6). When
    // start and end coincide, side is zero, which avoids a division by zero, and the bend falls on
    // the same point.
    const Vector3 bend = (start + end) * 0.5f + side * (0.15f * length);
    TweenService::MovePath(trail.get(), {start, start, bend, end, end}, 2);
    // The settling move is due 2 s after the start, when the bend has been flown.
    co_await Seconds(2);
    // The trail is held as a Ref and tested after each wait, as it can be destroyed in mid-flight.
    if (!trail) co_return;
    TweenService::Move(trail.get(), end, 0.5f);
    co_await Seconds(0.5);
    if (trail) tw->ActivateParticleSystem(trail.get(), false, 0, 0.5f);
}

void SpinWheelStage2::ShowDelayedWinWindow() { StartRoutine(_ShowDelayedWinWindow(), "_ShowDelayedWinWindow"); }

Routine SpinWheelStage2::_ShowDelayedWinWindow() {
    co_await Seconds(1.2);
    if (UIManager* ui = UIManager::Instance()) ui->ShowInteractiveWindow<YouWonFairyDust>(nullptr, nullptr);
}

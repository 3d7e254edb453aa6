/*
 * Runs a prize wheel that is dragged and let go, with the winning slice drawn by weight at
 * release. OnEndDrag replays the coming motion to find where it would stop, draws a slice, then
 * turns the starting angle by whole slices until the two match. Replay and frames share SpinStep
 * and BrakeStep with a fixed step, so a change to the motion belongs in those two. ClickClack
 * applies the brake during play and must have started before the release, or the replay leaves the
 * brake out.
 */
#include "store/WheelSpin.h"
#include <algorithm>
#include <cmath>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/player/UserData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasGroup.h"
#include "store/FillPie.h"
#include "store/PopulateWheel.h"
#include "ui/windows/UIWindowBase.h"

namespace {
// fmod keeps the sign of its input, so -30 has to be lifted to 330.
float Wrap360(float a) {
    float b = std::fmod(a, 360.0f);
    return b < 0 ? b + 360.0f : b;
}
// Ends a replay whose speed never falls below the rest speed.
constexpr int kMaxSimulatedSteps = 100000;
}  // namespace

void WheelSpin::Start() {
    spinningSpeed = turningSpeed = 0;
    riggedValue = 3;
    // Picks one of eight 45-degree positions. The shift of up to 15 stays inside the slice, which
    // reaches 22.5 to either side.
    currentWheelAngle = 45.0f * std::floor(Random::Range(0.0f, 7.9f)) + Random::Range(-15.0f, 15.0f);
    transform()->localEulerAngles = {0, 0, currentWheelAngle};
    for (auto& o : copyRotationTo)
        if (o)
            if (auto* g = o->GetComponent<CanvasGroup>()) g->alpha = 0;
}

int WheelSpin::SliceCount() const { return std::max(1, transform()->childCount()); }

float WheelSpin::DecRate() const { return std::clamp(_decRate, 0.0f, 0.99f); }

// Speed and target change together; otherwise SpinStep would pull the speed back towards the old
// target.
void WheelSpin::setSpinningSpeed(float s) {
    spinningSpeed = targetSpinningSpeed = s;
    decelerationTimer = 0;
}

// Slices are numbered from 1 and centred on multiples of their width. With eight, 20 degrees gives
// 42.5 / 45, slice 1, and 30 gives 52.5 / 45, slice 2. The cap covers exactly 360.
int WheelSpin::SliceAt(float angle, int slices) {
    const float w = 360.0f / std::max(1, slices);
    float b = angle + w / 2;
    while (b < 0) b += 360;
    while (b > 360) b -= 360;
    return std::min(static_cast<int>(b / w), std::max(1, slices) - 1) + 1;
}

int WheelSpin::getWinningIndex() const { return SliceAt(currentWheelAngle, SliceCount()); }

float WheelSpin::getAngle(Vector2 screenPosition) const {
    Camera* cam = Camera::main();
    Vector3 c = cam ? cam->WorldToScreenPoint(transform()->position()) : Vector3::zero();
    Vector2 v{screenPosition.x - c.x, screenPosition.y - c.y};
    const float len = v.magnitude();
    v = len > 0.00001f ? Vector2{v.x / len, v.y / len} : Vector2{0, 0};
    float a = std::acos(std::clamp(v.x, -1.0f, 1.0f));
    // acos covers only the upper half circle, so points below the centre are mirrored to 180 to
    // 360.
    if (v.y < 0) a = 2 * Mathf::PI - a;
    return a * Mathf::Rad2Deg;
}

// ---------------------------------------------------------------- motion

void WheelSpin::SpinStep(Motion& m) {
    // The speed's approach to its target takes the same fixed step as the angle, so the
    // replay of the prediction and the frames agree whatever the frame time.
    const float k = std::clamp(4 * kStep, 0.0f, 1.0f);
    m.speed += (m.target - m.speed) * k;
    // The decay below only multiplies the target, so this pull is what brings a slow wheel down to
    // rest.
    if (std::fabs(m.speed) < 15) m.target += (0 - m.target) * k;
    m.angle += m.speed * kStep * (1 + (m.rate - 1) * std::clamp(m.timer, 0.0f, 1.0f));
    m.timer += kStep;
    if (m.timer > 1) {
        const float t = m.target * m.rate;
        // Once per simulated second the target decays, faster when slow: at rate 0.9, 160 becomes
        // 144 and then 86.4.
        m.target = std::fabs(t) < 150 ? t * 0.6f : t;
        m.timer -= 1;
    }
}

void WheelSpin::BrakeStep(Motion& m) {
    if (!m.brake) return;
    const float w = 360.0f / std::max(1, m.slices);
    const float b = Wrap360(m.angle) - w / 2;
    // The slice edge ahead in the direction of travel, judged from the last step: rising through
    // 43 with eight slices gives 45. Within 3 degrees of it a slow wheel loses 5% of its speed.
    const float e = b - m.brakeAngle > 0 ? w * std::ceil(b / w) : w * std::floor(b / w);
    const float s = std::fabs(m.speed);
    if (std::fabs(b - e) < 3 && s > 0.7f && s < 20) {
        m.speed = m.target = 0.95f * m.speed;
        m.timer = 0;
    }
    m.brakeAngle = b;
}

// Works on a copy, so the wheel itself does not move. Spin comes before brake in a step, and the
// frames must keep that order to stop at the same place.
float WheelSpin::RestAngle(Motion m) {
    for (int i = 0; i < kMaxSimulatedSteps; ++i) {
        SpinStep(m);
        BrakeStep(m);
        if (std::fabs(m.speed) < kRestSpeed) break;
    }
    return m.angle;
}

WheelSpin::Motion WheelSpin::CurrentMotion() const {
    return {currentWheelAngle, spinningSpeed, targetSpinningSpeed, decelerationTimer, DecRate(), hasBrake, brakeAngle,
            SliceCount()};
}

void WheelSpin::Apply(const Motion& m) {
    currentWheelAngle = m.angle;
    spinningSpeed = m.speed;
    targetSpinningSpeed = m.target;
    decelerationTimer = m.timer;
}

void WheelSpin::ComputeWinningPosition() { futureWinner = SliceAt(RestAngle(CurrentMotion()), SliceCount()); }

void WheelSpin::RollTheDiceForRiggedValue() {
    std::vector<int> list;
    const bool streak = UserData::Instance()->lastLoginPerDay != 0;
    std::vector<FillPie*> pies;
    // Children without a FillPie are kept as null, so an index in this list is still the child's
    // index.
    for (int i = 0; i < transform()->childCount(); ++i) pies.push_back(transform()->GetChild(i)->gameObject()->GetComponent<FillPie>());
    auto collect = [&](bool filter) {
        for (size_t i = 0; i < pies.size(); ++i) {
            FillPie* p = pies[i];
            if (!p) continue;
            // Without a login streak or a free-moves spin, only slices whose name starts with
            // "magic" enter the draw.
            if (filter && !streak && p->powerupName.rfind("magic", 0) != 0 && !isFreeMovesSpin) continue;
            // The weight is cut to a whole number: 2.9 enters a slice twice, 0.9 not at all.
            const int times = static_cast<int>(p->chance);
            for (int t = 0; t < times; ++t) list.push_back(static_cast<int>(i));
        }
    };
    collect(true);
    // No slice qualifies: any slice of weight 1 or more may be drawn.
    if (list.empty()) collect(false);
    if (list.empty()) {
        Debug::LogWarning("[WheelSpin] no slice has a weight of 1 or more; the wheel lands where it stops");
        // A value of -1 makes OnEndDrag skip its shifting loop.
        riggedValue = -1;
        return;
    }
    const float r = Random::Range(0.0f, static_cast<float>(list.size()) - 0.5f);
    const int idx = std::clamp(static_cast<int>(r), 0, static_cast<int>(list.size()) - 1);
    riggedValue = list[idx] + 1;
}

// ---------------------------------------------------------------- dragging

void WheelSpin::OnBeginDrag(Vector2 position) {
    if (!canSpin) return;
    overallAngleDiff = 0;
    prevTouchPos = position;
    prevTouchTime = static_cast<float>(Time::timeSinceLevelLoad);
    prevTouchAngle = getAngle(position);
    futureWinner = -1;
    isDragging = true;
    isSpinning = false;
    turningSpeed = spinningSpeed;
}

void WheelSpin::OnDrag(Vector2 position) {
    if (!canSpin) return;
    // Small moves return before the last point is updated, so a slow drag adds up until it counts.
    if (Vector2::Distance(position, prevTouchPos) < 5) return;
    const float a = getAngle(position), p = prevTouchAngle;
    float d;
    // Crossing zero must not look like a near-full turn: from 350 to 10 is 20, and from 10 to 350
    // is -20.
    if (p > 270 && a < 90) d = a + 360 - p;
    else if (p < 90 && a > 270) d = -(360 - a + p);
    else d = a - p;
    if (std::fabs(d) < 8) return;
    overallAngleDiff = d * overallAngleDiff >= 0 ? d + overallAngleDiff : d;
    const float t = static_cast<float>(Time::timeSinceLevelLoad) - prevTouchTime;
    if (t != 0) turningSpeed = overallAngleDiff / t;
    prevTouchAngle = a;
    prevTouchPos = position;
}

void WheelSpin::OnEndDrag(Vector2) {
    isDragging = false;
    // A release below 300 degrees per second is no spin: the wheel just coasts to a stop in
    // Update.
    if (!canSpin || std::fabs(turningSpeed) < 300) return;
    const float released = turningSpeed;
    decelerationTimer = 0;
    turningSpeed = 0;
    isSpinning = true;
    // Only the direction of the flick is kept; its strength does not affect the spin.
    spinningSpeed = targetSpinningSpeed = released >= 0 ? maxSpeed : -maxSpeed;
    ComputeWinningPosition();
    RollTheDiceForRiggedValue();
    // Whole-slice shifts do not change the motion, so the replay lands on the drawn slice;
    // checked again after each shift, since the angle's rounding moves with it.
    const int n = SliceCount();
    for (int tries = 0; tries < n && riggedValue > 0 && futureWinner != riggedValue; ++tries) {
        // With eight slices, a drawn 3 and a predicted 5, the start turns by -2 * 45 = -90
        // degrees.
        currentWheelAngle += (360.0f / n) * static_cast<float>(riggedValue - futureWinner);
        ComputeWinningPosition();
    }
    transform()->localEulerAngles = {0, 0, currentWheelAngle};
    if (std::fabs(spinningSpeed) > 450) canSpin = false;
    if (OnSpin) OnSpin();
}

bool WheelSpin::PointerOnDisc(Vector2 screen) const {
    Camera* cam = Camera::main();
    auto* col = GetComponent<CircleCollider2D>();
    if (!cam || !col) return false;
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return col->OverlapPoint({w.x, w.y});
}

void WheelSpin::PumpPointer() {
    // The wheel takes the pointer only while its window is the top one.
    if (UIWindowBase* w = GetComponentInParent<UIWindowBase>(); w && !w->onTop) {
        // Ends the drag at its last point when another window covers this one, as the release
        // would not be read here.
        if (isDragging) OnEndDrag(prevTouchPos);
        return;
    }
    Vector3 m = Input::mousePosition();
    Vector2 p{m.x, m.y};
    if (!isDragging && Input::GetMouseButtonDown(0) && PointerOnDisc(p)) OnBeginDrag(p);
    else if (isDragging && Input::GetMouseButtonUp(0)) OnEndDrag(p);
    else if (isDragging && Input::GetMouseButton(0)) OnDrag(p);
}

// ---------------------------------------------------------------- frames

void WheelSpin::MixSounds() {
    const int now = getWinningIndex();
    if (now == prevWinner) return;
    // Stored before the sound check, so slices passed while muted do not tick later.
    prevWinner = now;
    if (AudioManager* a = AudioManager::Instance(); a && a->SfxEnabled() && AudioManager::SoundList->wheel_tick)
        a->PlaySfx(AudioManager::SoundList->wheel_tick, false, 1);
}

void WheelSpin::Update() {
    PumpPointer();
    const float dt = Time::deltaTime;
    if (isDragging || !isSpinning) {
        currentWheelAngle += dt * turningSpeed;
        transform()->localEulerAngles = {0, 0, currentWheelAngle};
        turningSpeed += (0 - turningSpeed) * std::clamp(2 * dt, 0.0f, 1.0f);
        MixSounds();
    } else {
        // One fixed step per frame, whatever dt is: slow frames make the spin last longer but do
        // not move its stopping place.
        Motion m = CurrentMotion();
        SpinStep(m);
        Apply(m);
        transform()->localEulerAngles = {0, 0, currentWheelAngle};
        MixSounds();
        // The overlay fades with speed on a curve: half of maxSpeed gives an alpha target of about
        // 0.3.
        const float target = std::pow(std::min(std::fabs(spinningSpeed) / maxSpeed, 1.0f), 1.75f);
        for (auto& o : copyRotationTo) {
            if (!o) continue;
            o->transform()->localEulerAngles = {0, 0, 0.1f * currentWheelAngle};
            if (auto* g = o->GetComponent<CanvasGroup>()) g->alpha += (target - g->alpha) * std::clamp(5 * dt, 0.0f, 1.0f);
        }
    }
}

void ClickClack::Start() {
    if (GameObject* d = wheelDisc.get())
        if (auto* w = d->GetComponent<WheelSpin>()) {
            // Tells the replay to include the brake, and the starting angle gives the first step a
            // direction to compare with.
            w->hasBrake = true;
            const float slice = 360.0f / w->SliceCount();
            prevWheelAngle = w->brakeAngle = Wrap360(w->currentWheelAngle) - slice / 2;
        }
}

void ClickClack::Update() {
    GameObject* d = wheelDisc.get();
    WheelSpin* w = d ? d->GetComponent<WheelSpin>() : nullptr;
    if (!w) return;
    WheelSpin::Motion m{w->currentWheelAngle, w->spinningSpeed, w->targetSpinningSpeed, w->decelerationTimer,
                        w->DecRate(), true, prevWheelAngle, w->SliceCount()};
    const float before = m.speed;
    WheelSpin::BrakeStep(m);
    // Called only on a change, because setSpinningSpeed also restarts the decay timer. It sets the
    // same three values as BrakeStep, which keeps play and replay equal.
    if (m.speed != before) w->setSpinningSpeed(m.speed);
    prevWheelAngle = w->brakeAngle = m.brakeAngle;
}

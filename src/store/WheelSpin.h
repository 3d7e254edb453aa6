#pragma once
#include <functional>
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;

// The wheel's disc: turns with the player's drag, spins on a fling with a fixed
// deceleration, draws the outcome at release from the slices' weights and shifts itself by
// whole slices so that it comes to rest on the drawn slice. The prize is always the slice
// under the pointer at rest.
class WheelSpin : public Behaviour {
public:
    static constexpr float maxSpeed = 1200;
    static constexpr float kStep = 0.033333335f;   // the fixed step of the spin
    static constexpr float kRestSpeed = 0.4f;      // the window's rest threshold

    bool canSpin = true;
    float spinningSpeed = 0, targetSpinningSpeed = 0, turningSpeed = 0;
    float prevTouchAngle = 0, overallAngleDiff = 0, prevTouchTime = 0;
    Vector2 prevTouchPos;
    std::vector<Ref<GameObject>> copyRotationTo;
    std::function<void()> OnSpin;
    float currentWheelAngle = 0;
    float decelerationTimer = 0;
    float _decRate = 0.6f;
    bool isDragging = false, isSpinning = false;
    int futureWinner = -1;
    int riggedValue = -1;
    bool isFreeMovesSpin = false;
    int prevWinner = -1;
    // Set by a pointer brake on this disc, so the stop prediction includes it.
    bool hasBrake = false;
    float brakeAngle = 0;   // the brake's last seen angle

    void Start() override;
    void Update() override;

    float getSpinningSpeed() const { return spinningSpeed; }
    float getTurningSpeed() const { return turningSpeed; }
    void setSpinningSpeed(float s);
    int getWinningIndex() const;
    float getAngle(Vector2 screenPosition) const;
    void SetRiggedValue(int r) { riggedValue = r; }
    int SliceCount() const;

    // Pointer drag, screen pixels.
    void OnBeginDrag(Vector2 position);
    void OnDrag(Vector2 position);
    void OnEndDrag(Vector2 position);

    // The motion of the spin, one fixed step; shared by the frames and the prediction.
    struct Motion {
        float angle, speed, target, timer, rate;
        bool brake;
        float brakeAngle;
        int slices;
    };
    static void SpinStep(Motion& m);
    // The pointer brake: near a slice edge the slow disc loses 5 % of its speed.
    static void BrakeStep(Motion& m);
    // Replays the spin from the motion to rest; the angle it rests at.
    static float RestAngle(Motion m);
    static int SliceAt(float angle, int slices);
    // The deceleration factor in force: clamped below 1 so every spin ends.
    float DecRate() const;

    void ComputeWinningPosition();
    void RollTheDiceForRiggedValue();

private:
    Motion CurrentMotion() const;
    void Apply(const Motion& m);
    void MixSounds();
    void PumpPointer();
    bool PointerOnDisc(Vector2 screen) const;
};

// On the wheel's pointer: brakes the slow disc a little at each slice edge.
class ClickClack : public Behaviour {
public:
    Ref<GameObject> wheelDisc;
    float prevWheelAngle = 0;

    void Start() override;
    void Update() override;
};

#pragma once
#include "engine/Math.h"
#include "ui/windows/UIInteractiveWindow.h"

class TextMesh;
class Transform;

// The chapter-reward notice: a box flies in, butterflies fly to it and the first arrival
// pays the chapter reward's fairy dust; a tap closes it once its hint shows (8 s). Closing
// it earlier (back key) still pays the reward.
class CouragePinRewards : public UIInteractiveWindow {
public:
    Ref<Transform> butterfliesFlying;
    Ref<Transform> courageContainer;
    Ref<GameObject> smallFlash;
    Ref<Transform> transformedBox;
    Ref<Transform> box;
    Ref<Transform> tapToContinueMessage;
    Ref<Transform> messageBox;
    bool doExplosion = true;
    float exptimer = 0;
    bool prizeWasGiven = false;
    // The butterflies' flight to the box, from their start.
    static constexpr float kFlightTime = 1.0f;

    void Start() override;
    void Update() override;
    void Close() override;

    void OnButterflyStart();
    void OnButterflyArrived(Vector3 position);

private:
    void GivePrize();
    float flightTimer_ = -1;
};

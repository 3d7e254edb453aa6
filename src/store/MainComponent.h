#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class GameObject;
class TextMesh;
class UIButton;

// The controller of the earlier stand-alone wheel screen: the slice under the pointer is
// highlighted and a streak of days earns tickets, a spin every third day. It keeps its own
// streak, read from the player's once at its start and never written back.
class MainComponent : public Behaviour {
public:
    Ref<TextMesh> debugInfo;
    Ref<TextMesh> message;
    Ref<UIButton> continueButton;
    Ref<GameObject> wheel;
    std::vector<Color> originalColors, highlightColors;
    int winningIndex = -2;
    float maxRotationSpeed = 0;
    bool powerupsSet = false, startupSituationDone = false;
    // The screen's own streak: start ticks (0 never run, -1 welcomed) and days.
    int64_t loginStart = 0;
    int32_t days = 0;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void Continue();
    void EnableSpin(bool enable);
    void SetMessage(const std::string& s);
    void UpdateDebugText();

private:
    void UpdateWinningSituation();
    void StartupSituation();
    Routine ResetWinnerAfter(float delay);
    Routine ShowContinueAfter(float delay);
    Routine FadeSlicesAfter(float delay);
    void PressContinueOnClick();
};

// The legacy wheel screen's scene "LegacyWheel" (idempotent).
void RegisterLegacyWheelScene();

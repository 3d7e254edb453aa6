#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class FillBar;

// The window gallery of the scene "windows-demo": every window of the window system, one
// after another (3 s each, looping), or on the keys 1 to 8; Escape is the back key. The
// scene's controller: it rebuilds the pointer events in its late step.
class WindowsDemo : public Behaviour {
public:
    static constexpr float kStepSeconds = 3;
    static constexpr int kStepCount = 10;

    Ref<FillBar> fillBar;
    int step = -1;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Closes what is open and shows gallery step i.
    void ShowStep(int i);

private:
    Routine Cycle(int from);
    Routine StackSecond(int forStep);
    void ShowFill(int i);
};

// Registers the scenes "windows-demo" and "windows-demo-landscape".
void RegisterWindowsDemo();

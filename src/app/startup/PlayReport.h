#pragma once
#include <string>
#include "engine/Component.h"

// Tells a driver outside the process (the real-window test) what a player sees: one log line
// "[Report] ..." whenever the scene, its readiness, the top window, the score, the lives or the
// layout change, with the window-pixel positions (top-left origin) of what can be pressed.
// Only made with --report; a player never sees it.
class PlayReport : public Behaviour {
public:
    // Makes the persistent reporter (once).
    static void Create();

    void LateUpdate() override;

    // The line for this frame; positions only while the scene is at rest.
    static std::string Describe(bool withPositions);

private:
    std::string lastKey_;
    std::string lastLine_;
    double lastDescribed_ = -100;   // when the whole line was last made
};

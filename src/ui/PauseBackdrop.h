#pragma once
#include <functional>

class CloudSpawn;
class Transform;

// The dim backdrop that modal windows share: the loading overlay, used as a pause screen.
// While the game has no overlay (tests, the window gallery) windows open and close without
// a backdrop, and an action that would wait for the backdrop's fade-out runs at once.
class PauseBackdrop {
public:
    // The live overlay, or none.
    static CloudSpawn* Overlay();
    static bool Available() { return Overlay() != nullptr; }

    static bool visible();
    static bool pause();
    // `behind`: the window asking for it (default: the top window).
    static void StartPauseTransitionIn(std::function<void()> action, Transform* behind = nullptr);
    // Without an overlay the action runs at once.
    static void StartPauseTransitionOut(std::function<void()> action);
    // Called as the top window changes: the backdrop, while up, stays right behind it.
    static void KeepBehind(Transform* window);
};

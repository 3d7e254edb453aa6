#pragma once
#include "board/controller/BaseBoard.h"

// Controller of the "hud-demo" debug scene: lays a level with its whole heads-up display,
// lets it settle, breaks a few tiles so the score, stars and goals move, and refreshes the
// display every frame as the level controller does.
class HudDemo : public BaseBoard {
public:
    static constexpr int kDemoLevel = 47;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    Routine WaitForStableBoard() override;

    static void RegisterScenes();

private:
    Routine Play();
    bool waiting_ = false;
};

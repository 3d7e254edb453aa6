/*
 * Turns the board's current hint into one scripted pointer stroke. Update waits until the board
 * has been playable without a break for startDelay seconds, converts the hint tiles to screen
 * points, then presses on the first and moves through the others in order.
 */
#include "play/PlayDemo.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "play/ConnectGame.h"
#include "ui/UIManager.h"

void PlayDemo::Update() {
    if (started_) return;
    ConnectGame* game = Engine::FindObjectOfType<ConnectGame>();
    bool windowOpen = UIManager::HasInstance() && UIManager::Instance() && UIManager::Instance()->HasActiveWindow();
    if (!game || game->isLoading || game->userInputBlocked || windowOpen || !game->IsBoardStable()) {
        // An interruption starts the delay over.
        idle_ = 0;
        return;
    }
    idle_ += Time::deltaTime;
    if (idle_ < startDelay) return;
    Camera* cam = Camera::main();
    if (!cam || game->noMoreMoves()) return;
    // Set before the points are checked, so an empty hint also ends the attempts.
    started_ = true;
    std::vector<Vector2> points;
    for (const auto& t : game->hintTiles)
        if (t) {
            Vector3 s = cam->WorldToScreenPoint(t->transform()->position());
            points.emplace_back(s.x, s.y);
        }
    if (points.empty()) return;
    ScriptedPointer::Press(points[0]);
    for (size_t i = 1; i < points.size(); ++i) {
        ScriptedPointer::NextFrame();
        ScriptedPointer::MoveTo(points[i]);
    }
}

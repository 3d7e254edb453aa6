/*
 * Shows the player's lives and a countdown, both refreshed in each Update from the player data.
 * Start finds the labels; a missing one is skipped.
 */
#include "effects/LivesContainerShop.h"
#include <algorithm>
#include <string>
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"

void LivesContainerShop::Start() {
    if (GameObject* g = gameObject()->FindChild("Circle/LivesText")) livesText = g->GetComponent<TextMesh>();
    if (GameObject* g = gameObject()->FindChild("TimerContainer/Timer")) timerText = g->GetComponent<TextMesh>();
}

std::string LivesContainerShop::FormatTime(int t) {
    int minutes = t / 60, seconds = t % 60;
    // Below 600 s the minutes have one digit and need the zero: 65 gives "01:05". Hours are not
    // split off, so 3600 gives "60:00".
    return (t < 600 ? "0" : "") + std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

void LivesContainerShop::Update() {
    UserData* ud = UserData::Instance();
    const int lives = ud->GetLives();
    if (TextMesh* t = livesText.get()) t->text = std::to_string(lives);
    TextMesh* timer = timerText.get();
    if (!timer) return;
    GameObject* container = gameObject()->FindChild("TimerContainer");
    if (lives >= static_cast<int>(GlobalVars::maxLives)) {
        if (container) container->SetActive(false);
        return;
    }
    if (container) container->SetActive(true);
    // Holds the countdown at 00:00 once the elapsed time passes the replenish time; FormatTime is
    // not written for negative values.
    int t = std::max(0, GlobalVars::liveReplenishTimeSeconds - ud->elapsedSeconds);
    timer->text = FormatTime(t);
}

/*
 * A button that shows a fixed sign in place of a lives count and passes presses to UIButton under
 * a condition. Start finds the labels by child path, and Update refreshes the sign after the base
 * button's own update.
 */
#include "effects/LivesContainerScript.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"

void LivesContainerScript::Start() {
    if (GameObject* g = gameObject()->FindChild("Circle/LivesText")) livesText = g->GetComponent<TextMesh>();
    if (GameObject* g = gameObject()->FindChild("TimerContainer/Timer")) timerText = g->GetComponent<TextMesh>();
    UpdateLives();
}

void LivesContainerScript::Update() {
    UIButton::Update();
    UpdateLives();
}

void LivesContainerScript::UpdateLives() {
    if (TextMesh* t = livesText.get()) t->text = "\xE2\x88\x9E";   // ∞
}

bool LivesContainerScript::BelowMaximum() {
    return UserData::Instance()->GetLives() < static_cast<int>(GlobalVars::maxLives);
}

void LivesContainerScript::OnPressed() {
    // Both touch handlers share this test, so a press and its down event are dropped together.
    if (BelowMaximum()) UIButton::OnPressed();
}

void LivesContainerScript::OnDown() {
    if (BelowMaximum()) UIButton::OnDown();
}

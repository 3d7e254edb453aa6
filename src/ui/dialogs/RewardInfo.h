#pragma once
#include "ui/windows/UIInteractiveWindow.h"

class TextMesh;
class UITextButton;

// What the shown chapter's star reward asks for and how far the player is; once reached,
// that the fairy dust was earned. chapter counts from 1 and is set by the opener (the map's
// shown chapter).
class RewardInfo : public UIInteractiveWindow {
public:
    Ref<UITextButton> continueButton;
    Ref<TextMesh> textRewardTitle, textRewardObjective, textRewardObjective2, textRewardProgress, count;
    Ref<GameObject> count_container;
    int chapter = 0;

    void Start() override;
};

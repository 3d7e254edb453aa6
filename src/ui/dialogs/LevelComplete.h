#pragma once
#include <string>
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/windows/UIInteractiveWindow.h"

class GameObject;
class SpriteRenderer;
class TextMesh;
class Transform;
class UITextButton;

// The won level: its title, score and stars, growing one after the other with a burst for
// each earned one; once, after the first store tutorial, a short fairy-dust tutorial comes
// before Continue. Which button closed it tells the map whether to open the next prompt.
class LevelComplete : public UIInteractiveWindow {
public:
    Ref<UITextButton> continueButton;
    Ref<UITextButton> facebookButton;
    std::string fullStar, emptyStar;
    int totalStars = 0;
    Ref<Transform> starContainer;
    Vector3 finalScale{1, 1, 1};
    Ref<Transform> starBurst;
    Ref<SpriteRenderer> powerupIcon;
    Ref<TextMesh> powerupRewarded;
    Ref<TextMesh> winMessage;
    Ref<GameObject> earnDust;
    Ref<TextMesh> earnDustText;
    Ref<UITextButton> oKButton;
    Ref<TextMesh> fairyDustText;
    Ref<GameObject> fairyDustBubbles;
    Ref<GameObject> fairyDustTutorial;
    Ref<GameObject> fairyDustTutorialParent;

    void Start() override;

    // How many of the level's three star thresholds the total score reaches: the position
    // of the last one reached, thresholds taken in order.
    int getNumberOfStars() const;
    static int NumberOfStars(int totalScore, const int* milestones, int count);

    void OnContinueButton();
    void OnCloseButton();
    void OnOkButton();

    Routine DisplayStars();
    Routine DisplayPowerupGained();
    Routine DisplayFairyDustTutorial();
    Routine HideyFairyDustTutorial();

private:
    bool FairyDustTutorialDue() const;
    void PlayBurst();
    void FadeOthers(float alpha, float time);
    GameObject* TutorialPart(int i) const;
};

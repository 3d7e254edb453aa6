/*
 * Keeps one copy of the prize list for both showing and granting. SetAnniversaryRewardsInfo stores
 * the list and fills the rows, and AwardRewards later pays from the same copy, so the list must be
 * set before the window starts to close or nothing is granted.
 */
#pragma once
#include <optional>
#include <vector>
#include "saga/AnniversarySagaScreen.h"
#include "ui/windows/UIInteractiveWindow.h"

class TextMesh;
class Transform;

// Every event level won: the prizes, granted once when the window starts closing (by its
// button or the back key).
class AnniversaryWin : public UIInteractiveWindow {
public:
    Ref<TextMesh> topMessage, topMessageBis, buttonMessage;
    Ref<Transform> items;
    std::vector<Ref<Transform>> itemsCountContainer;
    // The same row transforms as the children of items, in the same order.
    std::vector<Ref<Transform>> itemGroups;
    Ref<Transform> spritesContainer;
    std::vector<AnniversarySagaScreen::AnniversaryWinItem> anniversaryRewardInfo;
    Ref<AnniversarySagaScreen> anniversarySaga;
    Ref<SagaScreenBase> normalSaga;

    void Awake() override;
    void Start() override;
    void ScaleToScreen() override;
    void OnDefaultButtonPressed() override;
    // Goes through StartClosing like the button, so leaving by the back key also grants the
    // prizes.
    void OnBackButton() override;
    void StartClosing() override;
    using UIInteractiveWindow::StartClosing;

    void SetAnniversarySaga(AnniversarySagaScreen* screen) { anniversarySaga = screen; }
    void SetNormalSaga(SagaScreenBase* screen) { normalSaga = screen; }
    void SetAnniversaryRewardsInfo(const std::optional<std::vector<AnniversarySagaScreen::AnniversaryWinItem>>& list);
    void AwardRewards();
    bool Awarded() const { return awarded_; }

private:
    // Set before the prizes are granted and never reset.
    bool awarded_ = false;
};

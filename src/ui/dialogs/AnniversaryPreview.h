#pragma once
#include <optional>
#include <vector>
#include "saga/AnniversarySagaScreen.h"
#include "ui/windows/UIInteractiveWindow.h"

class TextMesh;
class Transform;

// The prize rows of the event windows: row i of `items` shows prize i with the picture of
// the same name from `spritesContainer` and its count under `itemsCountContainer[i]`.
namespace AnniversaryPrizes {
using Item = AnniversarySagaScreen::AnniversaryWinItem;
// Rows past the list are hidden; prizes past the rows are logged and left out.
void Fill(Transform* items, const std::vector<Ref<Transform>>& itemsCountContainer, Transform* spritesContainer,
          const std::vector<Item>& prizes);
}  // namespace AnniversaryPrizes

// The event preview: description, a live countdown and the prizes; once the event has
// started its button leads into the event map.
class AnniversaryPreview : public UIInteractiveWindow {
public:
    Ref<TextMesh> topMessage, topMessageBis, bottomMessage, bottomMessageBis, buttonMessage;
    Ref<TextMesh> timerMessage;
    Ref<Transform> items;
    std::vector<Ref<Transform>> itemsCountContainer;
    Ref<Transform> spritesContainer;
    bool anniversarySagaStarted = false;
    Ref<AnniversarySagaScreen> anniversarySaga;
    Ref<SagaScreenBase> normalSaga;
    std::vector<AnniversarySagaScreen::AnniversaryWinItem> anniversaryRewardInfo;

    void Awake() override;
    void Start() override;
    void Update() override;
    void ScaleToScreen() override;
    void OnDefaultButtonPressed() override;

    void SetAnniversarySaga(AnniversarySagaScreen* screen) { anniversarySaga = screen; }
    void SetNormalSaga(SagaScreenBase* screen) { normalSaga = screen; }
    void SetAnniversarySagaProgress(bool started);
    void SetAnniversaryRewardsInfo(const std::optional<std::vector<AnniversarySagaScreen::AnniversaryWinItem>>& list);
};

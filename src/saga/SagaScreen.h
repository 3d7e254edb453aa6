#pragma once
#include <string>
#include "saga/SagaScreenBase.h"

class AnniversarySagaScreen;
class TextMesh;
class SagaMenu;
class StoreMenu;
class TutorialMask;
class DustTutorialWindow;

// The map screen of the scene "saga": the normal saga (chapters 0 to 10) and the second saga
// (chapters 11 on) on one map. The stage follows the chapter shown: above 10 is Ball.
class SagaScreen : public SagaScreenBase {
public:
    static inline const std::string LAST_UNLOCKED_CHAPTER = "LastChapterUnlocked";
    static inline const std::string LAST_LEVEL = "LastLevelPlayed";
    static inline const std::string FREE_POWERUPS_GIVEN = "FreePowerupsGiven";
    static inline const std::string FREE_ALOT_DUST_GIVEN = "FreeLotsOfDustGiven";
    static inline const std::string FREE_THIRD_PANEL_GIVEN = "FreeThirdPanelGiven";
    static inline const std::string FREE_FOURTH_PANEL_GIVEN = "FreeFourthPanelGiven";

    // How long the tutorial waits for the box's bounce (its own animation) before it goes on
    // by itself; it waits for the player's press on the fairy-dust button without a limit.
    static constexpr float kDustBoxTimeout = 5;

    Ref<TextMesh> tutorial_text;
    // The anniversary screen beside this one in the scene, when there is one.
    Ref<AnniversarySagaScreen> anniversarySagaScreen;

    SagaScreen() = default;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ScaleToScreen(int w, int h) override;
    void SetEnableSaga(bool enabled) override;
    void EndSagaTransition(bool enableSaga) override;
    void SagaScreenPostStart() override;
    void StartLevel(int levelNum) override;
    void OnNextChapter() override;
    void OnPrevChapter() override;
    void OnChapter(int chapter) override;
    void OnUnlockNext() override;
    void SwitchSaga() override;
    void SwitchEndlessSaga() override;
    // The return after a won level: the gift chain, then the new level's prompt.
    void OnNextLevelTransition() override;

    // The event's level chooser and its notice.
    void ShowAnniversary();
    void ShowAnniversaryPopup();
    void HideSagaMenu();
    void ShowTimedMessage(const std::string& text);
    void ShowClocksToMovesWindow();
    bool ShowPromoShopWindow() { return false; }
    bool ChapterOpeningRuns() const;

    // The fairy-dust tutorial: points at the fairy-dust button, opens the store in its
    // tutorial mode, grants the tutorial's dust once and marks the store tutorial done.
    Routine StartDustTutorial();
    bool DustTutorialRuns() const { return IsRoutineRunning("DustTutorial"); }
    StoreMenu* DustTutorialStore() const;
    DustTutorialWindow* DustTutorialWindowShown() const;

    // The one-time gift panels: each step runs the one before it first.
    Routine AwardFirstFreeStuff();
    Routine AwardSecondFreeStuf();
    Routine AwardThirdFreeStuf();
    Routine AwardFourthFreeStuf(int level);

private:
    // The fairy-dust tutorial is due from level 8 until the store tutorial is done.
    bool DustTutorialDue(int L) const;
    // One panel step: opens the panel while its key is 0 and waits until its action ran.
    Routine GiftStep(int step);
    void StageFromChapter();
    void ShowSagaMenu();
    void PopupChoice(int L);
    void StartChapterAnimation();
    // The chapter buttons follow the chapter a wipe ended on.
    void RefreshChapterBar(SagaMenu* bar) override;

    // The end of the fairy-dust tutorial, however it ends (its last step, the store closed
    // early, or no store to show).
    void EndDustTutorial();
    // The store of the tutorial closed.
    void OnDustTutorialStoreClosed();
    TutorialMask* MapTutorialMask() const;

    Ref<StoreMenu> dustStore_;
    Ref<DustTutorialWindow> dustWindow_;
    int tapTests_ = 0;
    float endlessGuard_ = -1;
    int oldTutorialW_ = -1, oldTutorialH_ = -1;
};

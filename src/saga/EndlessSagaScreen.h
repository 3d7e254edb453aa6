#pragma once
#include <string>
#include "saga/SagaScreenBase.h"

class AnniversarySagaScreen;
class EndlessSagaMap;
class SagaMenu;

// The map screen of the scene "EndlessSaga": one long map laid from data, no chapters; a won
// level leads straight to the next level's prompt.
class EndlessSagaScreen : public SagaScreenBase {
public:
    static inline const std::string LAST_CHAPTER = "LastChapterPlayed";
    static inline const std::string ENDLESS_LAST_LEVEL = "EndlessLastLevelPlayed";
    static constexpr float kSwitchGuard = 200;

    // The anniversary screen beside this one in the scene, when there is one.
    Ref<AnniversarySagaScreen> anniversarySagaScreen;
    bool mustShowPumpkinExplosion = false;
    int previousFirstHiddenLevel = 0;
    Ref<Transform> _levelsRoot;
    Ref<Transform> _backgroundRoot;
    float t = -1;

    EndlessSagaScreen() = default;

    void Start() override;
    void SetEnableSaga(bool enabled) override;
    void StartLevel(int levelNum) override;
    void OnNextChapter() override;
    void OnPrevChapter() override;
    void OnChapter(int chapter) override;
    void OnNextLevelTransition() override;
    void OnUnlockNext() override;
    void SwitchSaga() override;
    void SwitchEndlessSaga() override;
    void SagaScreenPostStart() override;
    void EndSagaTransition(bool enableSaga) override;

    void ShowSagaMenu();
    // As on the normal map: nothing while the dynamic sale is off.
    void ShowDynamicSale();
    SagaMenu* Menu() const;
    // Markers made by the last build.
    int BuiltMarkers() const { return builtMarkers_; }

    // The normal map's sequences, run on this screen's own level list and fields.
    // The jump wipe to a chapter (reached through SwitchSaga; this map has no chapters, so
    // it is refused here and the map stays usable) and the previous/next wipe.
    void ChapterTransition(int chapter, float delay, bool noWaits, bool show_ball);
    void ChapterTransition(bool prev);
    // Starts the hidden-level check unless one is already running on this screen.
    void CheckHiddenLevels();
    bool IsCheckingHiddenLevels() const { return IsRoutineRunning("CheckHiddenLevels"); }
    void ShowRewardWindow();
    void HideTSYArrow();
    void UpdateMapAvatars();

private:
    // The 200 s guard shared by the two switches; true when this call may go on.
    bool SwitchAllowed() const;
    void NoteSwitch();
    AnniversarySagaScreen* Anniversary();
    void AfterRewardPopup();
    void StartChapterWipe(int chapter, bool prev, bool jump, float delay, bool noWaits, bool show_ball);
    Routine ChapterWipe(int chapter, bool prev, bool jump, float delay, bool noWaits, bool show_ball);
    void EndChapterChange();
    // After the second saga opened: the notice, then the prompt of its first level.
    Routine BallCongrats();
    // The slipper burst of the switch into the second saga (the map is held meanwhile).
    Routine ShoeGlowBurst();
    void SetShoeAnimationFlags(bool on);
    Routine _CheckHiddenLevels();
    Routine UnhideLevels();
    int builtMarkers_ = 0;
};

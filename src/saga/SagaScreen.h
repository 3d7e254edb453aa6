#pragma once
#include "saga/SagaScreenBase.h"

class TextMesh;

// The map screen of the scene "saga": the normal saga (chapters 0 to 10) and the second saga
// (chapters 11 on) on one map. The stage follows the chapter shown: above 10 is Ball.
class SagaScreen : public SagaScreenBase {
public:
    static inline const std::string LAST_CHAPTER = "LastChapterPlayed";
    static inline const std::string LAST_UNLOCKED_CHAPTER = "LastChapterUnlocked";
    static inline const std::string LAST_LEVEL = "LastLevelPlayed";

    Ref<TextMesh> tutorial_text;
    bool mustShowPumpkinExplosion = false;
    int previousFirstHiddenLevel = 0;

    SagaScreen() = default;

    void Start() override;
    void OnDestroy() override;

    void SetEnableSaga(bool enabled) override;
    void EndSagaTransition(bool enableSaga) override;
    void SagaScreenPostStart() override;
    void StartLevel(int levelNum) override;

    // Starts the hidden-level check unless one is already running on this screen.
    void CheckHiddenLevels();
    bool IsCheckingHiddenLevels() const { return IsRoutineRunning("CheckHiddenLevels"); }

private:
    Routine _CheckHiddenLevels();
    void StageFromChapter();
};

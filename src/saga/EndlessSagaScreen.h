#pragma once
#include <string>
#include "saga/SagaScreenBase.h"

class EndlessSagaMap;
class SagaMenu;

// The map screen of the scene "EndlessSaga": one long map laid from data, no chapters; a won
// level leads straight to the next level's prompt.
class EndlessSagaScreen : public SagaScreenBase {
public:
    static inline const std::string LAST_CHAPTER = "LastChapterPlayed";
    static inline const std::string ENDLESS_LAST_LEVEL = "EndlessLastLevelPlayed";
    static constexpr float kSwitchGuard = 200;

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
    void ShowDynamicSale() {}
    SagaMenu* Menu() const;
    // Markers made by the last build.
    int BuiltMarkers() const { return builtMarkers_; }

private:
    // The 200 s guard shared by the two switches; true when this call may go on.
    bool SwitchAllowed() const;
    int builtMarkers_ = 0;
};

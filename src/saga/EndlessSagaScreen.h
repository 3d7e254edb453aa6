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
    static inline const std::string ENDLESS_LAST_LEVEL = "EndlessLastLevelPlayed";
    static constexpr float kSwitchGuard = 200;

    // The anniversary screen beside this one in the scene, when there is one.
    Ref<AnniversarySagaScreen> anniversarySagaScreen;
    Ref<Transform> _levelsRoot;
    Ref<Transform> _backgroundRoot;
    // Game time of the last accepted saga or endless switch (the base's t guards the
    // anniversary switch); -1 before the first.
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
    // Markers made by the last build.
    int BuiltMarkers() const { return builtMarkers_; }

private:
    // The 200 s guard shared by the two switches; true when this call may go on.
    bool SwitchAllowed() const;
    void NoteSwitch();
    AnniversarySagaScreen* Anniversary();
    SagaScreenBase* BurstPartner() override;
    int builtMarkers_ = 0;
};

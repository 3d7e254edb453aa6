#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "engine/Clock.h"
#include "saga/SagaScreenBase.h"

class SagaMenu;

// The anniversary event: a time-limited saga of five levels on a small map of its own,
// standing beside the main screen of a map scene. Its moments and prizes come from the
// configuration values "Anniversary" and "AnniversaryWinInfo"; while the event is announced
// or runs, the bar's anniversary button counts down and opens the event preview.
class AnniversarySagaScreen : public SagaScreenBase {
public:
    static inline const std::string LAST_LEVEL = "LastLevelPlayedAnniversary";
    static inline const std::string EVENT_EXPIRED_CHECK = "EventExpiredCheck";
    static inline const std::string LAST_NORMAL_SAGA = "LastNormalSaga";
    static constexpr const char* kLogicObject = "AnniversarySagaScreenLogic";

    struct AnniversaryWinItem {
        std::string name;
        int count = 0;
        bool operator==(const AnniversaryWinItem&) const = default;
    };

    // What the two configuration values say; all moments 0 means no event.
    struct Info {
        int64_t previewTime = 0, startTime = 0, endTime = 0;
        std::optional<std::vector<AnniversaryWinItem>> prizes;
    };
    // Reads the two values; dates are "yyyy-MM-dd HH:mm:ss" local time. Anything unreadable
    // in "Anniversary" means no event; an unusable prize is skipped. Every fault is logged.
    static Info ParseInfo(const std::string& anniversary, const std::string& winInfo);
    // Whole hours (at least two digits), minutes and seconds: "123:00:00", "03:05:09".
    static std::string FormatCountdown(TimeSpan remaining);

    int64_t previewTime = 0;
    int64_t startTime = 0;
    int64_t endTime = 0;
    std::optional<std::vector<AnniversaryWinItem>> anniversaryWinList;

    AnniversarySagaScreen() = default;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void SetEnableSaga(bool enabled) override;
    void StartLevel(int levelNum) override;
    void OnNextLevelTransition() override;
    void SagaScreenPostStart() override;
    void EndSagaTransition(bool enableSaga) override;
    bool IsAnniversaryScreen() const override { return true; }

    void SetupAnniversaryButton(SagaMenu* bar);
    void SetAnniversaryButtonAction(std::function<void()> action, bool add);
    TimeSpan GetTime() const;
    void ShowAnniversaryPreview();
    void LoadAnniversaryInfo();
    void UpdateTimer();
    void ShowWinWindow(float time);

    // The scene's main screen: the normal one, else the endless one.
    static SagaScreenBase* MainScreen();
    static AnniversarySagaScreen* InScene();
    SagaMenu* Menu() const;

private:
    Routine WinWindowAfter(float time);
    void AfterWinWindow();
};

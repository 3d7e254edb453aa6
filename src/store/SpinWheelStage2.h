#pragma once
#include <string>
#include <vector>
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/windows/UIInteractiveWindow.h"

class BranchGrow2;
class FillBar;
class FillPie;
class PopulatePowerups;
class TextMesh;
class UITextButton;
class WheelSpin;
class WinMessage;

// The daily wheel: a window with a wheel of prize slices that the player flings once per
// streak day. A streak has 12 days, each due a whole number of days after the streak's first
// spin; a missed day starts it over, and so does the 12th day's win. Mode 2 is the extra-moves wheel over a lost level.
class SpinWheelStage2 : public UIInteractiveWindow {
public:
    enum WheelMode { WheelModeDefault = 0, WheelModeFreeSpinAfterVideo = 1, WheelModeFreeSpinForFreeMoves = 2 };
    static inline WheelMode wheelMode = WheelModeDefault;
    static inline bool wasLocked = true;
    static inline float autoshowTimer = 0;

    static bool IsLocked();
    static bool CanBeDisplayedWithAutoShow();
    static void SetWheelMode(WheelMode mode) { wheelMode = mode; }

    // Template parts.
    Ref<GameObject> timeMessage, topMessage;
    Ref<TextMesh> topTitle1, topContent1, topTitle2, topContent2;
    Ref<GameObject> playVideoButton;
    Ref<UITextButton> unlockWheelWithDustButton;
    Ref<WheelSpin> wheelSpin;
    Ref<WinMessage> winMessage;
    Ref<FillBar> daysCounter;
    Ref<GameObject> barNumbers, barNumbersCheckMarks, currentDayEffect, backgroundGlow, backgroundGlow2;
    Ref<GameObject> tutorialObject, middleDotNormal, middleDotVideo, finalPrizeExplosion, changeEffect;
    Ref<GameObject> fairyDustBags, trailEffect;
    Ref<TextMesh> fairyDustMeterDaysText;
    int showAdsAfterLevel = 0;
    std::vector<Ref<BranchGrow2>> day12Branches;

    // State.
    int _isLocked = -1;
    bool _isLocking = false;
    bool needsPopulatePowerups = true;
    int populatePowerupsDay = -1;
    float maxRotationSpeed = -1;
    bool firstTimeEver = false, wasFirstTimeEver = false, isFirstDay = false, mustIncrementDays = false, isLastDay = false;
    bool _startedClosing = false;
    bool dustCounterForward_ = false;   // the win brought the map's dust counter in front
    float tutorialTimer = 0;
    bool tutorialShown = false;
    Ref<GameObject> dustButton;
    int _fairyDustWon = 0;
    int _extraMovesWon = 0;
    bool _wasADailySpin = false;
    bool prizePositionsStored = false;
    Vector3 prizeCountPos, prizeIconPos;
    // The slices' border glow: the speed and laps of the glows before a run tuned them.
    float borderFormerSpeed = 0;
    int borderFormerLaps = 0;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void ScaleToScreen() override;
    void OnBackButton() override;
    void StartClosing() override;
    using UIInteractiveWindow::StartClosing;
    void OnDefaultButtonPressed() override;
    void SetHollyDayFluff() override;

    void SetupWheel();
    void SetLocked(bool locked, float delay, bool force = false);
    void WinSituation();
    void AnimAddDustEvent(Vector3 position);
    // The 12th day's dust bags: shaken, burst and faded out.
    void FairyDustExplosion();
    // The glow running round every slice's border: starts after `delay`, fades after `duration`.
    void UnlockWheelEffect(float delay, float duration);
    void StopUnlockWheelEffect();
    // The dust trail flown from start to end along a bend, then held and settled on end.
    void MoveDustEffect(Vector3 start, Vector3 end);
    // Opens the fairy-dust notice 1.2 s later (while this window lives).
    void ShowDelayedWinWindow();
    void SetButtonText(const std::string& s);
    void UpdateTimer();
    bool CanShowTimeMessage() const;
    void ShowUnlockWheelWithDustButton(float delay);
    // The video road: no video service here, so it tells the player so and goes back.
    void PlayVideo();
    void OnVideoFinished(bool shown);
    // The extra-moves wheel's look of the video button (its two texts).
    void StylizeVideoButton();
    void UnlockWheelByDust();
    int getLevelForActivateAds();
    void ClosingOperations();
    PopulatePowerups* Populate() const;

    // Prize grants, one per kind; the wheel pays through the player data and the power-up
    // inventory directly. Fairy dust is owed at the win and lands with the burst.
    static void GrantLives(int count);
    static void GrantPowerup(int type, int count);
    // Extra moves to the running level, which then goes on; false without a level.
    static bool GrantExtraMovesAndContinue(int moves);

private:
    void UpdateNumbersAndCheckmarks();
    void SetupDay12Stuff();
    // The win's grant and streak day (under one save); the winning slice, or none.
    FillPie* PayTheWin();
    void CountStreakDay();
    // Streak days as the day bar shows them: today's counts once the celebration shows it.
    int ShownDays() const;
    bool dayCountedUnshown_ = false;
    void SetTopTitleVariant(int v);
    int titleVariant_ = 1;   // the title pair in use: 1 the daily streak, 2 the free spin
    bool fadeInSettling_ = false;   // the window's fade-in ran last frame
    void OnWheelStartsSpinning();
    void ShowTutorial(bool show);
    void GetDustButton();
    void FlyDustToCounter();
    // The looks of the current mode: the extra-moves wheel hides the streak's parts and shows
    // its own branch and blur.
    void SetupLooks();
    // Lands a fairy-dust prize not yet landed (once).
    void PayWonDust();
    // A copy of `changeEffect` flashing at the position for 2 s.
    void SpawnSmallFlash(Vector3 position);
    Routine _DoWinEffect(Ref<FillPie> pie);
    Routine SwitchBarButtonAfter(bool locked, float delay);
    Routine ClearLockingAfter(float delay);
    Routine DelayedUnlock();
    Routine DelayedReactivation(float delay);
    Routine DelayedVideoFinished(bool shown);
    Routine _FairyDustExplosion();
    Routine _UnlockWheelEffect(float delay, float duration);
    Routine _MoveDustEffect(Vector3 start, Vector3 end);
    Routine _ShowDelayedWinWindow();
    void UpdateDayMarker();
    std::vector<Ref<FillPie>> Slices() const;
    void ShowBorder(GameObject* border);
    Vector3 dayMarkerTarget_;
    bool dayMarkerPlaced_ = false;
    void ShowPart(GameObject* o, bool on, float delay);
    void SaturationAll(float value, float time);
    static class SagaMenu* Bar();
    std::string MessagePanelText(const char* path) const;
    int u() const;
};

#pragma once
#include <string>
#include <vector>
#include "app/input/UIInputEvent.h"
#include "app/input/UIInputManager.h"
#include "app/startup/LevelManager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

class EndlessSagaMap;
class LevelIcon;
class Levels;
class SagaMap;
class SagaMenu;
class Transform;
class UIButton;
class UIWindowBase;

// The controller shared by the map screens: its life, the per-frame step (lives, pan and
// zoom, the level tap road, the wheel's auto-show, the companion tutorial), the handlers of
// the button bar, the reaction to buying the second saga, and the map's sequences (chapter
// wipes, the second-saga switch with its slipper burst, the hidden-level reveal, the reward
// window). `isLoading` makes the screen modal: whoever opens a window sets it and the
// window's close clears it.
class SagaScreenBase : public Behaviour {
public:
    static inline const std::string LAST_SAGA_TYPE = "LastSagaType";
    static inline const std::string SAGA_BEFORE_ENDLESS = "SagaBeforeEndless";
    static inline const std::string LAST_CHAPTER = "LastChapterPlayed";
    static inline const std::string LAST_NORMAL_SAGA = "LastNormalSaga";

    Ref<Levels> levels;
    Ref<SagaMap> sagaMap;
    Ref<EndlessSagaMap> endlessSagaMap;   // the endless screen's map in place of sagaMap
    bool isLoading = false;
    Ref<UIButton> buttonDust;
    Ref<UIWindowBase> menu;
    Ref<LevelIcon> currentIcon;
    bool should_show_anim = false;
    int oldScreenWidth = -1, oldScreenHeight = -1;
    bool autoShowSpinWheel = true;
    bool showWheel = false;
    bool isDoingShoeAnimation = false;
    bool allowDailySpin = false;
    bool dust_tutorial = false;
    int dust_tutorial_phase = 0;
    bool tsy_tutorial = false;
    bool tap = true;
    bool sagaEnabled = true;
    bool endlessSagaEnabled = true;
    LevelManager::LevelTypes levelType = LevelManager::LevelTypes::Normal;
    float t = -1;
    // The hidden-level check found levels to reveal; the first hidden level before it.
    bool mustShowPumpkinExplosion = false;
    int previousFirstHiddenLevel = 0;

    SagaScreenBase() = default;
    SagaScreenBase(const SagaScreenBase&) = delete;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    virtual void ScaleToScreen(int w, int h);
    virtual void SetEnableSaga(bool enabled);
    virtual void StartLevel(int levelNum);
    virtual void OnNextChapter() {}
    virtual void OnPrevChapter() {}
    virtual void OnNextLevelTransition() {}
    virtual void OnUnlockNext() {}
    virtual void OnChapter(int chapter) {}
    virtual void SwitchSaga() {}
    virtual void SwitchEndlessSaga() {}
    virtual void SagaScreenPostStart();
    virtual void EndSagaTransition(bool enableSaga);
    // The anniversary screen answers true (its map always opens on chapter 0).
    virtual bool IsAnniversaryScreen() const { return false; }

    // Button handlers of the bar.
    void ShowOptionsMenu();
    void ShowLivesShopWindow();
    void ShowRewardsInfo();
    void ShowDailySpinWindow();
    void ShowDailySpinWindow2();
    void ShowFairyDustWindow();
    void ShowPromoShopWindowButton();
    // Nothing while the dynamic sale is off (or an unlock or the burst runs).
    void ShowDynamicSale();
    void SwitchAnniversarySaga();

    // The wipe that hands the display from currentSaga (the screen giving it up) to nextSaga,
    // the other screen of the scene. Without a button bar (the scene is starting) the
    // hand-over is immediate; while another wipe runs it is refused.
    void SagaTransition(SagaScreenBase* currentSaga, SagaScreenBase* nextSaga, float delay, bool noWaits, bool show_ball);

    void CenterOnLastLevel();
    void KeepNodesClearOfTopRow();
    void SetChapterButtons();
    static void RescalechapterButtons(int chapter);
    // The scaling rule of the chapter buttons, on a given list of buttons.
    static void RescaleChapterButtonList(const std::vector<Transform*>& buttons, int chapter, bool normalStage);
    void ShowTSYArrow();
    void HideTSYArrow();
    void ShowTSYTutorial();
    bool ShouldDisplayTSY() const;
    bool IsShowingDailySpin() const;
    bool IsSagaEnabled() const { return sagaEnabled; }
    bool DustTutorialActive() const { return dust_tutorial; }
    bool isDownloadInProgress(const std::vector<std::string>&) const { return false; }
    void ManageChapterButtons() {}
    void BuyBallLevels();
    void BuyEndlessLevels();
    void OnProductsAddedToGame(const std::string& product);
    void OnScreenSizeChanged(int w, int h);
    void OnScreenSizeChangedSecondary(int w, int h);
    SagaMenu* Menu() const;

    // The map's sequences, shared by the normal and the endless screen.
    // The jump wipe to a chapter, and the wipe to the previous or next one. Refused when the
    // level holder has no such chapter or another wipe runs: the map then stays usable.
    void ChapterTransition(int chapter, float delay, bool noWaits, bool show_ball);
    void ChapterTransition(bool prev);
    // Starts the hidden-level check unless one is already running on this screen.
    void CheckHiddenLevels();
    bool IsCheckingHiddenLevels() const { return IsRoutineRunning("CheckHiddenLevels"); }
    // The chapter-reward window; its close runs the postponed unlock animation.
    void ShowRewardWindow();
    void UpdateMapAvatars();

    // The level tap road of one frame.
    void handleLevelTap();

    // The component T of the first non-interface object under the event, or none; a found
    // one consumes the event.
    template <class T>
    T* GetTappedObject(UIInputEvent* e) {
        if (!e) return nullptr;
        Camera* cam = Camera::main();
        if (!cam) return nullptr;
        if (UIInputManager::MustIgnoreEvent(e)) return nullptr;
        Vector3 w = cam->ScreenToWorldPoint(e->position);
        const int ui = LayerMask::NameToLayer("UI");
        for (Collider2D* hit : Physics2D::OverlapPointAll({w.x, w.y})) {
            GameObject* go = hit->gameObject();
            if (!go || go->layer == ui) continue;
            T* found = go->GetComponent<T>();
            if (found) UIInputManager::ConsumeEvent(e);
            return found;
        }
        return nullptr;
    }

    // The wheel opens by itself from this level on (configuration "ActivateWheelLevel").
    static int LevelForActivateWheel();

protected:
    bool AnyBlockingFlag() const;
    // Opens a window by class when the game has it; its close clears the lock. True when
    // a window opened (the lock is then set).
    // The window opened, or none.
    UIWindowBase* OpenModal(const std::string& className);
    void OpenLevelPrompt(int levelNum, LevelManager::LevelTypes type);
    void OfferContent(const std::string& product);
    Routine PostStartAfterDelay();
    Routine SwitchAfterPurchase();
    Routine OpenDailySpinFromButton();
    Routine SagaWipe(Ref<SagaScreenBase> next, bool noWaits, bool show_ball);
    Routine SagaBallCongrats(Ref<SagaScreenBase> next);

    // The presses of the bar's buttons that every main map binds (the fairy-dust button also
    // becomes buttonDust).
    void BindBarButtons(SagaMenu* bar);
    // The level list's unlock animation ends in this screen's OnNextLevelTransition.
    void ListenForNextLevel();
    // The testers' unlock-next window; its action rebuilds the level list, checks the hidden
    // levels and unlocks the next level (and, when asked, refreshes the chapter buttons).
    void OpenUnlockNextWindow(bool chapterButtons);
    // What the reward and clocks windows do when they close.
    void AfterRewardPopup();
    // The stage flip between the normal and the second saga with its jump wipe (and, into
    // the second saga, the slipper burst first).
    void SwitchBetweenSagas();
    // The second-saga switch while the event map is shown or the burst holds both screens:
    // both screens take it, each under its own guard.
    void SwitchBothToAnniversary();
    // The screen the slipper burst holds along with this one: the scene's event screen.
    virtual SagaScreenBase* BurstPartner();
    // What the end of a chapter wipe refreshes on the bar besides the base's refresh.
    virtual void RefreshChapterBar(SagaMenu* bar) {}

private:
    Routine ChapterWipe(int chapter, bool prev, bool jump, float delay, bool noWaits, bool show_ball);
    void StartChapterWipe(int chapter, bool prev, bool jump, float delay, bool noWaits, bool show_ball);
    void EndChapterChange();
    // After the second saga opened: the notice, then the prompt of its first level.
    Routine BallCongrats();
    // The slipper burst of the switch into the second saga (the map is held meanwhile).
    Routine ShoeGlowBurst();
    // The burst's hold on this screen and on its partner.
    void SetShoeAnimationFlags(bool on);
    Routine _CheckHiddenLevels();
    // Shows the icons held back until now, one after the other.
    Routine UnhideLevels();

    int sizeListenerId_ = 0, sizeListenerSecondaryId_ = 0;
    int productsAddedId_ = 0;
};

/*
 * Runs the normal map from its start to leaving for a level or another saga. Start picks between
 * this map and the event map; the post-start step then fills the level list, opens the button bar,
 * starts the chapter opening and, through the loading overlay's callback, lets PopupChoice pick
 * one follow-up. The steps share the stage in the user data, the unlock flags in GlobalVars and
 * the stored last chapter, level and saga, so their order matters. Callbacks that may run later
 * hold a Ref to the screen and test it before use.
 */
#include "saga/SagaScreen.h"
#include "app/player/UserData.h"
#include "app/overlay/CloudSpawn.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/MainController.h"
#include "app/text/Locale.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/render/TextMesh.h"
#include "play/PowerupManager.h"
#include "saga/AnniversarySagaScreen.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/SagaChapterAnimation.h"
#include "saga/SagaMap.h"
#include "saga/SagaMenu.h"
#include "store/InAppPurchase.h"
#include "store/PromoManager.h"
#include "store/PurchaseConsumer.h"
#include "store/RewardManager.h"
#include "ui/UIManager.h"
#include "ui/buttons/UIButton.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/ClocksToMOves.h"
#include "ui/windows/UIWindowBase.h"

namespace {
constexpr float kEndlessSwitchGuard = 200;
using Stage = UserData::LevelStage;
}  // namespace

void SagaScreen::Start() {
    UserData* ud = UserData::Instance();
    // The companion comes free from level 9 on, granted like a purchase.
    if (!ud->tsy_available && ud->lastLevelUnlocked() >= 9)
        if (InAppPurchase* iap = InAppPurchase::Instance()) iap->AddProductSilent(InAppPurchase::Product::TSY, "");
    // The setting can only turn the flag off; a missing or different value leaves it as it was.
    if (MainController::GetConfigValue("AutoShowSpinWheel") == "no") autoShowSpinWheel = false;
    levelType = LevelManager::LevelTypes::Normal;
    const std::string last = PlayerPrefs::GetString(LAST_SAGA_TYPE, "");
    // No stored name, this map's name and the endless map's name all lead here. Any other stored
    // name asks for the event map.
    SetEnableSaga(last.empty() || last == "SagaScreen" || last == "EndlessSagaScreen");
    SagaScreenBase::Start();
}

void SagaScreen::Update() {
    // A chapter opening owns the map (its pan moves and zooms it): no taps, no popups, so a
    // prompt opened meanwhile cannot meet the one the opening ends with.
    if (ChapterOpeningRuns()) {
        // Lives are still updated during an opening; the rest of the frame's work is skipped.
        UserData::Instance()->UpdateLives();
        return;
    }
    SagaScreenBase::Update();
    UpdateMapAvatars();
}

// The routine is looked up by name, so the text must match the name it is started under. A missing
// level set, list or animation component counts as not running.
bool SagaScreen::ChapterOpeningRuns() const {
    Levels* l = levels.get();
    LevelList* list = l ? l->GetLevelList() : nullptr;
    SagaChapterAnimation* anim = list ? list->GetComponent<SagaChapterAnimation>() : nullptr;
    return anim && anim->IsRoutineRunning("StartChapterAnim");
}

void SagaScreen::OnDestroy() {
    SagaScreenBase::OnDestroy();
    // The zoom goes into a global because that outlives the screen. The map may already be gone,
    // hence the test.
    if (SagaMap* map = sagaMap.get()) GlobalVars::mapZoom = map->zoomLevel;
}

void SagaScreen::ScaleToScreen(int w, int h) {
    SagaScreenBase::ScaleToScreen(w, h);
    if (w == oldTutorialW_ && h == oldTutorialH_) return;
    if (TextMesh* text = tutorial_text.get()) {
        // Portrait takes 0.6, while landscape and square take 0.8: 1080 by 1920 gives 0.6.
        const float s = w < h ? 0.6f : 0.8f;
        text->transform()->localScale = {s, s, 1};
    }
    oldTutorialW_ = w;
    oldTutorialH_ = h;
}

// Chapter indices count from 0, so 10 is still Normal and 11 is the first Ball chapter. Without
// levels the stage is Normal.
void SagaScreen::StageFromChapter() {
    Levels* l = levels.get();
    UserData::Instance()->LEVELS_STAGE = l && l->ActiveChapterNo > 10 ? Stage::Ball : Stage::Normal;
}

// Enabling only sets the stage from the chapter. Disabling starts the wipe to the event screen,
// and does nothing if the scene has none or the stage is EndlessSaga.
void SagaScreen::SetEnableSaga(bool enabled) {
    // The map itself is shown or hidden at the end of the wipe (EndSagaTransition).
    if (enabled) {
        StageFromChapter();
        return;
    }
    if (!anniversarySagaScreen) anniversarySagaScreen = AnniversarySagaScreen::InScene();
    AnniversarySagaScreen* other = anniversarySagaScreen.get();
    if (other && UserData::Instance()->LEVELS_STAGE != Stage::EndlessSaga) SagaTransition(this, other, 0, false, false);
}

void SagaScreen::EndSagaTransition(bool enableSaga) {
    SagaScreenBase::EndSagaTransition(enableSaga);
    // The base version is named on purpose: the override in this class would, for false, start
    // another wipe instead of hiding the map.
    SagaScreenBase::SetEnableSaga(enableSaga);
}

void SagaScreen::SagaScreenPostStart() {
    SagaScreenBase::SagaScreenPostStart();
    UserData* ud = UserData::Instance();
    // The stage is changed during this set-up and put back on the method's last line. An early
    // return in between would leave the temporary stage in the user data.
    const Stage noted = ud->LEVELS_STAGE;
    ud->LEVELS_STAGE = Stage::Normal;
    GlobalVars::context = "map1_store";

    if (ud->lastLevelUnlocked() == 0) {
        // A new player starts on level 1 with the first chapter's opening.
        ud->lastLevelUnlocked(1);
        ud->Save(false);
        GlobalVars::unlockNextLevelAnim = true;
        // Chapters are stored from 0 but levels from 1, so the first chapter and first level are 0
        // and 1.
        PlayerPrefs::SetInt(LAST_CHAPTER, 0);
        PlayerPrefs::SetInt(LAST_LEVEL, 1);
    }
    GlobalVars::newUnlockedLevel = false;
    Levels* l = levels.get();
    if (l) l->SelectActiveChapter(-1);
    // Cleared before the copy on the next line, so a forced ball animation also leaves
    // should_show_anim false.
    if (GlobalVars::force_ball_anim) GlobalVars::unlockNextLevelAnim = false;
    should_show_anim = GlobalVars::unlockNextLevelAnim;
    const int L = ud->lastLevelUnlocked();

    // A popup that ends in the unlock animation postpones it.
    PowerupManager* pm = PowerupManager::Instance();
    // Postponing moves the request from one flag to the other. At level 8 with the dust tutorial
    // not yet seen, a pending unlock turns unlockNextLevelAnim false and newUnlockedLevel true,
    // while should_show_anim stays true. With no unlock pending, newUnlockedLevel stays false.
    if ((pm && pm->HasClocks()) || DustTutorialDue(L)) {
        GlobalVars::unlockNextLevelAnim = false;
        GlobalVars::newUnlockedLevel = should_show_anim;
    }

    StageFromChapter();
    LevelList* list = l ? l->GetLevelList() : nullptr;
    if (list) {
        list->PopulateLevelList(sagaEnabled);
        list->UpdateLevelListVisuals();
        CenterOnLastLevel();
        // Runs after the list is filled and centred, and only when this map is the enabled one.
        if (sagaEnabled) list->UnlockLevel();
    }
    CheckHiddenLevels();
    ShowSagaMenu();
    SagaMenu* bar = Menu();
    // The dust button is hidden up to level 7. From level 8 it stays, which is also where the dust
    // tutorial becomes due.
    if (L <= 7 && bar && bar->buttonFairyDust) bar->buttonFairyDust->gameObject()->SetActive(false);
    if (sagaEnabled) StartChapterAnimation();
    SetChapterButtons();
    PurchaseConsumer::Instance()->LoadProducts();
    if (PromoManager* promos = PromoManager::Instance()) promos->RefreshPromos();
    if (bar) bar->RefreshChapterStrip();

    Ref<SagaScreen> self(this);
    // L is copied, so the popup choice works with the level read during this set-up even if the
    // callback comes later.
    MainController::RemoveLoadingOverlay([self, L] { if (self) self->PopupChoice(L); }, 0);

    // Needs an unlock animation that was not postponed or cleared above, and a newest level that
    // is also the first hidden one.
    if (GlobalVars::unlockNextLevelAnim && ud->lastLevelUnlocked() == ud->firstHiddenLevel && ud->lastLevelUnlocked() >= 1)
        if (UIManager* ui = UIManager::Instance()) ui->ShowComingSoonLevelsWindow(2.5f, nullptr, nullptr);
    // Must come before the noted stage is restored, or that one would be stored instead of the
    // stage chosen for this map.
    if (sagaEnabled) PlayerPrefs::SetInt(LAST_NORMAL_SAGA, static_cast<int>(ud->LEVELS_STAGE));
    ud->LEVELS_STAGE = noted;
}

// Asked both when postponing the unlock animation and when choosing the popup. Both have to use
// the same condition, or an animation could be held back for a tutorial that does not open.
bool SagaScreen::DustTutorialDue(int L) const {
    return L >= 8 && !UserData::Instance()->store_tutorial1;
}

// The bar may be null; the chapter buttons and their sizes are refreshed all the same.
void SagaScreen::RefreshChapterBar(SagaMenu* bar) {
    SetChapterButtons();
    if (bar) {
        bar->RefreshChapterStrip();
        bar->ScrollChapterButtonIntoPosition();
    }
    Levels* l = levels.get();
    RescalechapterButtons(l ? l->ActiveChapterNo : 0);
}

void SagaScreen::StartChapterAnimation() {
    Levels* l = levels.get();
    LevelList* list = l ? l->GetLevelList() : nullptr;
    if (list) SagaChapterAnimation::Start(list);
}

void SagaScreen::ShowSagaMenu() {
    UIManager* ui = UIManager::Instance();
    SagaMenu* bar = ui ? ui->ShowWindow<SagaMenu>(nullptr) : nullptr;
    Ref<SagaScreen> self(this);
    if (bar) {
        // The event screen is looked up once and kept. It sets up its own button on the bar before
        // this screen binds the others.
        if (!anniversarySagaScreen) anniversarySagaScreen = AnniversarySagaScreen::InScene();
        if (AnniversarySagaScreen* other = anniversarySagaScreen.get()) other->SetupAnniversaryButton(bar);
        // Links both ways: the screen keeps the bar in menu, and the bar reaches the screen
        // through main_screen.
        menu = bar;
        bar->main_screen = this;
        BindBarButtons(bar);
        if (GlobalVars::developerMode)
            if (UIButton* b = bar->buttonUnlockNext.get()) b->OnPress.Add([self] { if (self) self->OnUnlockNext(); });
    }
    SetChapterButtons();
    ListenForNextLevel();
    if (bar) bar->SwitchDailySpinButton(-1);
}

// A chain of priorities in which one branch runs per call: forced ball switch, chapter reward,
// dust tutorial, clocks, lives shop, promo shop. Only the last two allow the daily spin, so the
// wheel is not released by the others here.
void SagaScreen::PopupChoice(int L) {
    UserData* ud = UserData::Instance();
    Levels* l = levels.get();
    // Counted from 0, while the reward check takes it plus one: index 3 asks about chapter 4.
    const int chapter = l ? l->ActiveChapterNo : 0;
    PowerupManager* pm = PowerupManager::Instance();
    if (GlobalVars::force_ball_anim) {
        ud->LEVELS_STAGE = Stage::Normal;
        SwitchSaga();
        GlobalVars::force_ball_anim = false;
    } else if (RewardManager::Instance()->RewardCheck(chapter + 1, ud->LEVELS_STAGE == Stage::Ball)) {
        ShowRewardWindow();
    } else if (DustTutorialDue(L)) {
        // A tutorial already running is not started twice, yet the branch is still taken, so no
        // later popup opens over it.
        if (!DustTutorialRuns()) StartRoutine(StartDustTutorial(), "DustTutorial");
    } else if (pm && pm->HasClocks()) {
        ShowClocksToMovesWindow();
    } else if (GlobalVars::showBuyLives) {
        // Cleared before the shop opens, so one request opens it once.
        GlobalVars::showBuyLives = false;
        allowDailySpin = true;
        ShowLivesShopWindow();
    } else {
        allowDailySpin = true;
        ShowPromoShopWindow();
    }
    isLoading = false;
}

void SagaScreen::ShowClocksToMovesWindow() {
    isLoading = true;
    Ref<SagaScreen> self(this);
    // The conversion does not depend on the screen and runs even if the screen is gone; only the
    // follow-up needs it.
    auto action = [self] {
        if (PowerupManager* pm = PowerupManager::Instance()) pm->ConvertClocksToMoves();
        if (self) self->AfterRewardPopup();
    };
    UIManager* ui = UIManager::Instance();
    // If there is no UI manager or the window does not open, the action runs at once, so the
    // clocks are still converted and the follow-up is not lost.
    if (!ui || !ui->ShowClocksToMOves(Locale::GetString("CLOCKS_TO_MOVES_TITLE"),
                                      Locale::GetWrappedString("CLOCKS_TO_MOVES", 32), action))
        action();
}

// ---------------------------------------------------------------- chapters and sagas

void SagaScreen::OnNextChapter() {
    if (AnyBlockingFlag()) return;
    Levels* l = levels.get();
    // With 21 chapters the last index is 20, and 20 + 1 >= 21 stops there.
    if (!l || l->ActiveChapterNo + 1 >= static_cast<int>(l->ChapterList.size())) return;
    isLoading = true;
    ChapterTransition(false);
}

void SagaScreen::OnPrevChapter() {
    if (AnyBlockingFlag()) return;
    Levels* l = levels.get();
    if (!l || l->ActiveChapterNo <= 0) return;
    isLoading = true;
    // True goes back a chapter; OnNextChapter passes false.
    ChapterTransition(true);
}

void SagaScreen::OnChapter(int chapter) {
    if (AnyBlockingFlag()) return;
    Levels* l = levels.get();
    if (!l || chapter == l->ActiveChapterNo) return;
    UserData* ud = UserData::Instance();
    // While the ball saga is locked, a tap on chapter 11 or later goes to the saga switch instead
    // of jumping there.
    if (chapter > 10 && !ud->ballWasUnlocked && ud->LEVELS_STAGE == Stage::Normal) {
        SwitchSaga();
        return;
    }
    isLoading = true;
    ChapterTransition(chapter, 0, false, false);
    // The stage follows a jump over the border between 10 and 11: from 4 to 13 it turns Ball, and
    // back to 4 it turns Normal. A jump from 4 to 6 changes nothing, nor is another stage such as
    // EndlessSaga touched.
    if (chapter > 10 && ud->LEVELS_STAGE == Stage::Normal) ud->LEVELS_STAGE = Stage::Ball;
    else if (chapter <= 10 && ud->LEVELS_STAGE == Stage::Ball) ud->LEVELS_STAGE = Stage::Normal;
}

void SagaScreen::SwitchSaga() {
    // The event map is shown (or the burst holds both): both screens take the switch, each
    // under its own guard; the event screen's half runs the wipe back.
    if (!sagaEnabled || isDoingShoeAnimation) SwitchBothToAnniversary();
    else SwitchBetweenSagas();
}

void SagaScreen::SwitchEndlessSaga() {
    UserData* ud = UserData::Instance();
    // Done ahead of the guard, so the unlock is recorded even when the switch itself is refused.
    if (ud->getMaxLastLevelUnlocked() > 710) ud->SetEndlessSagaMapUnlocked(true);
    const float now = static_cast<float>(Time::time);
    // A negative value means no switch was noted yet. After one at time 50, calls before time 250
    // are ignored.
    if (endlessGuard_ >= 0 && now - endlessGuard_ < kEndlessSwitchGuard) return;
    if (endlessSagaEnabled) {
        SagaMenu* bar = Menu();
        // The buttons are turned off before the scene change begins, so a second press cannot
        // interfere.
        if (bar) bar->EnableButtons(false, 0);
        // The stage is stored before the next line overwrites it; the other way round, EndlessSaga
        // itself would be saved as the stage to return to.
        PlayerPrefs::SetInt(SAGA_BEFORE_ENDLESS, static_cast<int>(ud->LEVELS_STAGE));
        ud->LEVELS_STAGE = Stage::EndlessSaga;
        MainController::StartSceneTransition(GlobalVars::ENDLESS_SCENE);
        if (bar) bar->HideButtons();
    }
    endlessGuard_ = now;
}

// ---------------------------------------------------------------- level start and others

void SagaScreen::StartLevel(int levelNum) {
    SagaScreenBase::StartLevel(levelNum);
    tsy_tutorial = false;
    // Stored before the scene change, while the level set still knows its active chapter.
    if (Levels* l = levels.get()) PlayerPrefs::SetInt(LAST_CHAPTER, l->ActiveChapterNo);
    PlayerPrefs::SetInt(LAST_LEVEL, levelNum);
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllWindows();
    if (SagaMap* map = sagaMap.get()) GlobalVars::mapZoom = map->zoomLevel;
    MainController::StartSceneTransition(GlobalVars::GAME_SCENE);
}

void SagaScreen::OnUnlockNext() {
    OpenUnlockNextWindow(true);
}

void SagaScreen::HideSagaMenu() {
    // The window is disabled rather than destroyed here, and the screen then drops its reference;
    // ShowSagaMenu sets it again.
    if (UIWindowBase* m = menu.get()) m->SetEnabled(false);
    menu.reset();
}

void SagaScreen::ShowTimedMessage(const std::string& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowTimedMessage(text, nullptr, "Default", 0, -1);
}


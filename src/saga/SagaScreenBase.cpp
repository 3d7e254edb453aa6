/*
 * Runs what saga map screens share: it turns taps on level icons into level prompts, opens the
 * windows behind the bar's buttons, and shows, dims and centres the map. Update is the hub. While
 * isLoading is set it stops early, behind a window it only zooms, and otherwise it moves the map,
 * reads taps and may start the daily wheel or the companion's tutorial. OpenModal, OpenLevelPrompt
 * and the store openers set isLoading before they open something and release it from a callback,
 * or at once when nothing opened. Either sagaMap or endlessSagaMap supplies the map, and
 * sagaEnabled marks the screen that reacts when a scene holds two.
 */
#include "saga/SagaScreenBase.h"
#include <algorithm>
#include <charconv>
#include "app/audio/AudioManager.h"
#include "app/config/HollidaysManager.h"
#include "app/player/UserData.h"
#include "app/screen/ScreenSizeListener.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/MainController.h"
#include "app/text/Locale.h"
#include "board/level/LevelData.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "effects/DustContainer.h"
#include "saga/EndlessSagaMap.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/MapServices.h"
#include "saga/SagaMap.h"
#include "store/PurchaseConsumer.h"
#include "saga/SagaMenu.h"
#include "ui/dialogs/RewardInfo.h"
#include "store/SpinWheelStage2.h"
#include "ui/UIManager.h"
#include "ui/WindowClassName.h"
#include "ui/buttons/UIButton.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/LevelPlay.h"
#include "ui/windows/UIInteractiveWindow.h"
#include "ui/windows/UIWindowBase.h"

namespace {
UIManager* Windows() { return UIManager::Instance(); }

bool HasWindow() {
    UIManager* ui = Windows();
    return ui && ui->HasActiveWindow();
}

// Gives an empty string when there is no manager or no window, so a comparison with a class name
// simply fails.
std::string CurrentWindowClass() {
    UIManager* ui = Windows();
    UIWindowBase* w = ui ? ui->GetCurrentWindow() : nullptr;
    return w ? w->ClassName() : std::string();
}

constexpr float kAnniversarySwitchGuard = 200;
}  // namespace

void SagaScreenBase::Awake() {
    Application::targetFrameRate = GlobalVars::fpsLimit;
    currentIcon.reset();
    // Holds the map and its taps from the beginning. The base Start does not release this.
    isLoading = true;
    if (ScreenSizeListener* l = ScreenSizeListener::Instance()) {
        // The handlers keep a Ref and test it before use, because the size listener is not owned
        // by this screen and may call after the screen is gone.
        Ref<SagaScreenBase> self(this);
        sizeListenerId_ = l->OnScreenSizeChanged.Add([self](int w, int h) { if (self) self->OnScreenSizeChanged(w, h); });
        sizeListenerSecondaryId_ = l->OnScreenSizeChangedSecondary.Add(
            [self](int w, int h) { if (self) self->OnScreenSizeChangedSecondary(w, h); });
    }
}

// An id of 0 means nothing was registered, so a screen that never reached Awake or Start skips the
// removals. Zeroing the ids afterwards keeps a second call from removing a handler twice.
void SagaScreenBase::OnDestroy() {
    if (ScreenSizeListener::HasInstance()) {
        ScreenSizeListener* l = ScreenSizeListener::Instance();
        if (l && sizeListenerId_) l->OnScreenSizeChanged.Remove(sizeListenerId_);
        if (l && sizeListenerSecondaryId_) l->OnScreenSizeChangedSecondary.Remove(sizeListenerSecondaryId_);
    }
    sizeListenerId_ = sizeListenerSecondaryId_ = 0;
    if (productsAddedId_) PurchaseConsumer::Instance()->OnProductsAdded.Remove(productsAddedId_);
    productsAddedId_ = 0;
}

void SagaScreenBase::Start() {
    Ref<SagaScreenBase> self(this);
    // The ball package is passed on under the fixed name "ballPackage" because
    // OnProductsAddedToGame compares with exactly that text. Other products go by their
    // GetProductName.
    productsAddedId_ = PurchaseConsumer::Instance()->OnProductsAdded.Add([self](InAppPurchase::Product p) {
        if (self) self->OnProductsAddedToGame(p == InAppPurchase::Product::ballPackage ? "ballPackage" : InAppPurchase::GetProductName(p));
    });
    // Just the exact value "no" turns the auto-show off; an empty or different value leaves the
    // flag as it was.
    if (MainController::GetConfigValue("AutoShowSpinWheel") == "no") autoShowSpinWheel = false;
    if (Levels* l = levels.get()) l->SelectActiveBackgound();
    StartRoutine(PostStartAfterDelay(), "SagaScreenPostStart");
    ScaleToScreen(Screen::width(), Screen::height());
    if (HollidaysManager* h = HollidaysManager::Instance()) h->LoadHollidays();
    // Records the map's own backgrounds once, for EndSagaTransition to put back. An empty
    // originalTopSprite means "not recorded yet" in both places, so a second run cannot replace
    // the originals with sprites that were swapped in later.
    if (SagaMap* map = sagaMap.get(); map && map->originalTopSprite.empty()) {
        if (SpriteRenderer* r = map->topImage.get()) map->originalTopSprite = r->sprite;
        if (SpriteRenderer* r = map->bottomImage.get()) map->originalBottomSprite = r->sprite;
    }
    Debug::Log("end saga screen base start");
}

Routine SagaScreenBase::PostStartAfterDelay() {
    co_await Seconds(1);
    // This is a virtual call, so a derived screen's own post-start step runs here, one second
    // after Start.
    SagaScreenPostStart();
}

void SagaScreenBase::SagaScreenPostStart() {
    if (MapServices::requestProductList) MapServices::requestProductList();
}

void SagaScreenBase::ScaleToScreen(int w, int h) {
    if (w != oldScreenWidth || h != oldScreenHeight) {
        oldScreenWidth = w;
        oldScreenHeight = h;
    }
}

void SagaScreenBase::OnScreenSizeChanged(int w, int h) { ScaleToScreen(w, h); }

void SagaScreenBase::OnScreenSizeChangedSecondary(int w, int h) {
    // No real screen is -1 by -1, so ScaleToScreen takes the size as changed even when it equals
    // the last one.
    oldScreenWidth = oldScreenHeight = -1;
    ScaleToScreen(w, h);
}

// While one of these is set, Update neither moves the map nor reads taps, and several window
// openers below refuse to run.
bool SagaScreenBase::AnyBlockingFlag() const {
    return GlobalVars::unlockNextLevelAnim || dust_tutorial || isDoingShoeAnimation;
}

int SagaScreenBase::LevelForActivateWheel() {
    std::string v = MainController::GetConfigValue("ActivateWheelLevel");
    int level = 9;
    if (!v.empty()) {
        // The whole text must be a number, or the default of 9 stays: "12" gives 12, while "12a",
        // " 12" and an empty value give 9. from_chars neither skips spaces nor throws, so a bad
        // setting cannot stop the screen.
        int parsed = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), parsed);
        if (ec == std::errc() && end == v.data() + v.size()) level = parsed;
    }
    return level;
}

bool SagaScreenBase::IsShowingDailySpin() const { return HasWindow() && CurrentWindowClass() == "SpinWheelStage2"; }

bool SagaScreenBase::ShouldDisplayTSY() const { return UserData::Instance()->lastLevelUnlocked() >= 20; }

void SagaScreenBase::Update() {
    UserData* ud = UserData::Instance();
    // Stands before the early returns, so lives are brought up to date even while the screen is
    // loading or behind a window.
    ud->UpdateLives();

    if (isLoading) {
        // A click during loading is not acted on, but it is remembered in tap.
        if (!tap && UIInputManager::GetClickEvent()) tap = true;
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->CheckUserMusic();

    // The bar counts as a window too, so the map stays live while "SagaMenu" is the current one.
    // HasWindow has to be asked as well: with no window the class name is empty, which also
    // differs from "SagaMenu".
    if (HasWindow() && CurrentWindowClass() != "SagaMenu") {
        if (AnyBlockingFlag()) return;
        // Behind a window the shown map only zooms (the endless map plugs in here too). The
        // hidden screen of the scene leaves the frame's zoom to the shown one.
        if (!sagaEnabled) return;
        if (SagaMap* map = sagaMap.get()) map->UpdateZoom();
        else if (EndlessSagaMap* endless = endlessSagaMap.get()) endless->UpdateZoom();
        return;
    }
    if (!AnyBlockingFlag() && sagaEnabled) {
        if (SagaMap* map = sagaMap.get()) map->UpdateSagaMap();
        else if (EndlessSagaMap* endless = endlessSagaMap.get()) endless->UpdateSagaMap();
        // Taps are read after the map has moved, so an icon is looked up where it stands in this
        // frame.
        handleLevelTap();
    }

    // The comparison includes the level itself: with the default of 9, a player whose last
    // unlocked level is 9 gets no auto-shown wheel, and 10 is the first level that keeps the flag.
    if (ud->lastLevelUnlocked() <= LevelForActivateWheel()) allowDailySpin = false;

    // The wheel's auto-show: tested in order, so its countdown runs only while all the
    // earlier conditions hold.
    if (!isLoading && allowDailySpin && !tsy_tutorial && !IsShowingDailySpin() && autoShowSpinWheel &&
        SpinWheelStage2::CanBeDisplayedWithAutoShow() && !SpinWheelStage2::IsLocked()) {
        if (auto* bar = Menu()) bar->SwitchDailySpinButton(-1);
        ShowDailySpinWindow();
    }

    // Only the shown map of a scene offers the companion's tutorial (else both would).
    if (sagaEnabled && !IsShowingDailySpin() && !AnyBlockingFlag() && ShouldDisplayTSY() && ud->tsy_available &&
        !ud->tsy_tutorial && !tsy_tutorial)
        ShowTSYTutorial();
}

void SagaScreenBase::LateUpdate() {
    // The input state is static and shared by the screens of a scene. A hidden screen leaves it
    // alone, so that it is not advanced twice in a frame.
    if (sagaEnabled) UIInputManager::UpdateInput();
}

// Works in two parts: the down, drag and up events only drive the pressed look of currentIcon,
// while the click looks its icon up afresh and decides what opens. A click therefore does not
// depend on currentIcon still being set.
void SagaScreenBase::handleLevelTap() {
    if (isLoading) return;
    UserData* ud = UserData::Instance();
    // For pressing and dragging, a visible icon of a hidden level counts as no icon. The click
    // below makes this test itself, because there it must also open the coming-soon window.
    auto filtered = [ud](LevelIcon* icon) -> LevelIcon* {
        if (icon && icon->isVisible && ud->IsFirstLevelHidden(icon->levelNum)) return nullptr;
        return icon;
    };

    if (UIInputEvent* down = UIInputManager::GetDownEvent()) {
        if (LevelIcon* icon = filtered(GetTappedObject<LevelIcon>(down))) {
            icon->OnDown();
            currentIcon = icon;
        }
    }
    if (UIInputEvent* drag = UIInputManager::GetDragEvent()) {
        LevelIcon* under = filtered(GetTappedObject<LevelIcon>(drag));
        // Sliding off the pressed icon cancels it for good; sliding back does not press it again,
        // since only a down event sets currentIcon.
        if (currentIcon && currentIcon.get() != under) {
            currentIcon->OnCancel();
            currentIcon.reset();
        }
    }
    if (UIInputManager::GetUpEvent() && currentIcon) {
        currentIcon->OnCancel();
        currentIcon.reset();
    }

    UIInputEvent* click = UIInputManager::GetClickEvent();
    if (!click) return;
    LevelIcon* icon = GetTappedObject<LevelIcon>(click);
    // From here on each gate sets icon to null instead of returning, so that the cancel step
    // further down still runs and no icon is left looking pressed.
    if (icon && icon->isVisible && ud->IsFirstLevelHidden(icon->levelNum)) {
        if (UIManager* ui = Windows()) ui->ShowComingSoonLevelsWindow(0, nullptr, nullptr);
        icon = nullptr;
    }
    if (icon && !icon->isVisible) icon = nullptr;
    // Until the ball levels are unlocked, an icon among them never leads to a level prompt: an
    // open one offers the purchase and a locked one does nothing.
    if (icon && icon->levelNum >= UserData::BALL_FIRST_LEVEL && !ud->ballWasUnlocked) {
        if (!icon->isLocked) BuyBallLevels();
        icon = nullptr;
    }
    // The endless saga is gated at its level 1 alone, in the same way as the ball levels.
    if (icon && ud->LEVELS_STAGE == UserData::LevelStage::EndlessSaga && icon->levelNum == 1 &&
        !ud->endlessSagaMapWasUnlocked) {
        if (!icon->isLocked) BuyEndlessLevels();
        icon = nullptr;
    }
    if (currentIcon && currentIcon.get() != icon) {
        currentIcon->OnCancel();
        currentIcon.reset();
    }
    if (!icon || icon->isLocked) return;
    // MAX_LEVELS itself is still playable; the first number past it brings the ending message.
    if (icon->levelNum > UserData::MAX_LEVELS) {
        if (UIManager* ui = Windows()) ui->ShowTimedMessage(Locale::GetWrappedString("ENDING_MESSAGE", 32), 4, nullptr, "Default");
        return;
    }
    OpenLevelPrompt(icon->levelNum, levelType);
}

void SagaScreenBase::OpenLevelPrompt(int levelNum, LevelManager::LevelTypes type) {
    // The level is made current before the prompt opens. A failed load returns before isLoading is
    // touched, so the map stays usable.
    if (!LevelManager::SetCurrentLevel(levelNum, type)) {
        // A level whose file does not load is never offered.
        Debug::LogWarning("[SagaScreenBase] level " + std::to_string(levelNum) + " could not be loaded");
        return;
    }
    // Set before the call, so that a callback which runs during it can clear the flag without
    // being overwritten afterwards.
    isLoading = true;
    Ref<SagaScreenBase> self(this);
    UIManager* ui = Windows();
    // The first callback starts the level and leaves isLoading set; the second one gives the map
    // back to the player.
    bool opened = ui && ui->ShowLevelPrompt([self, levelNum] { if (self) self->StartLevel(levelNum); },
                                            [self] { if (self) self->isLoading = false; }, levelNum);
    if (!opened) {
        Debug::LogWarning("[SagaScreenBase] no level prompt opened for level " + std::to_string(levelNum));
        isLoading = false;
    }
}

// typeid looks at the real object, so the name stored is that of the derived screen, not of this
// base. The base only records it; starting the level is up to the override.
void SagaScreenBase::StartLevel(int levelNum) { PlayerPrefs::SetString(LAST_SAGA_TYPE, ClassNameOf(typeid(*this))); }

void SagaScreenBase::OfferContent(const std::string& product) {
    // The lock only holds while a window is up to release it.
    isLoading = true;
    Ref<SagaScreenBase> self(this);
    // NoPromotion is also the answer when no offer service is installed, so the player then gets
    // the message below. Opened keeps the lock until the callback, and any other result just
    // releases it.
    MapServices::Offer result = MapServices::Offer::NoPromotion;
    if (MapServices::showContentOffer)
        result = MapServices::showContentOffer(product, [self] { if (self) self->isLoading = false; });
    if (result == MapServices::Offer::Opened) return;
    isLoading = false;
    if (result == MapServices::Offer::NoPromotion)
        if (UIManager* ui = Windows()) ui->ShowTimedMessage(Locale::GetWrappedString("LOGIN_FAILED_TEXT", 32), 3, nullptr, "DimingMask");
}

void SagaScreenBase::BuyBallLevels() { OfferContent("ballPackage"); }
void SagaScreenBase::BuyEndlessLevels() { OfferContent("endlessPackage"); }

// Returns null when the window has no template or cannot be created, so callers must test the
// result. The template is checked before isLoading is set, which leaves the flag untouched in that
// case. Callers may add close handlers of their own to the window returned.
UIWindowBase* SagaScreenBase::OpenModal(const std::string& className) {
    UIManager* ui = Windows();
    if (!ui || !ui->HasTemplateFor(className)) return nullptr;
    isLoading = true;
    UIWindowBase* w = ui->CreateWindowByName(className);
    if (!w) {
        isLoading = false;
        return nullptr;
    }
    Ref<SagaScreenBase> self(this);
    w->OnWindowClosed.Add([self] { if (self) self->isLoading = false; });
    return w;
}

void SagaScreenBase::ShowOptionsMenu() {
    if (dust_tutorial || isDoingShoeAnimation) return;
    OpenModal("OptionsMenu2");
}

void SagaScreenBase::ShowLivesShopWindow() {
    if (UserData::Instance()->GetLives() >= static_cast<int>(GlobalVars::maxLives)) return;
    if (showWheel || AnyBlockingFlag()) return;
    if (UIWindowBase* w = OpenModal("BuyLifes")) w->OnWindowClosed.Add([] { GlobalVars::context = "map1_store"; });
}

// The window counts chapters from 1 and ActiveChapterNo from 0, so chapter 4 is passed as 5.
// Without levels it shows 1.
void SagaScreenBase::ShowRewardsInfo() {
    if (showWheel || AnyBlockingFlag()) return;
    // The window shows this screen's chapter (a scene may hold two maps).
    if (auto* info = dynamic_cast<RewardInfo*>(OpenModal("RewardInfo")))
        info->chapter = (levels ? levels->ActiveChapterNo : 0) + 1;
}

void SagaScreenBase::ShowFairyDustWindow() {
    if (isDoingShoeAnimation || showWheel) return;
    // During the tutorial a press opens no store here; phase 1 only tells the tutorial that the
    // button was pressed. This test stands before the unlock-animation one, so that the press
    // counts even then.
    if (dust_tutorial) {
        dust_tutorial_phase = 1;
        return;
    }
    if (GlobalVars::unlockNextLevelAnim) return;
    isLoading = true;
    Ref<SagaScreenBase> self(this);
    // A service that is not installed counts as "not opened", and the lock is then released at
    // once.
    bool opened = MapServices::showFairyDustStore &&
                  MapServices::showFairyDustStore([self] { if (self) self->isLoading = false; });
    if (!opened) isLoading = false;
}

void SagaScreenBase::ShowPromoShopWindowButton() {
    if (GlobalVars::unlockNextLevelAnim) return;
    isLoading = true;
    Ref<SagaScreenBase> self(this);
    bool opened = MapServices::showPromoShop && MapServices::showPromoShop([self] { if (self) self->isLoading = false; });
    if (!opened) isLoading = false;
}

void SagaScreenBase::ShowDailySpinWindow() {
    if (dust_tutorial || isDoingShoeAnimation) return;
    if (Levels* l = levels.get())
        if (LevelList* list = l->GetLevelList(); list && list->saga_chapter_animation) return;
    // The wheel has its own flag instead of isLoading, so Update keeps running under it. While it
    // is set, the lives, rewards and fairy-dust openers refuse.
    showWheel = true;
    if (UIButton* b = buttonDust.get())
        if (DustContainer* counter = b->GetComponentInChildren<DustContainer>(true)) counter->updateInterval = 0.2f;
    Ref<SagaScreenBase> self(this);
    SpinWheelStage2::wheelMode = SpinWheelStage2::WheelModeDefault;
    UIManager* ui = Windows();
    bool opened = ui && ui->ShowDailySpin(2, nullptr, [self] { if (self) self->showWheel = false; });
    if (!opened) showWheel = false;
}

Routine SagaScreenBase::OpenDailySpinFromButton() {
    if (dust_tutorial || isDoingShoeAnimation) co_await NextFrame();
    ShowDailySpinWindow();
    co_await NextFrame();
}

void SagaScreenBase::ShowDailySpinWindow2() {
    showWheel = true;
    StartRoutine(OpenDailySpinFromButton(), "ShowDailySpinWindow2");
}

void SagaScreenBase::ShowDynamicSale() {
    if (GlobalVars::unlockNextLevelAnim || isDoingShoeAnimation || !UserData::Instance()->IsDynamicSaleActive2()) return;
    if (!OpenModal("DynamicSale")) isLoading = false;
}

// Adds handlers to the bar's buttons, so call it once for each bar; a second call would make one
// press run its action twice. SwitchSaga and the other virtual methods still reach the derived
// screen's override through the member pointer.
void SagaScreenBase::BindBarButtons(SagaMenu* bar) {
    if (!bar) return;
    Ref<SagaScreenBase> self(this);
    auto bind = [&self](UIButton* b, void (SagaScreenBase::*fn)()) {
        // The handler copies self. The outer lambda holds it only by reference, which ends with
        // this function, long before a press. Buttons the bar lacks are skipped.
        if (b) b->OnPress.Add([self, fn] { if (self) (self.get()->*fn)(); });
    };
    bind(bar->buttonOptions.get(), &SagaScreenBase::ShowOptionsMenu);
    bind(bar->buttonLives.get(), &SagaScreenBase::ShowLivesShopWindow);
    bind(bar->buttonCourage.get(), &SagaScreenBase::ShowRewardsInfo);
    bind(bar->buttonDailySpin.get(), &SagaScreenBase::ShowDailySpinWindow2);
    bind(bar->buttonFairyDust.get(), &SagaScreenBase::ShowFairyDustWindow);
    // Kept because ShowDailySpinWindow reaches the dust counter through this button.
    buttonDust = bar->buttonFairyDust;
    bind(bar->buttonPromo.get(), &SagaScreenBase::ShowPromoShopWindowButton);
    bind(bar->buttonDynamicSale.get(), &SagaScreenBase::ShowDynamicSale);
    bind(bar->theBallButton.get(), &SagaScreenBase::SwitchSaga);
    bind(bar->endlessSagaButton.get(), &SagaScreenBase::SwitchEndlessSaga);
    bind(bar->anniversaryButton.get(), &SagaScreenBase::SwitchAnniversarySaga);
}

// The list holds a single handler, which is assigned and not added: calling this again is
// harmless, but another screen using the same list would replace this one.
void SagaScreenBase::ListenForNextLevel() {
    Ref<SagaScreenBase> self(this);
    if (Levels* l = levels.get())
        if (LevelList* list = l->GetLevelList())
            list->OnNextLevelTransition = [self] { if (self) self->OnNextLevelTransition(); };
}

void SagaScreenBase::OpenUnlockNextWindow(bool chapterButtons) {
    UserData* ud = UserData::Instance();
    // Both conditions must hold for there to be nothing left to unlock. A player at the last level
    // still gets the window while firstHiddenLevel is below MAX_LEVELS.
    if (ud->lastLevelUnlocked() >= UserData::MAX_LEVELS && ud->firstHiddenLevel >= UserData::MAX_LEVELS) return;
    if (GlobalVars::unlockNextLevelAnim) return;
    UIManager* ui = Windows();
    if (!ui || !ui->HasTemplateFor("UnlockLevel")) return;
    Ref<SagaScreenBase> self(this);
    if (auto* w = dynamic_cast<UIInteractiveWindow*>(ui->CreateWindowByName("UnlockLevel")))
        w->OnDefaultButton.Add([self, chapterButtons] {
            if (!self) return;
            Levels* l = self->levels.get();
            // Keep this order: the list is refilled and redrawn and the hidden levels are checked
            // before UnlockLevel runs on it.
            if (LevelList* list = l ? l->GetLevelList() : nullptr) {
                list->PopulateLevelList(self->sagaEnabled);
                list->UpdateLevelListVisuals();
                self->CheckHiddenLevels();
                list->UnlockLevel();
            }
            if (chapterButtons) self->SetChapterButtons();
        });
}

void SagaScreenBase::SwitchAnniversarySaga() {
    const float now = static_cast<float>(Time::time);
    if (t >= 0 && now - t < kAnniversarySwitchGuard) return;
    if (!isDoingShoeAnimation && !dust_tutorial) SetEnableSaga(!sagaEnabled);
    t = now;
}

void SagaScreenBase::SetEnableSaga(bool enabled) {
    sagaEnabled = enabled;
    SagaMap* map = sagaMap.get();
    // The endless map stands in for the chapter map and is shown or hidden the same way.
    if (!map) {
        if (EndlessSagaMap* endless = endlessSagaMap.get()) endless->gameObject()->SetActive(enabled);
        return;
    }
    map->gameObject()->SetActive(enabled);
    // The dimming is worked out anew each time the map is shown, so a map being hidden does not
    // need it.
    if (!enabled) return;
    // With chapter 4 as the furthest unlocked, chapter 5 gets an effect of 1 and chapter 4 gets 0.
    // Writing the 0 matters too, as it clears the dimming left by an earlier chapter. Without
    // levels the effect is 0.
    Levels* l = levels.get();
    // A chapter beyond the furthest one shows dimmed.
    float effect = l && l->ActiveChapterNo > l->GetLastUnlockedChapter() ? 1.0f : 0.0f;
    for (SpriteRenderer* r : {map->topImage.get(), map->bottomImage.get()})
        if (r)
            if (Material* m = r->material()) m->SetFloat("_EffectAmount", effect);
}

void SagaScreenBase::EndSagaTransition(bool enableSaga) {
    SagaMap* map = sagaMap.get();
    // Before the map's start nothing is recorded yet: its backgrounds stay as they are.
    if (!enableSaga || !map || map->originalTopSprite.empty()) return;
    if (SpriteRenderer* r = map->topImage.get()) r->sprite = map->originalTopSprite;
    if (SpriteRenderer* r = map->bottomImage.get()) r->sprite = map->originalBottomSprite;
}

void SagaScreenBase::CenterOnLastLevel() {
    Levels* l = levels.get();
    if (!l) return;
    if (SagaMap* map = sagaMap.get()) map->CenterOnPoint(l->GetLastLevelPosition());
    else if (EndlessSagaMap* endless = endlessSagaMap.get()) endless->CenterOnPoint(l->GetLastLevelPosition());
    // Has to follow the centring, because it searches outwards from the position the map has now.
    KeepNodesClearOfTopRow();
}

// The bar's rows cover the top and the foot of the screen: nudge the opening view up or down so that
// as few of the shown nodes as can be lie under them, the opened level staying between the rows.
void SagaScreenBase::KeepNodesClearOfTopRow() {
    // Works by trial: it moves the real map in steps of 4 pixels, up and down, as far as 40
    // percent of the screen's height, counts the covered nodes at each stop and finally puts the
    // map at the best one. On a screen 1000 pixels high that reaches 400 pixels each way.
    Levels* l = levels.get();
    LevelList* list = l ? l->GetLevelList() : nullptr;
    Camera* cam = Camera::main();
    // The endless map's bar stands in columns beside its road; it keeps its centred view.
    SagaMap* map = sagaMap.get();
    Transform* moved = map ? map->transform() : nullptr;
    if (!list || !cam || !moved) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (w <= 0 || h <= 0) return;
    // A landscape screen has the bar in side columns that the paths never reach, but shows only
    // a band of the chapter: there the view is nudged so that no node is cut by the window's top
    // or bottom edge. The rows' depth grows with the screen's shorter side.
    const bool band = w > h;
    // On a portrait screen of 1080 by 1920 each row is 0.18 * 1080 = 194.4 pixels deep. In
    // landscape both are 0, so the same tests then look for nodes cut by the screen's edges.
    const float topRow = band ? 0 : 0.18f * std::min(w, h), bottomRows = band ? 0 : 0.18f * std::min(w, h);
    // The opened level, found before the map moves.
    const Vector3 last = l->GetLastLevelPosition();
    LevelIcon* opened = nullptr;
    // The icon is matched by its place, not its level number. If none stands there, opened stays
    // null and no position is ruled out on its account.
    for (int i = 0; i < list->IconCount() && !opened; ++i)
        if (Vector3::Distance(list->IconAt(i)->transform()->position(), last) < 0.01f) opened = list->IconAt(i);
    const Vector3 start = moved->position();
    // The world height of one screen pixel, since the steps are counted in pixels but the map
    // moves in world units.
    const float perPixel = cam->ScreenToWorldPoint({0, 1, 0}).y - cam->ScreenToWorldPoint({0, 0, 0}).y;
    if (perPixel == 0) return;
    // How many shown nodes lie under the bar's rows, or -1 when the opened level leaves the free band.
    auto cost = [&]() -> int {
        int under = 0;
        for (int i = 0; i < list->IconCount(); ++i) {
            LevelIcon* icon = list->IconAt(i);
            // Icons that are inactive or have no face are not drawn, so they do not count.
            SpriteRenderer* face = icon->gameObject()->activeInHierarchy() ? icon->Face() : nullptr;
            if (!face) continue;
            const Bounds b = face->bounds();
            Vector3 bmin = b.min(), bmax = b.max();
            // In the band the whole node counts, with the padlock and the stars that hang off it.
            if (band)
                for (SpriteRenderer* part : icon->GetComponentsInChildren<SpriteRenderer>(false))
                    if (part->enabled() && !part->sprite.empty()) {
                        const Bounds pb = part->bounds();
                        bmin = {std::min(bmin.x, pb.min().x), std::min(bmin.y, pb.min().y), bmin.z};
                        bmax = {std::max(bmax.x, pb.max().x), std::max(bmax.y, pb.max().y), bmax.z};
                    }
            const Vector3 lo = cam->WorldToScreenPoint(bmin), hi = cam->WorldToScreenPoint(bmax);
            // Room for the padlock and the stars that hang off the face.
            const float pad = band ? 1.0f : 0.15f * (hi.y - lo.y);
            const float y0 = std::min(lo.y, hi.y) - pad, y1 = std::max(lo.y, hi.y) + pad;
            const float x0 = std::min(lo.x, hi.x), x1 = std::max(lo.x, hi.x);
            // A node wholly outside the screen costs nothing; only those at least partly in view
            // are weighed against the rows.
            if (x1 <= 0 || x0 >= w || y1 <= 0 || y0 >= h) continue;
            if (icon == opened && (y0 < bottomRows || y1 > h - topRow)) return -1;
            if (y1 > h - topRow || y0 < bottomRows) ++under;
        }
        return under;
    };
    int best = cost();
    if (best <= 0) return;
    Vector3 bestAt = start;
    // Distances grow from the centre and only a strictly lower count replaces the best, so among
    // equal results the smallest shift wins, and up wins over down at the same distance.
    for (float dy = 4; dy <= 0.4f * h; dy += 4)
        for (float sign : {1.0f, -1.0f}) {
            map->Reposition(start + Vector3(0, sign * dy * perPixel, 0));
            const int c = cost();
            if (c >= 0 && (best < 0 || c < best)) {
                best = c;
                // Takes the position the map really has after Reposition, not the one that was
                // asked for.
                bestAt = moved->position();
            }
        }
    // The search leaves the map at its last trial, so it must be moved back here; when nothing was
    // better, this is the starting position.
    moved->SetPosition(bestAt);
}

void SagaScreenBase::RescaleChapterButtonList(const std::vector<Transform*>& buttons, int chapter, bool normalStage) {
    const int n = static_cast<int>(buttons.size());
    const int first = normalStage ? 0 : 11;
    const int count = normalStage ? std::min(n, 11) : n - 11;
    for (int i = 0; i < count; ++i) {
        Transform* b = buttons[i];
        if (!b) continue;
        // These are absolute sizes, not factors on the present scale, so repeated calls do not
        // make a button grow. In the normal stage index i is chapter i, and with chapter 3 shown
        // only the button at index 3 gets 1.6.
        float s = first + i == chapter ? 1.6f : 1.2f;
        b->localScale = {s, s, s};
    }
}

void SagaScreenBase::RescalechapterButtons(int chapter) {
    if (!MapServices::chapterButtons) return;
    RescaleChapterButtonList(MapServices::chapterButtons(), chapter,
                             UserData::Instance()->LEVELS_STAGE == UserData::LevelStage::Normal);
}

void SagaScreenBase::SetChapterButtons() {
    Levels* l = levels.get();
    // Bar and levels are each optional: without levels only the bar's saga buttons are refreshed,
    // and without a bar only the scaling is done.
    if (auto* bar = Menu()) {
        bar->UpdateBallEndLessAnniversaryButtons();
        if (l) bar->SetChapterButtons(l->GetLastUnlockedChapter(), l->ActiveChapterNo);
    }
    if (l) RescalechapterButtons(l->ActiveChapterNo);
}

// Null when there is no menu or it is of another class, so callers have to test it.
SagaMenu* SagaScreenBase::Menu() const { return dynamic_cast<SagaMenu*>(menu.get()); }

void SagaScreenBase::HideTSYArrow() {
    if (SagaMap* map = sagaMap.get())
        if (GameObject* arrow = map->TSYArrow.get()) arrow->SetActive(false);
}

// Nothing sets the leaderboard flag yet; the avatars it would bring are the level list's.
void SagaScreenBase::UpdateMapAvatars() {
    // Returning here leaves the flag set, so a refresh that comes at a busy moment waits for a
    // later call and is not lost.
    if (!GlobalVars::leader_boards_loaded || isLoading || GlobalVars::unlockNextLevelAnim) return;
    if (Levels* l = levels.get())
        if (LevelList* list = l->GetLevelList()) list->UpdateMapAvatars();
    GlobalVars::leader_boards_loaded = false;
}

void SagaScreenBase::ShowTSYTutorial() {
    // Set before the message opens: Update tests this flag every frame and would otherwise show
    // the message again, and ShowTSYArrow does nothing without it.
    tsy_tutorial = true;
    Ref<SagaScreenBase> self(this);
    if (UIManager* ui = Windows())
        ui->ShowTimedMessage(Locale::GetWrappedString("TSY_UNLOCK", 24), 2, [self] { if (self) self->ShowTSYArrow(); }, "Default");
}

// Looks for an open, visible icon from level 20 on whose level has no tutorial steps. The current
// level is tried first, then the others from the end of the list backwards. The arrow is hidden at
// the start, so it stays hidden when none is found.
void SagaScreenBase::ShowTSYArrow() {
    SagaMap* map = sagaMap.get();
    if (map)
        if (GameObject* arrow = map->TSYArrow.get()) arrow->SetActive(false);
    if (!tsy_tutorial) return;
    // The first search reads the current level's data, so the last unlocked level is loaded when
    // there is none yet.
    if (!LevelManager::currentLevelData) LevelManager::SetCurrentLevel(UserData::Instance()->lastLevelUnlocked(), levelType);
    Levels* l = levels.get();
    LevelList* list = l ? l->GetLevelList() : nullptr;
    if (!list) return;
    auto qualifies = [](LevelIcon* icon) {
        return icon && !icon->isLocked && icon->isVisible && icon->levelNum >= 20;
    };
    LevelIcon* found = nullptr;
    for (int i = list->IconCount() - 1; i >= 0 && !found; --i) {
        LevelIcon* icon = list->IconAt(i);
        if (qualifies(icon) && icon->levelNum == LevelManager::currentLevelIndex && LevelManager::currentLevelData &&
            LevelManager::currentLevelData->NumTutorialSteps() == 0)
            found = icon;
    }
    for (int i = list->IconCount() - 1; i >= 0 && !found; --i) {
        LevelIcon* icon = list->IconAt(i);
        if (!qualifies(icon)) continue;
        // The number of tutorial steps is known only once a level is loaded, so this search
        // changes the current level as it goes and ends with the last one it tried.
        LevelManager::SetCurrentLevel(icon->levelNum, levelType);
        if (LevelManager::currentLevelData && LevelManager::currentLevelData->NumTutorialSteps() == 0) found = icon;
    }
    if (!found || !map) return;
    if (GameObject* arrow = map->TSYArrow.get()) {
        arrow->transform()->SetPosition(found->transform()->position() + Vector3(0, 0, -1));
        arrow->SetActive(true);
    }
}

void SagaScreenBase::OnProductsAddedToGame(const std::string& product) {
    // A hidden screen ignores the purchase, so that in a scene with two maps only the shown one
    // answers it.
    if (product != "ballPackage" || !sagaEnabled) return;
    // From another stage the screen first switches over. Already on the ball stage, it
    // congratulates the player, and closing that window opens the prompt of the first ball level.
    if (UserData::Instance()->LEVELS_STAGE != UserData::LevelStage::Ball) {
        StartRoutine(SwitchAfterPurchase(), "SwitchAfterPurchase");
        return;
    }
    UIManager* ui = Windows();
    if (!ui || !ui->HasTemplateFor("TheBallCongrats")) return;
    UIWindowBase* w = ui->CreateWindowByName("TheBallCongrats");
    if (!w) return;
    Ref<SagaScreenBase> self(this);
    w->OnWindowClosed.Add([self] {
        if (!self) return;
        self->OpenLevelPrompt(UserData::BALL_FIRST_LEVEL, LevelManager::LevelTypes::Normal);
    });
}

Routine SagaScreenBase::SwitchAfterPurchase() {
    co_await Seconds(2);
    // Set before the switch, so that whatever SwitchSaga runs can already see it.
    GlobalVars::ball_just_purchased = true;
    SwitchSaga();
}

// The map's fairy-dust tutorial: the first visit from level 8 on walks the player to the
// fairy-dust button and into the store, where the tutorial's dust is given once.
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "app/text/Locale.h"
#include "board/tutorial/TutorialMask.h"
#include "effects/DustContainer.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/SagaMap.h"
#include "saga/SagaMenu.h"
#include "saga/SagaScreen.h"
#include "store/StoreMenu.h"
#include "ui/UIManager.h"
#include "ui/buttons/UIButton.h"
#include "ui/dialogs/DustTutorialWindow.h"

namespace {
constexpr float kDustMaskAlpha = 0.75f;
constexpr int kTapTests = 81;   // tests 0.1 s apart before the prompt answers itself

DustContainer* CounterOf(UIButton* button) {
    return button ? button->GetComponentInChildren<DustContainer>(true) : nullptr;
}

void ShowText(TextMesh* text, const std::string& value) {
    if (!text) return;
    text->text = value;
    text->gameObject()->SetActive(true);
    TweenService::Alpha(text->gameObject(), 0, 1, 0.3f);
}
}  // namespace

TutorialMask* SagaScreen::MapTutorialMask() const {
    SagaMap* map = sagaMap.get();
    return map ? map->tutorialMask.get() : nullptr;
}

StoreMenu* SagaScreen::DustTutorialStore() const { return dustStore_.get(); }
DustTutorialWindow* SagaScreen::DustTutorialWindowShown() const { return dustWindow_.get(); }

Routine SagaScreen::StartDustTutorial() {
    dust_tutorial_phase = 0;
    dust_tutorial = true;
    tapTests_ = 0;
    if (SagaMenu* bar = Menu()) bar->BringToFrontStoreButton(false);
    if (TextMesh* text = tutorial_text.get()) text->gameObject()->SetActive(false);
    if (TutorialMask* mask = MapTutorialMask()) {
        mask->gameObject()->SetActive(true);
        mask->ScaleToScreen(true);
        mask->FadeIn(kDustMaskAlpha);
    }
    if (DustContainer* counter = CounterOf(buttonDust.get())) counter->ActivateTutorial();

    // The fairy-dust button's handler only sets the phase while the tutorial runs. This waits
    // for the player, however long that takes: the button is the only thing left to press.
    while (dust_tutorial_phase == 0) co_await Seconds(0.2);

    if (DustContainer* counter = CounterOf(buttonDust.get())) counter->StopTutorial();
    isLoading = true;
    UIManager* ui = UIManager::Instance();
    Ref<SagaScreen> self(this);
    StoreMenu* store = ui ? ui->ShowStoreMenuTutorial([self] { if (self) self->OnDustTutorialStoreClosed(); },
                                                      StoreMenu::TAB_BUNDLES, true, 0, false, false)
                          : nullptr;
    if (!store) {
        Debug::LogWarning("[SagaScreen] the store did not open; the dust tutorial ends");
        EndDustTutorial();
        OnDustTutorialStoreClosed();
        co_return;
    }
    dustStore_ = store;
    if (UIButton* b = buttonDust.get()) store->dustCounter = b->gameObject();
    dustWindow_ = ui->ShowDustTutorialWindow(nullptr, nullptr);
    if (!dustWindow_) Debug::LogWarning("[SagaScreen] the dust tutorial window did not open; the store is shown at once");

    if (dustWindow_) {
        // The box drops in first; the prompt waits for its bounce.
        for (float waited = 0;; waited += 0.1f) {
            DustTutorialWindow* w = dustWindow_.get();
            Animator* anim = w ? w->CinematicAnimator() : nullptr;
            if (anim && anim->IsCurrentState(DustTutorialWindow::kBounceState, 0)) {
                co_await Seconds(1.5);
                break;
            }
            if (!w) break;
            if (waited >= kDustBoxTimeout) {
                Debug::Log("[SagaScreen] the dust box did not settle; the dust tutorial goes on");
                break;
            }
            co_await Seconds(0.1);
        }
    }

    if (DustTutorialWindow* w = dustWindow_.get()) {
        if (GameObject* box = w->message_box.get()) TweenService::Alpha(box, 0, 0.3f);
        if (GameObject* box = w->message_box_tap.get()) {
            box->SetActive(true);
            TweenService::Alpha(box, 0, 1, 0.3f);
        }
        tap = false;
        // Tested every 0.1 s; each test without a tap counts, and the last count answers.
        tapTests_ = 0;
        while (!tap) {
            co_await Seconds(0.1);
            if (tap) break;
            if (++tapTests_ >= kTapTests) tap = true;
        }
    }

    if (DustTutorialWindow* w = dustWindow_.get()) {
        if (GameObject* box = w->message_box.get()) box->SetActive(false);
        if (GameObject* box = w->message_box_tap.get()) box->SetActive(false);
    }
    if (TextMesh* text = tutorial_text.get()) TweenService::Alpha(text->gameObject(), 0, 0.3f);
    if (StoreMenu* s = dustStore_.get()) s->SetVisible();
    if (SagaMenu* bar = Menu()) bar->BringToFrontStoreButton(false);
    if (DustTutorialWindow* w = dustWindow_.get())
        if (Animator* anim = w->CinematicAnimator()) anim->SetBool(DustTutorialWindow::kTapToSkip, true);
    co_await Seconds(0.5);

    if (DustTutorialWindow* w = dustWindow_.get())
        if (GameObject* blurr = w->blurr.get()) {
            const Vector3 to = transform()->position();
            TweenService::Move(blurr, {to.x, to.y, blurr->transform()->position().z}, 0.8333f);
        }
    co_await Seconds(0.2);

    if (StoreMenu* s = dustStore_.get()) s->AddTutorialDust();
    ShowText(tutorial_text.get(), Locale::GetWrappedString("EARN_OR_BUY_FAIRY_DUST", 32));
    if (DustTutorialWindow* w = dustWindow_.get()) w->StartClosing();
    dustWindow_.reset();
    co_await Seconds(4.5);

    if (TutorialMask* mask = MapTutorialMask()) mask->gameObject()->SetActive(false);
    if (TextMesh* text = tutorial_text.get()) {
        text->text = Locale::GetWrappedString("FAIRYDUST_ANYTHING", 32);
        text->gameObject()->SetActive(true);
    }
    if (StoreMenu* s = dustStore_.get()) s->SwitchTab(StoreMenu::TAB_BUNDLES);
    co_await Seconds(0.5);

    EndDustTutorial();
}

void SagaScreen::EndDustTutorial() {
    // Taken down at once: it may not even have started its fade-in yet.
    if (DustTutorialWindow* w = dustWindow_.get(); w && !w->IsClosed()) w->Close();
    dustWindow_.reset();
    if (DustContainer* counter = CounterOf(buttonDust.get())) counter->StopTutorial();
    if (TutorialMask* mask = MapTutorialMask()) mask->FadeOut(0);
    if (StoreMenu* s = dustStore_.get()) s->tutorial = false;
    dust_tutorial = false;
    dust_tutorial_phase = 0;
    // Done for good, whether or not the player kept the store open for its dust.
    UserData::Instance()->SetStoreTutorial1(true);
    if (SagaMenu* bar = Menu()) bar->UpdateBallEndLessAnniversaryButtons();
}

// The store's close action, at any time after it opened: a tutorial still under way runs on
// to its end without the store.
void SagaScreen::OnDustTutorialStoreClosed() {
    dustStore_.reset();
    SagaMenu* bar = Menu();
    if (bar) bar->SendToBackStoreButton(false);
    isLoading = false;
    if (TextMesh* text = tutorial_text.get()) text->gameObject()->SetActive(false);
    if (TutorialMask* mask = MapTutorialMask()) mask->gameObject()->SetActive(false);
    if (bar) bar->ShowButtons(false, false);
    GlobalVars::unlockNextLevelAnim = should_show_anim;
    if (GlobalVars::unlockNextLevelAnim)
        if (Levels* l = levels.get())
            if (LevelList* list = l->GetLevelList()) list->TryUnlockAnims(true);
}

/*
 * Runs the prize wheel's window, both as a daily streak wheel and as a wheel for extra moves
 * during a level. SetupWheel compares the saved streak with the days passed and calls SetLocked,
 * which sets the lock state and fades the matching parts in or out. While the wheel is open,
 * Update watches its speed and, once a strong spin has come to rest, calls WinSituation and locks
 * it again. While it is locked, UpdateTimer shows the countdown and runs SetupWheel anew at its
 * end. Dust or a video opens a locked wheel through DelayedUnlock instead. Closing and destruction
 * both call PayWonDust, so a prize still on its way is not lost.
 */
#include "store/SpinWheelStage2.h"
#include <cmath>
#include <cstdio>
#include <vector>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/fx/myTween.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "app/text/Locale.h"
#include "board/level/LevelData.h"
#include "board/look/BoardVisuals.h"
#include "effects/Anchor.h"
#include "effects/BranchGrow2.h"
#include "effects/ImagesFlip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "app/config/HollidaysManager.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"
#include "play/ConnectGame.h"
#include "play/Powerup.h"
#include "play/PowerupManager.h"
#include "saga/SagaMenu.h"
#include "store/FillPie.h"
#include "store/PlayerProfile.h"
#include "store/PopulatePowerups.h"
#include "store/SpinWheelDecor.h"
#include "store/WheelSpin.h"
#include "store/WinMessage.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/UsePowerup.h"
#include "ui/widgets/FillBar.h"

namespace {
// Pads to at least two digits and turns negatives into "00": 7 gives "07", 125 stays "125".
std::string D2(long long v) {
    char b[24];
    std::snprintf(b, sizeof b, "%02lld", v < 0 ? 0 : v);
    return b;
}
}  // namespace

// ---------------------------------------------------------------- statics

bool SpinWheelStage2::IsLocked() {
    // The spin is taken while fewer days have passed since the streak's start than were counted.
    // With 3 days counted, 2 days passed means locked and 3 means open. SetupWheel uses the same
    // comparison, so the two must change together.
    UserData* ud = UserData::Instance();
    const int64_t d = PlayerProfile::DaysSinceStreakStart();
    const int u = ud->continousDaysLoggedIn;
    wasLocked = ud->lastLoginPerDay > 0 && d < u;
    return wasLocked;
}

// Each call takes a frame's time off the timer, so it should be called once a frame; more calls
// would shorten the wait.
bool SpinWheelStage2::CanBeDisplayedWithAutoShow() {
    autoshowTimer -= Time::deltaTime;
    return autoshowTimer < 0;
}

// ---------------------------------------------------------------- helpers

SagaMenu* SpinWheelStage2::Bar() { return Engine::FindObjectOfType<SagaMenu>(); }
PopulatePowerups* SpinWheelStage2::Populate() const { return GetComponent<PopulatePowerups>(); }
int SpinWheelStage2::u() const { return UserData::Instance()->continousDaysLoggedIn; }

// Accepts null, so callers can pass parts that a window lacks. Without a myTween the part keeps
// its present state.
void SpinWheelStage2::ShowPart(GameObject* o, bool on, float delay) {
    if (!o) return;
    if (myTween* tw = myTween::Instance()) tw->ActivateFade(o, on, delay);
}

void SpinWheelStage2::SaturationAll(float value, float time) {
    myTween* tw = myTween::Instance();
    if (!tw || !wheelSpin) return;
    tw->FadeSaturation(wheelSpin->gameObject(), value, time, 0);
}

void SpinWheelStage2::SetButtonText(const std::string& s) {
    if (UIButton* b = defaultButton.get()) {
        b->gameObject()->SetActive(true);
        if (auto* t = dynamic_cast<UITextButton*>(b)) t->SetText(s);
    }
}

int SpinWheelStage2::getLevelForActivateAds() {
    showAdsAfterLevel = PlayerProfile::ConfigInt("ActivateWheelAdsLevel", showAdsAfterLevel);
    return showAdsAfterLevel;
}

// The lookup succeeds during a level and is then remembered, so the button is lowered once per
// lookup. ClosingOperations sets the offset to -1.5 again.
void SpinWheelStage2::GetDustButton() {
    if (dustButton) return;
    if (ConnectGame* game = Engine::FindObjectOfType<ConnectGame>())
        if (BoardVisuals* look = game->boardVisuals.get()) {
            dustButton = look->buttonFairyDust;
            // Over a level the button stands lower, clear of the wheel.
            if (GameObject* b = dustButton.get())
                if (auto* a = b->GetComponent<::Anchor>()) a->offset.y = -3;
        }
}

// ---------------------------------------------------------------- creation

void SpinWheelStage2::Start() {
    if (UITextButton* b = unlockWheelWithDustButton.get()) {
        b->SetText(Locale::GetString("UNLOCK_NOW"));
        b->gameObject()->SetActive(false);
        b->OnPress.Add([this] { UnlockWheelByDust(); });
    }
    _startedClosing = false;
    // Has to be read before SetupWheel, which writes the login time itself.
    firstTimeEver = UserData::Instance()->lastLoginPerDay == 0;
    if (wheelMode != WheelModeFreeSpinForFreeMoves) {
        use_pause_overlay = true;
        close_overlay = false;
        open_overlay = true;
        close_overlay_on_default = true;
    }
    SetButtonText(Locale::GetString("CONTINUE"));
    // Must be set before SetupWheel: it makes SetupWheel leave the filling of the disc to the
    // first Update.
    needsPopulatePowerups = true;
    if (GameObject* v = playVideoButton.get()) {
        if (auto* b = v->GetComponent<UIButton>()) b->OnPress.Add([this] { PlayVideo(); });
        v->SetActive(false);
        const std::vector<TextMesh*> texts = v->GetComponentsInChildren<TextMesh>(true);
        // Texts are replaced by position, so a button with another number of texts keeps its own.
        if (texts.size() == 2) {
            texts[0]->text = Locale::GetString("WHEEL_FREE");
            texts[1]->text = Locale::GetString("WHEEL_VIDEO");
        }
        if (wheelMode == WheelModeFreeSpinForFreeMoves) StylizeVideoButton();
    }
    SaturationAll(1, 0);
    if (GameObject* t = timeMessage.get()) t->SetActive(false);
    SetupWheel();
    UIInteractiveWindow::Start();
    if (WinMessage* w = winMessage.get()) w->gameObject()->SetActive(false);
    if (GameObject* t = tutorialObject.get()) {
        if (auto* m = t->GetComponentInChildren<TextMesh>(true)) m->text = Locale::GetString("WHEEL_SWIPE");
        t->SetActive(false);
    }
    // Speed 0 holds the bags' animation still until something else starts it.
    if (GameObject* bags = fairyDustBags.get())
        if (auto* a = bags->GetComponent<Animator>()) a->speed = 0;
    if (TextMesh* t = topTitle1.get()) t->text = Locale::GetString("WHEEL_TITLE_BIG");
    if (TextMesh* t = topContent1.get()) t->text = Locale::GetString("WHEEL_CONSECUTIVE");
    if (TextMesh* t = topTitle2.get()) t->text = Locale::GetString("AD_WHEEL");
    if (TextMesh* t = topContent2.get()) t->text = Locale::GetString("WATCH_VIDEOS");
    // The second title pair starts transparent because it lies over the first; SetTopTitleVariant
    // swaps them.
    if (myTween* tw = myTween::Instance()) {
        if (topTitle2) tw->SpriteAlphaFade(topTitle2->gameObject(), 0, 0, 0);
        if (topContent2) tw->SpriteAlphaFade(topContent2->gameObject(), 0, 0, 0);
    }
    if (GameObject* v = middleDotVideo.get()) v->SetActive(false);
    if (WheelSpin* w = wheelSpin.get()) {
        if (wheelMode == WheelModeFreeSpinForFreeMoves) w->isFreeMovesSpin = true;
        // The wheel keeps this callback, so it holds a Ref that can be tested rather than a bare
        // `this`.
        Ref<SpinWheelStage2> self(this);
        w->OnSpin = [self] { if (self) self->OnWheelStartsSpinning(); };
    }
    if (TextMesh* t = fairyDustMeterDaysText.get()) t->text = Locale::GetString("WHEEL_DAYS");
    SetupLooks();
    _extraMovesWon = 0;
}

// Switches the decoration by mode. Parts hidden for the extra-moves wheel are not shown again for
// the daily one, so a window is expected to keep its mode's look.
void SpinWheelStage2::SetupLooks() {
    const bool moves = wheelMode == WheelModeFreeSpinForFreeMoves;
    auto show = [this](const char* path, bool on) {
        // A path that is not found is skipped, which lets one list serve wheels with different
        // parts.
        if (GameObject* g = gameObject()->FindChild(path)) g->SetActive(on);
    };
    if (moves) {
        if (GameObject* t = topMessage.get()) t->SetActive(false);
        show(SpinWheelDecor::kGoldBranch1, false);
        show(SpinWheelDecor::kGoldBranch2, false);
        // The streak's meter and day bar (the window's own and the names a themed wheel uses).
        for (const char* p : {"Wheel/Canvas/Wheel/Meter", "Wheel/Canvas/Wheel/VerticalBar", "Wheel/Canvas/Wheel/FairyDust",
                              "Wheel/Canvas/Wheel/VerticlalBarCurrentSelection", "Wheel/Canvas/Wheel/DaysStr", "BarNumbers",
                              "BarNumbers_", "BarNumbersCheckMarks", "BarNumbersGlow", "DaysCounter", "DaySlots", "DayMarker", "DaysStr",
                              "FairyDustBags"})
            show(p, false);
    }
    show(SpinWheelDecor::kGoldBranch4, moves);
    show(SpinWheelDecor::kBlurRed, !moves);
    show(SpinWheelDecor::kBlurBlue, moves);
}

// ---------------------------------------------------------------- streak

void SpinWheelStage2::UpdateNumbersAndCheckmarks() {
    GameObject* numbers = barNumbers.get();
    GameObject* checks = barNumbersCheckMarks.get();
    if (!numbers || !numbers->activeInHierarchy()) return;
    // Numbers and check marks pair up by child index. With 3 days shown, children 0 to 2 show a
    // check mark and the rest their number; on the first day all show numbers.
    const int days = ShownDays();
    for (int i = 0; i < numbers->transform()->childCount(); ++i) {
        const bool showNumber = isFirstDay || i >= days;
        GameObject* n = numbers->transform()->GetChild(i)->gameObject();
        n->SetActive(showNumber);
        if (auto* flip = n->GetComponent<ImagesFlip>()) {
            flip->SetEnabled(showNumber);
            if (GameObject* other = flip->otherImage.get()) other->SetActive(showNumber);
        }
        if (checks && i < checks->transform()->childCount()) checks->transform()->GetChild(i)->gameObject()->SetActive(!showNumber);
    }
}

void SpinWheelStage2::SetupDay12Stuff() {
    for (auto& b : day12Branches)
        if (b) b->StartAnim(Random::Range(0.0f, 1.0f));
    if (GameObject* g = gameObject()->FindChild("Butterflies"))
        if (myTween* tw = myTween::Instance()) tw->ActivateParticleSystemDirect(g, true);
    // Tells SetLocked to leave the countdown hidden after this prize, as the streak has no further
    // day.
    isLastDay = true;
}

// While the newest day is counted but not yet shown, the row stays one behind: a count of 5 is
// drawn as 4.
int SpinWheelStage2::ShownDays() const { return u() - (dayCountedUnshown_ ? 1 : 0); }

// Works out whether the wheel is open. In the daily mode, with 3 days counted, 2 days passed means
// today's spin is used, 3 opens the wheel for day 4, and 4 means a missed day and a new streak. It
// can be called repeatedly, and UpdateTimer does so when the countdown ends.
void SpinWheelStage2::SetupWheel() {
    UserData* ud = UserData::Instance();
    PopulatePowerups* pop = Populate();
    GameObject* disc = wheelSpin ? wheelSpin->gameObject() : nullptr;
    if (wheelMode == WheelModeFreeSpinForFreeMoves) {
        // With no moment stored yet, the waiting time gets its starting point now.
        if (ud->lastFreeMovesSpinMoment == 0) ud->SetLastFreeMovesSpinMoment(Clock::Now().ticks);
        // Forced, because the wheel may already be locked when the countdown ends, and SetLocked
        // would then return without refreshing the buttons.
        SetLocked(true, 0, true);
        SetupLooks();
        if (!needsPopulatePowerups && pop) pop->FillItems(disc, PopulatePowerups::ExtraMovesStage);
        return;
    }
    UpdateNumbersAndCheckmarks();
    // Today's spin is already open, so the streak is not judged again and the items stay as they
    // are.
    if (mustIncrementDays) {
        SetLocked(false, 1);
        return;
    }
    isFirstDay = false;
    if (ud->lastLoginPerDay == 0) {
        isFirstDay = true;
        ud->SetLastLoginTimePerDay(0, true);
        // The first day is counted before its spin, so mustIncrementDays stays false on this path.
        ud->SetContinousDaysLoggedIn(1);
        if (FillBar* bar = daysCounter.get()) bar->ShowItems(0, 0, false, false);
        SetLocked(false, 1);
        UpdateNumbersAndCheckmarks();
        return;
    }
    const int64_t d = PlayerProfile::DaysSinceStreakStart();
    const int days = ud->continousDaysLoggedIn;
    // A missed day or a damaged start: a new streak. So is a 12-day streak whose clearing
    // never ran (the game stopped within the 5 s after the prize): there is no 13th day.
    if (days < d || (d == days && days >= PlayerProfile::kStreakDays) || ud->lastLoginPerDay < 0 || days <= 0) {
        ud->SetLastLoginTimePerDay(0, true);
        // Runs again with the login time cleared, so that the first-day branch above starts the
        // new streak.
        SetupWheel();
        UpdateNumbersAndCheckmarks();
        return;
    }
    if (d < days) {
        SetLocked(true, 0);
        if (FillBar* bar = daysCounter.get()) bar->ShowItems(0, days - 1, false, false);
        return;
    }
    SetLocked(false, 1);
    // The checks above leave only d equal to days, so the stage is the next day: 3 counted days
    // give stage 4.
    const int stage = static_cast<int>(d) + 1;
    // Before the first Update the day is only noted; afterwards the disc is refilled directly.
    if (needsPopulatePowerups) populatePowerupsDay = stage;
    else if (pop) pop->FillItemsAsync(disc, stage);
    if (FillBar* bar = daysCounter.get()) bar->ShowItems(0, days, false, false);
    // With 11 days counted, the spin now open is the twelfth.
    if (days == PlayerProfile::kStreakDays - 1) SetupDay12Stuff();
    mustIncrementDays = true;
}

// ---------------------------------------------------------------- locking

Routine SpinWheelStage2::SwitchBarButtonAfter(bool locked, float delay) {
    co_await Seconds(delay);
    // The bar is looked up after the wait, since it may have appeared or gone meanwhile.
    if (SagaMenu* bar = Bar()) bar->SwitchDailySpinButton(locked ? 1 : 0);
}

Routine SpinWheelStage2::ClearLockingAfter(float delay) {
    co_await Seconds(delay);
    // Until this runs, UpdateTimer neither writes the countdown nor calls SetupWheel.
    _isLocking = false;
}

// The daily wheel can show its message at any time. For extra moves, a dust spender needs 2 failed
// levels and another player 4, and more than a second of waiting must remain: 3 fails are enough
// for the first and too few for the second.
bool SpinWheelStage2::CanShowTimeMessage() const {
    if (wheelMode != WheelModeFreeSpinForFreeMoves) return true;
    const bool spender = PlayerProfile::IsDustSpender();
    const int fails = PlayerProfile::GetNumberOfLevelFails();
    if ((spender && fails < 2) || (!spender && fails < 4)) return false;
    return PlayerProfile::TimeTillNextFreeSpinForMoves().TotalSeconds() > 1;
}

void SpinWheelStage2::SetLocked(bool locked, float delay, bool force) {
    // A negative state passes both tests, so the first call takes effect whichever way it goes.
    if (!force && ((locked && _isLocked >= 1) || (!locked && _isLocked == 0))) return;
    _isLocked = locked ? 1 : 0;
    UpdateNumbersAndCheckmarks();
    StartRoutine(SwitchBarButtonAfter(locked, delay), "SwitchBarButton");
    GameObject* cont = defaultButton ? defaultButton->gameObject() : nullptr;
    myTween* tw = myTween::Instance();
    if (locked) {
        _isLocking = true;
        // The message and Continue go away at once and come back after the delay, which leaves the
        // time between free for the prize.
        ShowPart(timeMessage.get(), false, 0);
        ShowPart(cont, false, 0);
        if (tw && wheelSpin) tw->FadeSaturation(wheelSpin->gameObject(), 0, delay, 0);
        // Spinning stops being possible at once, although the colours fade only after the delay.
        if (WheelSpin* w = wheelSpin.get()) w->canSpin = false;
        const bool t = CanShowTimeMessage();
        if (!isLastDay) ShowPart(timeMessage.get(), t, delay);
        ShowPart(cont, true, delay);
        // A running wait on the extra-moves wheel offers the unlock for dust. Otherwise that
        // wheel, or a daily wheel past its second spin and the ads level, hides the offers, except
        // on the last day.
        if (wheelMode == WheelModeFreeSpinForFreeMoves && t && PlayerProfile::TimeTillNextFreeSpinForMoves().TotalSeconds() > 1) {
            ShowUnlockWheelWithDustButton(delay);
        } else if (wheelMode == WheelModeFreeSpinForFreeMoves ||
                   (UserData::Instance()->numWheelSpins >= 2 && UserData::Instance()->lastLevelUnlocked() > getLevelForActivateAds())) {
            if (!isLastDay) {
                if (unlockWheelWithDustButton) ShowPart(unlockWheelWithDustButton->gameObject(), false, delay);
                ShowPart(playVideoButton.get(), false, delay);
                ShowPart(dustButton.get(), false, delay);
            }
        }
        // Undoes the dot that DelayedUnlock switched on, once the extra spin has been used.
        if (middleDotVideo && middleDotVideo->activeSelf()) {
            ShowPart(middleDotVideo.get(), false, delay);
            ShowPart(middleDotNormal.get(), true, delay);
        }
        // The countdown rests one second longer than the delay: after a win with 8.3 s, that is
        // 9.3 s.
        StartRoutine(ClearLockingAfter(delay + 1), "ClearLocking");
    } else {
        // Empties the old countdown so that a stale time does not show when the panel next
        // appears.
        for (const char* p : {"Canvas/TimerText", "Canvas/TimerMessage"})
            if (GameObject* t = timeMessage ? timeMessage->FindChild(p) : nullptr)
                if (auto* m = t->GetComponent<TextMesh>()) m->text.clear();
        if (tw && wheelSpin) tw->FadeSaturation(wheelSpin->gameObject(), 1, delay, 0);
        if (WheelSpin* w = wheelSpin.get()) w->canSpin = true;
        ShowPart(playVideoButton.get(), false, 0.5f);
        ShowPart(timeMessage.get(), false, 0.5f);
        ShowPart(cont, false, 0);
        if (tw && backgroundGlow2) tw->ActivateParticleSystem(backgroundGlow2.get(), true, 0, 0.5f);
        UnlockWheelEffect(1.5f, 2.1f);
        SetTopTitleVariant(1);
    }
    if (GameObject* e = currentDayEffect.get())
        for (ParticleSystem* ps : e->GetComponentsInChildren<ParticleSystem>(true)) ps->emissionEnabled = _isLocked == 0;
}

// ---------------------------------------------------------------- frames

void SpinWheelStage2::Update() {
    UIInteractiveWindow::Update();
    WheelSpin* w = wheelSpin.get();
    if (needsPopulatePowerups) {
        // The stage is -1 for extra moves, the day noted by SetupWheel if it opened a new one, and
        // otherwise the counted day, as on the first day or while locked.
        if (PopulatePowerups* pop = Populate())
            pop->FillItems(w ? w->gameObject() : nullptr, wheelMode == WheelModeFreeSpinForFreeMoves ? -1
                                                          : populatePowerupsDay >= 1 ? populatePowerupsDay
                                                                                     : u());
        needsPopulatePowerups = false;
    }
    if (_isLocked != 0) {
        UpdateTimer();
    } else if (w) {
        const float a = std::fabs(w->getSpinningSpeed());
        // Remembers the fastest speed of this spin. A win needs a peak above 450 before the wheel
        // rests, so a weak push that reaches 300 gives no prize.
        maxRotationSpeed = std::max(maxRotationSpeed, a);
        if (a < WheelSpin::kRestSpeed && maxRotationSpeed > 450) {
            WinSituation();
            SetLocked(true, 8.3f);
            w->setSpinningSpeed(0);
            // Clears the peak, so the spin just paid cannot count as a win again when the wheel is
            // next unlocked.
            maxRotationSpeed = -1;
        }
        // Turning counts as well as spinning, so the hints also go away when the disc is merely
        // moved.
        if (std::max(a, std::fabs(w->getTurningSpeed())) > 5) {
            StopUnlockWheelEffect();
            if (myTween* tw = myTween::Instance(); tw && backgroundGlow2)
                tw->ActivateParticleSystem(backgroundGlow2.get(), false, 0, 0.5f);
            ShowTutorial(false);
            tutorialTimer = 0;
        } else if (maxRotationSpeed < 450) {
            // The swipe hint appears after more than 2 s at rest, provided no strong spin is under
            // way.
            tutorialTimer += Time::deltaTime;
            if (tutorialTimer > 2) ShowTutorial(true);
        }
    }
    if (HasFinishedShowing() && wheelMode != WheelModeFreeSpinForFreeMoves) UpdateDayMarker();
    if (GameObject* t = timeMessage.get()) {
        Vector3 p = t->transform()->position();
        // Holds the panel at world x 0 each frame, whatever sideways shift its parents have.
        t->transform()->SetPosition({0, p.y, p.z});
    }
}

void SpinWheelStage2::LateUpdate() {
    // The window's own fade-in takes everything under it to full alpha, the parts meant to be
    // transparent too: the title pair not in use (drawn over the other until a title fade ran
    // again), the day bar's discs of the days not reached and the days' glows (the whole row
    // would show lit at first and then change its look). They are put back while the fade
    // runs and once after its last step.
    const bool fading = TweenService::IsTweening(gameObject());
    if (!fading && !fadeInSettling_) return;
    fadeInSettling_ = fading;
    const bool second = titleVariant_ == 2;
    // Picks the pair opposite to titleVariant_, so that field must be right before the fade
    // starts.
    TextMesh* unused[] = {second ? topTitle1.get() : topTitle2.get(), second ? topContent1.get() : topContent2.get()};
    for (TextMesh* t : unused)
        if (t) t->color.a = 0;
    if (FillBar* bar = daysCounter.get())
        for (int i = 0; i < bar->GetItemsCount() && i < static_cast<int>(bar->itemsAlpha.size()); ++i)
            if (bar->itemsAlpha[static_cast<size_t>(i)] <= 0)
                if (auto* sr = bar->transform()->GetChild(i)->gameObject()->GetComponent<SpriteRenderer>()) sr->color.a = 0;
    if (GameObject* numbers = barNumbers.get())
        for (ImagesFlip* flip : numbers->GetComponentsInChildren<ImagesFlip>(true)) {
            GameObject* glow = flip->otherImage.get();
            // A glow whose flip is running is left alone, or its alpha would be overwritten in the
            // middle of the flip.
            if (!glow || flip->IsRoutineRunning("_FlipImages")) continue;
            for (SpriteRenderer* sr : glow->GetComponentsInChildren<SpriteRenderer>(true)) sr->color.a = 0;
            for (TextMesh* t : glow->GetComponentsInChildren<TextMesh>(true)) t->color.a = 0;
        }
}

// Gives an empty text when the panel, the path or its TextMesh is missing, the same as for an
// empty message.
std::string SpinWheelStage2::MessagePanelText(const char* path) const {
    GameObject* t = timeMessage ? timeMessage->FindChild(path) : nullptr;
    TextMesh* m = t ? t->GetComponent<TextMesh>() : nullptr;
    return m ? m->text : std::string();
}

void SpinWheelStage2::UpdateTimer() {
    // A wheel opened after a video has no countdown, and one still being locked must not have its
    // message rewritten or be set up again.
    GameObject* panel = timeMessage.get();
    if (!panel || !panel->activeInHierarchy() || _isLocked < 1 || wheelMode == WheelModeFreeSpinAfterVideo || _isLocking)
        return;
    const bool moves = wheelMode == WheelModeFreeSpinForFreeMoves;
    const TimeSpan r = moves ? PlayerProfile::TimeTillNextFreeSpinForMoves() : PlayerProfile::TimeTillNextDailySpin(false);
    auto text = [panel](const char* path) -> TextMesh* {
        GameObject* t = panel->FindChild(path);
        return t ? t->GetComponent<TextMesh>() : nullptr;
    };
    if (TextMesh* m = text("Canvas/TimerMessage"))
        m->text = moves ? Locale::GetString("FREE_SPIN_AVAILABLE_IN")
                        : Locale::ReplaceAll(Locale::GetString("WHEEL_AVAILABLE_IN"), "%1", std::to_string(PlayerProfile::NextStreakDay(u())));
    const long long total = static_cast<long long>(std::floor(r.TotalSeconds()));
    // 3725 s shows as 01:02:05 and 3599 s as 59:59. Exactly 3600 s is not above the limit and
    // shows as 60:00. Negative time shows as zeros.
    const long long h = total / 3600, m = (total / 60) % 60, s = total % 60;
    if (TextMesh* t = text("Canvas/TimerText"))
        t->text = r.TotalSeconds() > 3600 ? D2(h) + ":" + D2(m) + ":" + D2(s) : D2(total / 60) + ":" + D2(s);
    if (r.TotalSeconds() < 1) SetupWheel();
    // Applies to locales that begin with "it". The scale is assigned, not multiplied, so repeating
    // it each frame does not shrink the panel further.
    if (Locale::currentLocale.rfind("it", 0) == 0) panel->transform()->localScale = {0.9f, 0.9f, 1};
}

void SpinWheelStage2::SetTopTitleVariant(int v) {
    // Anything but 2 counts as 1. It is stored before the tween check because LateUpdate depends
    // on it.
    titleVariant_ = v == 2 ? 2 : 1;
    myTween* tw = myTween::Instance();
    if (!tw) return;
    const float first = v == 2 ? 0.f : 1.f;
    if (v != 2)
        if (TextMesh* t = topContent1.get()) t->text = Locale::GetString("WHEEL_CONSECUTIVE");
    for (TextMesh* t : {topTitle1.get(), topContent1.get()})
        if (t) tw->SpriteAlphaFade(t->gameObject(), first, 1, 0);
    for (TextMesh* t : {topTitle2.get(), topContent2.get()})
        if (t) tw->SpriteAlphaFade(t->gameObject(), 1 - first, 1, 0);
}

void SpinWheelStage2::OnWheelStartsSpinning() {
    // With Continue gone, OnBackButton does nothing either, so the window cannot be left by it
    // during a spin.
    ShowPart(defaultButton ? defaultButton->gameObject() : nullptr, false, 0);
    if (myTween* tw = myTween::Instance(); tw && topMessage) tw->SpriteAlphaFade(topMessage.get(), 0, 0.7f, 0);
}

void SpinWheelStage2::ShowTutorial(bool show) {
    // Update calls this every frame, and without the check each call would start the fade afresh.
    if (show == tutorialShown) return;
    tutorialShown = show;
    ShowPart(tutorialObject.get(), show, show ? 0 : 0.5f);
}

// ---------------------------------------------------------------- extra-moves unlock

void SpinWheelStage2::ShowUnlockWheelWithDustButton(float delay) {
    ShowPart(playVideoButton.get(), false, delay);
    if (UITextButton* b = unlockWheelWithDustButton.get()) {
        ShowPart(b->gameObject(), true, delay);
        if (GameObject* a = b->gameObject()->FindChild("Ammount/Text"))
            if (auto* t = a->GetComponent<TextMesh>()) t->text = std::to_string(PlayerProfile::GetDustForWheelUnlock());
    }
    GetDustButton();
    // Once extra moves have been won, the dust button stays hidden.
    if (_extraMovesWon <= 0) ShowPart(dustButton.get(), true, delay);
}

// Too little dust gives a message and changes nothing else. Otherwise the price is taken at once,
// while the wheel opens about 3 s later in DelayedUnlock.
void SpinWheelStage2::UnlockWheelByDust() {
    const int p = PlayerProfile::GetDustForWheelUnlock();
    if (UserData::Instance()->fairyDust < p) {
        if (UIManager* ui = UIManager::Instance())
            ui->ShowTimedMessage(Locale::GetWrappedString("EARN_OR_BUY_FAIRY_DUST", 32), nullptr, "DimingMask", 0, 3);
        return;
    }
    UserData::Instance()->AddFairyDust(-p);
    StartRoutine(DelayedUnlock(), "DelayedUnlock");
    if (UITextButton* b = unlockWheelWithDustButton.get()) ShowPart(b->gameObject(), false, 0.5f);
    ShowPart(timeMessage.get(), false, 0.5f);
    PlayerProfile::ResetFreeSpinForMovesTimer();
    ShowPart(dustButton.get(), false, 1.6f);
    ShowPart(defaultButton ? defaultButton->gameObject() : nullptr, false, 0);
}

Routine SpinWheelStage2::DelayedUnlock() {
    // The wand that unlocks the wheel, under the window's "MagicWand" with its own scale.
    Ref<GameObject> wand;
    if (GameObject* place = gameObject()->FindChild("MagicWand")) {
        if (GameObject* w = Instantiate(SpinWheelDecor::kUnlockWand, place->transform())) {
            w->transform()->localPosition = Vector3::zero();
            // The wand takes over the window's layer on all its parts, so that it is drawn
            // together with the window.
            for (Transform* t : w->transform()->GetComponentsInChildren<Transform>(true)) t->gameObject()->layer = gameObject()->layer;
            wand = w;
            AudioManager* am = AudioManager::Instance();
            if (AudioSource* src = w->GetComponentInChildren<AudioSource>(true); src && am && am->SfxEnabled()) {
                // The wand's template gives its AudioSource no clip, so one is supplied here.
                if (!src->clip) src->clip = AudioManager::SoundList->find_new_item;
                src->Play();
            }
        }
    }
    ShowPart(defaultButton ? defaultButton->gameObject() : nullptr, false, 0);
    co_await Seconds(3);
    // An extra-moves wheel keeps its mode. A daily one changes to the after-video mode, in which
    // UpdateTimer does nothing.
    if (wheelMode != WheelModeFreeSpinForFreeMoves) wheelMode = WheelModeFreeSpinAfterVideo;
    // Set directly, not through SetLocked, which would also switch the bar's button and bring back
    // the first title pair.
    _isLocked = 0;
    SetTopTitleVariant(2);
    ShowPart(defaultButton ? defaultButton->gameObject() : nullptr, true, 2.8f);
    if (myTween* tw = myTween::Instance(); tw && wheelSpin) tw->FadeSaturation(wheelSpin->gameObject(), 1, 0.8f, 0);
    if (WheelSpin* w = wheelSpin.get()) w->canSpin = true;
    // A daily wheel opened this way is filled with the items of stage 1, whatever the streak's
    // day.
    if (wheelMode != WheelModeFreeSpinForFreeMoves)
        if (PopulatePowerups* pop = Populate()) pop->FillItemsAsync(wheelSpin ? wheelSpin->gameObject() : nullptr, 1);
    co_await Seconds(1.5);
    // The wand may have been destroyed during the wait, so the Ref is tested again. Its removal at
    // 1.5 s comes after the fade begins at 1 s.
    if (GameObject* w = wand.get()) {
        ShowPart(w, false, 1);
        Destroy(w, 1.5f);
    }
    ShowPart(middleDotVideo.get(), true, 0);
    ShowPart(middleDotNormal.get(), false, 0);
    // Restarts the wait for the next free spin from the moment of this unlock.
    if (wheelMode == WheelModeFreeSpinForFreeMoves) UserData::Instance()->SetLastFreeMovesSpinMoment(Clock::Now().ticks);
}

// ---------------------------------------------------------------- video road

void SpinWheelStage2::StylizeVideoButton() {
    GameObject* v = playVideoButton.get();
    if (!v) return;
    const std::vector<TextMesh*> texts = v->GetComponentsInChildren<TextMesh>(true);
    if (texts.size() != 2) return;
    texts[0]->text = Locale::GetString("FREE_MOVES_CLONE");
    Transform* first = texts[0]->transform();
    first->localPosition = {first->localPosition.x, 0.12f, first->localPosition.z};
    first->localScale = Vector3::one() * 1.2f;
    texts[1]->text.clear();
}

// Plays nothing: it reports that there is no video and takes the failure path, which brings the
// countdown back after 1.5 s.
void SpinWheelStage2::PlayVideo() {
    ShowPart(playVideoButton.get(), false, 0.5f);
    ShowPart(timeMessage.get(), false, 0.5f);
    if (UIManager* ui = UIManager::Instance()) ui->ShowTimedMessage(Locale::GetString("NO_VIDEO"), nullptr, "Default", -100, 3);
    OnVideoFinished(false);
}

// A video that was shown opens the wheel by the same routine as paying with dust.
void SpinWheelStage2::OnVideoFinished(bool shown) {
    if (AudioManager* a = AudioManager::Instance()) a->ResumeMusic();
    if (shown) StartRoutine(DelayedUnlock(), "DelayedUnlock");
    else StartRoutine(DelayedReactivation(1.5f), "DelayedReactivation");
}

Routine SpinWheelStage2::DelayedReactivation(float delay) {
    co_await Seconds(delay);
    ShowPart(playVideoButton.get(), false, 0);
    // Asked again after the wait, since the countdown may have run out meanwhile.
    ShowPart(timeMessage.get(), CanShowTimeMessage(), 0);
}

Routine SpinWheelStage2::DelayedVideoFinished(bool) { co_await Seconds(0.6); }

// ---------------------------------------------------------------- closing

void SpinWheelStage2::ClosingOperations() {
    // Continue and the back button both come through here, and the bar, the offer and the overlay
    // must be handled once per opening.
    if (_startedClosing) return;
    _startedClosing = true;
    // A prize whose burst has not reached the counter yet is paid now.
    PayWonDust();
    if (SagaMenu* bar = Bar()) {
        bar->SwitchDailySpinButton(-1);
        // The counter the prize flew into goes back to its place on the bar, out of the way
        // the wheel's window had made it step.
        if (dustCounterForward_) bar->SendToBackStoreButton(false);
    }
    dustCounterForward_ = false;
    if (wheelMode == WheelModeFreeSpinForFreeMoves) {
        GetDustButton();
        ConnectGame* game = Engine::FindObjectOfType<ConnectGame>();
        // Leaving without extra moves opens the power-up offer, with the dust button as its
        // counter. Having won some, the window forces the overlay closed and hides the button.
        if (game && _extraMovesWon <= 0) {
            Ref<GameObject> button = dustButton;
            // Holds its own Ref to the button, since the offer can end after this window is gone.
            auto hide = [button] { if (button) button->SetActive(false); };
            if (UIManager* ui = UIManager::Instance())
                if (UsePowerup* offer = ui->ShowInteractiveWindow<UsePowerup>(hide, hide)) offer->dustCounter = button;
            ShowPart(button.get(), true, 0);
        } else if (_extraMovesWon > 0) {
            force_close_overlay = true;
            ShowPart(dustButton.get(), false, 0);
        }
    } else if (myTween* tw = myTween::Instance()) {
        if (backgroundGlow2) tw->ActivateParticleSystem(backgroundGlow2.get(), false, 0, 0.5f);
        if (daysCounter) tw->ActivateParticleSystem(daysCounter->gameObject(), false, 0, 0.5f);
    }
    if (GameObject* b = dustButton.get())
        if (auto* a = b->GetComponent<::Anchor>()) a->offset.y = -1.5f;
}

void SpinWheelStage2::OnBackButton() {
    UIButton* b = defaultButton.get();
    // Back works only while Continue is visible, so a running spin or the wait for a prize cannot
    // be skipped.
    if (!b || !b->gameObject()->activeInHierarchy()) return;
    // Start switched closing of the overlay off, so it must be allowed again before the base class
    // closes the window.
    close_overlay = close_overlay_on_default;
    ClosingOperations();
    UIInteractiveWindow::OnBackButton();
}

void SpinWheelStage2::OnDefaultButtonPressed() {
    ClosingOperations();
    UIInteractiveWindow::OnDefaultButtonPressed();
}

void SpinWheelStage2::StartClosing() {
    UIInteractiveWindow::StartClosing();
    if (myTween* tw = myTween::Instance()) {
        // The wheel and the message are faded to transparent here, in addition to what the base
        // class does on closing.
        if (GameObject* wheel = gameObject()->FindChild("Wheel")) tw->SpriteColorFade(wheel, Color(1, 1, 1, 0), 0.6f, 0);
        if (GameObject* t = timeMessage.get()) {
            tw->ActivateParticleSystem(t, false, 0, 0.5f);
            tw->SpriteColorFade(t, Color(1, 1, 1, 0), 0.6f, 0);
        }
    }
}

void SpinWheelStage2::OnDestroy() {
    // Ends any remaining wait for the automatic display.
    autoshowTimer = 0;
    // Torn down without closing (a scene change): a won prize is still paid.
    PayWonDust();
    UIInteractiveWindow::OnDestroy();
}

// Shows the part named by the active holiday and hides the golden branches. Inactive children are
// searched too, so the decoration can start hidden. If no child bears the name, the plain look
// stays.
void SpinWheelStage2::SetHollyDayFluff() {
    HollidaysManager* h = HollidaysManager::Instance();
    const HollidaysManager::Holliday* theme = h ? h->GetFirstActiveHollyday() : nullptr;
    if (!theme || theme->window_decorator_name.empty()) return;
    for (Transform* t : GetComponentsInChildren<Transform>(true)) {
        if (t->gameObject()->name != theme->window_decorator_name) continue;
        t->gameObject()->SetActive(true);
        for (Transform* o : GetComponentsInChildren<Transform>(true)) {
            const std::string& n = o->gameObject()->name;
            if (n == "GoldBranch1" || n == "GoldBranch2" || n == "GoldBranch3" || n == "GoldBranch4") o->gameObject()->SetActive(false);
            if (theme->disable_window_evolution && n == "Evolution") o->gameObject()->SetActive(false);
        }
    }
}

void SpinWheelStage2::ScaleToScreen() {
    // The old size is copied before the base call, which may replace it, as the comparison below
    // needs it.
    const int w = oldScreenWidth, h = oldScreenHeight;
    UIInteractiveWindow::ScaleToScreen();
    if (Screen::width() != w || Screen::height() != h) {
        // Makes the next GetDustButton look the button up again and lower it anew.
        dustButton.reset();
        // Multiplies the scale left by the base class, for example 0.8 to 1.0 in portrait. The
        // check for a changed size keeps repeated calls from enlarging the window again and again.
        if (Screen::width() < Screen::height()) transform()->localScale = transform()->localScale * 1.25f;
    }
}

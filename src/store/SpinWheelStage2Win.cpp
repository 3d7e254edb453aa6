// The daily wheel's win: the prize under the pointer paid, the streak counted, the
// celebration and, in three cases, the window closing by itself.
#include "store/SpinWheelStage2.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/fx/myTween.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "app/text/Locale.h"
#include "board/level/LevelData.h"
#include "board/look/BoardVisuals.h"
#include "effects/BranchGrow2.h"
#include "effects/ExplodeWithGravityPull.h"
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
#include "store/WheelSpin.h"
#include "store/WinMessage.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/UsePowerup.h"
#include "ui/widgets/FillBar.h"

namespace {
// A prefix test: rfind searching from position 0 can match only at the very start, so "magic",
// "magic2" and "magic3" all count as dust.
bool IsDustPrize(const std::string& name) { return name.rfind("magic", 0) == 0; }
// Any name outside the first four, "move5" included, is worth 5 moves.
int ExtraMovesOf(const std::string& name) {
    if (name == "move1") return 1;
    if (name == "move2") return 2;
    if (name == "move3") return 3;
    if (name == "move4") return 4;
    return 5;
}
}  // namespace

// ---------------------------------------------------------------- grants

void SpinWheelStage2::GrantLives(int count) { UserData::Instance()->AddLives(count, false, true); }
// The type is cast without a check, so the caller has to sort out lives and negative values first,
// as PayTheWin does.
void SpinWheelStage2::GrantPowerup(int type, int count) {
    if (PowerupManager* pm = PowerupManager::Instance()) pm->AddPowerup(static_cast<Powerup::Types>(type), count);
}

// Context and music are switched even when no running game is found and false is returned. The
// moves are added before the loss is undone, so the level resumes with them already in its count.
bool SpinWheelStage2::GrantExtraMovesAndContinue(int moves) {
    GlobalVars::context = std::string("map1_in_game");
    if (AudioManager* a = AudioManager::Instance()) a->PlayMusic();
    ConnectGame* game = Engine::FindObjectOfType<ConnectGame>();
    if (!game || !game->levelData) return false;
    game->levelData->loseConditionMoves.AddAmount(moves);
    game->UndoLevelFailed();
    return true;
}

// ---------------------------------------------------------------- the win

void SpinWheelStage2::WinSituation() {
    UserData* ud = UserData::Instance();
    // The spin count, the prize and the streak day go into one save: a game stopped at any
    // moment after the wheel rests has all of them or none, so the wheel can never pay twice.
    ud->HoldSaves(true);
    // PayTheWin can return early in several places. Holding and releasing the saves around the
    // call means each of those paths still ends with the hold released.
    FillPie* pie = PayTheWin();
    ud->HoldSaves(false);
    if (pie) StartRoutine(_DoWinEffect(Ref<FillPie>(pie)), "_DoWinEffect");
}

// Pays for the slice under the pointer, fills in the prize panel and counts the streak day, all
// without waiting. Returns the slice to celebrate, or null when there is no wheel, no valid index
// or no FillPie at that index; WinSituation then starts no celebration.
FillPie* SpinWheelStage2::PayTheWin() {
    UserData* ud = UserData::Instance();
    if (wheelMode == WheelModeDefault) ud->IncrementWheelSpinsCount();
    // Read before the mode is reset below, because _DoWinEffect needs to know much later whether
    // this was the daily spin.
    _wasADailySpin = wheelMode == WheelModeDefault;
    const WheelMode m = wheelMode;
    if (AudioManager* a = AudioManager::Instance(); a && AudioManager::SoundList->wheel_stop_on_prize)
        a->PlaySfx(AudioManager::SoundList->wheel_stop_on_prize, false, 1);
    // The free-moves mode survives the spin: _DoWinEffect tests it to skip the dust steps and to
    // close the window at the end.
    if (wheelMode != WheelModeFreeSpinForFreeMoves) wheelMode = WheelModeDefault;
    WheelSpin* w = wheelSpin.get();
    if (!w) return nullptr;
    // The winning index counts from 1 and the children from 0, so a result of 3 picks child 2. A
    // result of 0 becomes -1 and is turned away by the range test.
    const int index = w->getWinningIndex() - 1;
    if (index < 0 || index >= w->transform()->childCount()) return nullptr;
    FillPie* pie = w->transform()->GetChild(index)->gameObject()->GetComponent<FillPie>();
    if (!pie) return nullptr;
    const int n = pie->Count();
    GameObject* panel = winMessage ? winMessage->gameObject() : nullptr;
    GameObject* count = panel ? panel->FindChild("Canvas/Count") : nullptr;
    GameObject* dustIcon = panel ? panel->FindChild("Canvas/FairyDustIcon") : nullptr;
    // The template's positions are remembered once, and each win shifts from them. Shifting from
    // the current position instead would push a two-character count another 0.7 to the right with
    // each win.
    if (!prizePositionsStored) {
        prizePositionsStored = true;
        if (count) prizeCountPos = count->transform()->localPosition;
        if (dustIcon) prizeIconPos = dustIcon->transform()->localPosition;
    }
    const std::string caption = pie->CaptionText();
    const Vector3 shift = caption.size() >= 2 ? Vector3(70, 0, 0) * 0.01f : Vector3::zero();
    if (count) {
        count->transform()->localPosition = prizeCountPos + shift;
        if (auto* t = count->GetComponent<TextMesh>()) t->text = caption;
    }
    if (dustIcon) dustIcon->transform()->localPosition = prizeIconPos + shift;
    // Cleared before the prize is sorted, so that PayWonDust finds nothing to land unless this
    // prize is dust.
    _fairyDustWon = 0;
    if (m == WheelModeFreeSpinForFreeMoves) {
        // Moves are only noted here; _DoWinEffect hands them over about 5 s later. The count is
        // blanked and the icon goes 0.7 left of its stored place, whatever shift was applied
        // above.
        _extraMovesWon = ExtraMovesOf(pie->powerupName);
        if (count)
            if (auto* t = count->GetComponent<TextMesh>()) t->text.clear();
        if (dustIcon) dustIcon->transform()->localPosition = prizeIconPos - Vector3(0.7f, 0, 0);
    } else if (IsDustPrize(pie->powerupName)) {
        // Every dust look pays. The counter shows it when the burst lands (or on close), but
        // the save holds it from now on.
        _fairyDustWon = std::max(n, 0);
        // The amount owed here must equal _fairyDustWon, because PayWonDust later lands exactly
        // that many.
        ud->OweFairyDust(_fairyDustWon);
    } else {
        // One name goes in and the first result is taken, so the converter must return at least
        // one entry. Lives have a code of their own, and a negative type grants nothing.
        const int type = PopulatePowerups::convertPowerupsNames({pie->powerupName}).front();
        if (type == PopulatePowerups::kLives) GrantLives(n);
        else if (type >= 0) GrantPowerup(type, n);
    }
    // The old value is kept for _DoWinEffect, which closes the window by itself after a first win
    // of dust.
    wasFirstTimeEver = firstTimeEver;
    firstTimeEver = false;
    CountStreakDay();
    return pie;
}

// Called inside the held save. A pending day adds one to the streak, a first day starts it at 1
// and stamps the login time, and with neither flag set the streak stays as it is. The flags are
// left standing until _DoWinEffect clears them.
void SpinWheelStage2::CountStreakDay() {
    UserData* ud = UserData::Instance();
    if (mustIncrementDays) {
        ud->IncrementContinousDaysLoggedIn();
        // The day bar shows the new day only when the celebration reaches it.
        dayCountedUnshown_ = true;
    } else if (isFirstDay) {
        ud->SetLastLoginTimePerDay(Clock::Now().ticks, true);
        ud->SetContinousDaysLoggedIn(1);
    }
}

void SpinWheelStage2::FlyDustToCounter() {
    // The reward burst: the sparks curve into the map's fairy-dust button, and the first to
    // arrive lands the prize.
    GameObject* go = finalPrizeExplosion.get();
    auto* burst = go ? go->GetComponent<ExplodeWithGravityPull>() : nullptr;
    if (!burst) {
        // A window without its burst still pays.
        AnimAddDustEvent(SagaMenu::fairyDustButtonPosition);
        return;
    }
    go->SetActive(true);
    burst->duration = 1.5f;
    burst->explosionRadius = 3 * transform()->lossyScale().x;
    const Vector3 button = SagaMenu::fairyDustButtonPosition;
    // The target takes the button's x and y but the burst's own z, so the sparks fly in one plane.
    burst->bigMassObjectPosition = Vector3(button.x, button.y, go->transform()->position().z);
    // The callback may fire after the window has closed. It holds a Ref rather than a bare this,
    // and does nothing once the window is gone.
    Ref<SpinWheelStage2> self(this);
    burst->Explode([self](Vector3 at) {
        if (SpinWheelStage2* s = self.get()) s->AnimAddDustEvent(at);
    });
    if (myTween* tw = myTween::Instance()) tw->Activate(go, false, 5);
    if (AudioManager* a = AudioManager::Instance(); a && AudioManager::SoundList->wheel_prize_explosion)
        a->PlaySfx(AudioManager::SoundList->wheel_prize_explosion, false, 1);
}

// Every call makes its own copy of changeEffect and destroys it after 2 s, so flashes can overlap
// while the original stays untouched as the pattern.
void SpinWheelStage2::SpawnSmallFlash(Vector3 position) {
    GameObject* original = changeEffect.get();
    if (!original) return;
    GameObject* flash = Instantiate(original, Vector3(position.x, position.y, position.z - 50), Vector3(0, 0, 0));
    if (!flash) return;
    flash->SetActive(true);
    if (myTween* tw = myTween::Instance()) tw->ActivateParticleSystemDirect(flash, true);
    if (AudioManager* a = AudioManager::Instance(); a && AudioManager::SoundList() && !AudioManager::SoundList->tile_fall_sfx.empty())
        a->PlaySfx(AudioManager::SoundList->tile_fall_sfx.front(), false, 1);
    Destroy(flash, 2);
}

// The spark's arrival point is ignored; the flash goes to the button's own position.
void SpinWheelStage2::AnimAddDustEvent(Vector3) {
    // Each spark flashes at the button; only the first lands the prize.
    SpawnSmallFlash(SagaMenu::fairyDustButtonPosition);
    PayWonDust();
}

void SpinWheelStage2::PayWonDust() {
    if (_fairyDustWon <= 0) return;
    const int n = _fairyDustWon;
    // Set to zero before the dust is landed. With 3 won, the first spark lands 3 and the later
    // ones find 0 and return, so calling this for each spark, or again on closing, is harmless.
    _fairyDustWon = 0;
    UserData::Instance()->LandOwedFairyDust(n);
}

Routine SpinWheelStage2::_DoWinEffect(Ref<FillPie> pie) {
    myTween* tw = myTween::Instance();
    co_await Seconds(0.2);
    if (!pie) co_return;
    ShowPart(backgroundGlow.get(), true, 0.7f);
    if (tw && pie->image) tw->SpriteColorFade(pie->image->gameObject(), Color(1.5f, 1.5f, 1.5f, 1), 0.3f, 0);
    ShowBorder(pie->borderEffect.get());
    co_await Seconds(1.35);
    if (!pie) co_return;
    if (WinMessage* msg = winMessage.get()) {
        msg->transform()->localScale = Vector3::one() * 1.16f;
        msg->FadeIn(pie.get());
    }
    co_await Seconds(0.8);
    if (!pie) co_return;
    if (GameObject* b = pie->borderEffect.get()) b->SetActive(false);
    // The dust counter is raised above the window before the burst flies to it, and the flag
    // remembers that it was raised.
    if (_fairyDustWon > 0 && wheelMode != WheelModeFreeSpinForFreeMoves)
        if (SagaMenu* bar = Bar()) {
            bar->BringToFrontStoreButton(true);
            dustCounterForward_ = true;
        }
    co_await Seconds(0.65);
    if (isLastDay) FairyDustExplosion();
    co_await Seconds(2);
    if (!pie) co_return;
    // Decided by the prize's name and not by _fairyDustWon, which drops to 0 as soon as the dust
    // lands, while this answer is needed again near the end.
    const bool dust = IsDustPrize(pie->powerupName) && wheelMode != WheelModeFreeSpinForFreeMoves;
    if (dust) FlyDustToCounter();
    if (GameObject* fw = gameObject()->FindChild("FireworksBig")) {
        fw->SetActive(true);
        if (auto* ps = fw->GetComponent<ParticleSystem>()) ps->Play();
    }
    if (AudioManager* a = AudioManager::Instance(); a && AudioManager::SoundList->wheel_prize_explosion)
        a->PlaySfx(AudioManager::SoundList->wheel_prize_explosion, false, 1);
    co_await Seconds(0.2);
    if (!pie) co_return;
    if (_extraMovesWon > 0) GrantExtraMovesAndContinue(_extraMovesWon);
    // Undoes the 1.5 brightening from the start of the celebration. This is the last use of the
    // slice, so later waits need no test of it.
    if (tw && pie->image) tw->SpriteColorFade(pie->image->gameObject(), Color::white(), 0.3f, 0);
    ShowPart(backgroundGlow.get(), false, 0.7f);
    if (WinMessage* msg = winMessage.get()) {
        TweenService::Scale(msg->gameObject(), msg->transform()->localScale * 1.45f, 0.2f);
        ShowPart(msg->gameObject(), false, 0.1f);
    }
    // The day was counted when the wheel came to rest; the bar catches up now.
    mustIncrementDays = false;
    dayCountedUnshown_ = false;
    isFirstDay = false;
    // The flags have to be cleared before this redraw: UpdateDayMarker adds a place while
    // mustIncrementDays is set, which would put the marker a day ahead.
    UpdateNumbersAndCheckmarks();
    if (isLastDay) {
        co_await Seconds(5);
        // The streak is complete: cleared, so the next opening (the same day too) is day 1.
        UserData::Instance()->SetLastLoginTimePerDay(0, true);
        OnDefaultButtonPressed();
        isLastDay = false;
        co_await Seconds(2);
    } else {
        co_await Seconds(2);
    }
    if (tw && topMessage) tw->SpriteAlphaFade(topMessage.get(), 1, 0.7f, 0);
    SetTopTitleVariant(1);
    // The invitation to come back replaces the text only after the daily spin, not after a bonus
    // spin.
    if (_wasADailySpin)
        if (TextMesh* t = topContent1.get()) t->text = Locale::GetString("COME_BACK_BUTTON");
    if (dust && wasFirstTimeEver && wheelMode == WheelModeDefault) {
        close_overlay_on_default = true;
        OnDefaultButtonPressed();
    }
    // Only a spin for free moves goes on from here and closes the window by itself, about 7.4 s
    // after the wheel came to rest.
    if (wheelMode != WheelModeFreeSpinForFreeMoves) co_return;
    co_await Seconds(0.2);
    OnDefaultButtonPressed();
}


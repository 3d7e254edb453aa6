/*
 * Plays the chapter reward from entry to payout. Start brings the box and background in and
 * schedules the message and the tap hint with delays; Update then runs the clock, releases the
 * butterflies once after half a second and watches for the closing tap. Arrivals lead to
 * GivePrize, and so does Close, so whichever comes first pays and prizeWasGiven stops the rest.
 * When there is no burst component, flightTimer_ stands in for the flight and produces a single
 * arrival.
 */
#include "ui/dialogs/CouragePinRewards.h"
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/fx/myTween.h"
#include "app/input/UIInputManager.h"
#include "app/player/UserData.h"
#include "app/text/Locale.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"
#include "saga/SagaMenu.h"
#include "effects/ExplodeWithGravityPull.h"
#include "store/RewardManager.h"

namespace {
// Gives 0 without a manager or an active reward. Start reads it for the message and GivePrize
// reads it again, so the active reward has to stay the same in between for the sum paid to match
// the sum shown.
int RewardCount() {
    RewardManager* rm = RewardManager::Instance();
    return rm && rm->ActiveReward ? rm->GetRewardCount(*rm->ActiveReward) : 0;
}
}  // namespace

void CouragePinRewards::Start() {
    UIInteractiveWindow::Start();
    if (AudioManager* a = AudioManager::Instance()) {
        if (AudioList* l = AudioManager::SoundList()) a->PlaySfx(l->wheel_stop_on_prize, false, 1);
    }
    if (Transform* b = box.get()) {
        // The box starts 100 units away along z and springs back to its parent's origin, so its
        // resting place is set by the parent and not here.
        b->localPosition = {0, 0, -100};
        TweenService::MoveLocal(b->gameObject(), Vector3::zero(), 0.7f).SetEase(Ease::OutElastic);
    }
    myTween* tw = myTween::Instance();
    for (const char* name : {"Background/Background1", "Background/Background2", "Background/Sparks", "Background/SparkGlows"}) {
        GameObject* g = gameObject()->FindChild(name);
        if (!g || !tw) continue;
        g->SetActive(false);
        // Matches both "Sparks" and "SparkGlows", which therefore follow the two panels 0.4 s
        // later.
        const bool late = std::string(name).find("Spark") != std::string::npos;
        tw->ActivateFade(g, true, late ? 0.4f : 0, true);
    }
    if (Transform* c = courageContainer.get(); c && tw) {
        tw->SpriteAlphaFade(c->gameObject(), 0, 0, 0);
        tw->SpriteAlphaFade(c->gameObject(), 1, 0.6f, 0);
    }
    if (Transform* tap = tapToContinueMessage.get()) {
        if (TextMesh* t = tap->gameObject()->GetComponent<TextMesh>()) t->text = Locale::GetString("TAP_CONTINUE");
        // Update accepts a tap only while this object is active, so the delay of its fade is also
        // the earliest moment a tap can close the notice.
        tap->gameObject()->SetActive(false);
        if (tw) tw->ActivateFade(tap->gameObject(), true, 8);
    }
    if (Transform* m = messageBox.get()) {
        std::string text = Locale::GetString("CHAPTER_REWARD");
        text = Locale::ReplaceAll(text, "%1", std::to_string(RewardCount()));
        if (TextMesh* t = m->gameObject()->GetComponentInChildren<TextMesh>(true)) t->text = text;
        m->gameObject()->SetActive(false);
        if (tw) tw->ActivateFade(m->gameObject(), true, 7);
    }
    // Copies the star total and its character size from the map's bar, so both show the same
    // figure. Without a bar in the scene the text stays as the template left it.
    if (SagaMenu* bar = Engine::FindObjectOfType<SagaMenu>())
        if (Transform* c = courageContainer.get())
            if (TextMesh* mine = c->gameObject()->GetComponentInChildren<TextMesh>(true))
                if (TextMesh* stars = bar->starsText.get()) {
                    mine->text = stars->text;
                    mine->characterSize = stars->characterSize;
                }
}

void CouragePinRewards::Update() {
    UIInteractiveWindow::Update();
    if (IsClosed()) return;
    exptimer += Time::deltaTime;
    if (Transform* b = butterfliesFlying.get())
        if (Transform* c = courageContainer.get()) b->SetPosition(c->position());
    if (doExplosion && exptimer > 0.5f) {
        // Cleared before the launch so that later frames don't release the butterflies again.
        doExplosion = false;
        ExplodeWithGravityPull* burst = butterfliesFlying ? butterfliesFlying->GetComponent<ExplodeWithGravityPull>() : nullptr;
        if (burst) {
            // The butterflies fly to the box; this burst's own handlers, so each arrival counts once.
            Ref<CouragePinRewards> self(this);
            burst->bigMassObject = box ? box.get() : transform();
            // The radius is in world units, so it follows the window's own scale: at a scale of
            // 0.5 it becomes 1.5.
            burst->explosionRadius = 3 * transform()->lossyScale().x;
            burst->duration = 1.5f;
            burst->Explode([self](Vector3 at) { if (self) self->OnButterflyArrived(at); },
                           [self](Vector3) { if (self) self->OnButterflyStart(); });
        } else {
            // No burst component: play the start sound now and let the timer below count the
            // flight. A negative flightTimer_ means that no flight is being timed.
            OnButterflyStart();
            flightTimer_ = 0;
        }
    }
    if (flightTimer_ >= 0) {
        flightTimer_ += Time::deltaTime;
        if (flightTimer_ >= kFlightTime) {
            // Back to -1 before the arrival is reported, so the timed flight arrives once.
            flightTimer_ = -1;
            OnButterflyArrived(box ? box->position() : transform()->position());
        }
    }
    // The IsClosing test keeps further taps from starting the closing again while it is under way.
    if (Transform* tap = tapToContinueMessage.get(); tap && tap->gameObject()->activeSelf() && !IsClosing())
        if (UIInputManager::GetClickEvent()) StartClosing();
}

void CouragePinRewards::OnButterflyStart() {
    if (AudioManager* a = AudioManager::Instance()) {
        if (AudioList* l = AudioManager::SoundList()) a->PlaySfx(l->dust_float, false, 0.25f);
    }
}

// Runs once per arriving butterfly: flash, sound and nudge repeat, while the payment happens on
// the first arrival alone.
void CouragePinRewards::OnButterflyArrived(Vector3 position) {
    if (GameObject* flash = smallFlash.get()) {
        // The original flash stays inactive as a pattern; each arrival shows its own copy, which
        // is destroyed after 2 seconds.
        GameObject* copy = Instantiate(flash, transformedBox ? transformedBox.get() : transform());
        copy->SetActive(true);
        copy->transform()->SetPosition(position);
        Destroy(copy, 2);
    }
    if (AudioManager* a = AudioManager::Instance()) {
        if (AudioList* l = AudioManager::SoundList(); l && !l->tile_fall_sfx.empty()) a->PlaySfx(l->tile_fall_sfx[0], false, 1);
    }
    if (Transform* b = box.get())
        TweenService::MoveLocal(b->gameObject(), b->localPosition + Vector3(0, 0, -0.07f), 0.4f).SetEase(Ease::OutElastic);
    GivePrize();
}

void CouragePinRewards::GivePrize() {
    if (prizeWasGiven) return;
    // Set ahead of the grant, so a second arrival or the Close call finds the prize already given.
    prizeWasGiven = true;
    UserData::Instance()->AddFairyDust(RewardCount());
}

void CouragePinRewards::Close() {
    // A notice closed before the butterflies arrived still pays what it announced.
    if (!IsClosed()) GivePrize();
    UIInteractiveWindow::Close();
}

/*
 * Shows the result of a finished level. Start fills in the texts, hides the optional parts and
 * then launches one of two routines: DisplayPowerupGained for levels where CurrentLevelIsTSY
 * holds, DisplayStars otherwise. DisplayStars grows the stars one after another and, when it is
 * due, goes on to the fairy-dust tutorial. The OK button ends that tutorial through
 * HideyFairyDustTutorial, which also brings back the Continue button that Start had hidden.
 */
#include "ui/dialogs/LevelComplete.h"
#include <algorithm>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/player/UserData.h"
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "board/level/LevelData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"
#include "play/PowerupManager.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/LevelFlow.h"

namespace {
// Null is accepted here and in the overload below, so a window that lacks an optional part still
// works.
void SetShown(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetShown(Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
// Includes inactive particle systems; a missing transform gives an empty list, so callers can loop
// without a test.
std::vector<ParticleSystem*> SystemsUnder(Transform* t) {
    return t ? t->gameObject()->GetComponentsInChildren<ParticleSystem>(true) : std::vector<ParticleSystem*>{};
}
}  // namespace

// Looks at three milestones at most and keeps the last one reached, so they should be in ascending
// order. With 100, 200 and 300 a score of 250 gives 2 stars, and exactly 300 gives 3.
int LevelComplete::NumberOfStars(int totalScore, const int* milestones, int count) {
    int stars = 0;
    for (int i = 0; i < std::min(count, 3); ++i)
        if (totalScore >= milestones[i]) stars = i + 1;
    return stars;
}

int LevelComplete::getNumberOfStars() const {
    const LevelData* level = LevelFlow::CurrentLevelData();
    if (!level) return 0;
    return NumberOfStars(level->totalScore, level->starMilestones.data(), static_cast<int>(level->starMilestones.size()));
}

// Due from level index 8 on, when the first store tutorial is done and the second is not. It is
// asked in Start and again after the stars; DisplayFairyDustTutorial sets the second flag and so
// ends it for good.
bool LevelComplete::FairyDustTutorialDue() const {
    const UserData* user = UserData::Instance();
    return LevelManager::currentLevelIndex > 7 && user->store_tutorial1 && !user->store_tutorial2;
}

void LevelComplete::Start() {
    close_overlay_on_default = false;
    close_overlay = false;   // the pause overlay stays up while the map loads
    open_overlay = true;
    UIInteractiveWindow::Start();

    if (UITextButton* c = continueButton.get()) {
        c->OnPress.Add([this] { OnContinueButton(); });
        LevelFlow::Label(c, "CONTINUE");
    }
    if (UIButton* close = closeButton.get()) close->OnPress.Add([this] { OnCloseButton(); });

    totalStars = getNumberOfStars();
    if (Transform* t = transform()->Find("StarContainer")) starContainer = t;
    if (Transform* t = transform()->Find("StarBurst")) starBurst = t;
    for (ParticleSystem* ps : SystemsUnder(starBurst.get())) ps->Stop();
    if (Transform* stars = starContainer.get()) {
        // The full size has to be read before the next line shrinks the stars to zero, or they
        // would never grow. The first star's size is used for the others too.
        if (stars->childCount() > 0) finalScale = stars->GetChild(0)->localScale;
        for (Transform* star : stars->children()) star->localScale = {0, 0, 0};
    }

    // Stays hidden on star levels; DisplayPowerupGained turns it on once it has a reward to show.
    if (SpriteRenderer* icon = powerupIcon.get()) icon->SetEnabled(false);
    LevelFlow::SetText(powerupRewarded.get(), "");

    if (Transform* t = transform()->Find("TextLevelName")) LevelFlow::ShowTitle(t->gameObject()->GetComponent<TextMesh>(), 84);

    if (AudioManager* am = AudioManager::Instance()) am->PlaySfx(AudioManager::SoundList->panel_displayscores_sfx, false, 1);
    if (Transform* t = transform()->Find("TextScore")) {
        const LevelData* level = LevelFlow::CurrentLevelData();
        LevelFlow::SetText(t->gameObject()->GetComponent<TextMesh>(),
                           Locale::GetString("GAME_SCORE") + " " + std::to_string(level ? level->totalScore : 0));
    }

    SetShown(earnDust.get(), false);
    LevelFlow::SetText(winMessage.get(), Locale::GetString("LEVEL_COMPLETED"));
    SetShown(facebookButton.get(), false);

    if (UITextButton* ok = oKButton.get()) {
        ok->OnPress.Add([this] { OnOkButton(); });
        LevelFlow::Label(ok, "BUTTON_OK");
    }
    // Narrow enough for the bubble's round body (its box takes in the tail on the left).
    LevelFlow::SetText(fairyDustText.get(), Locale::GetWrappedString("EARN_FAIRY_DUST_PINS", 19));
    for (int i = 0; i < 4; ++i) SetShown(TutorialPart(i), false);

    if (LevelManager::CurrentLevelIsTSY())
        StartRoutine(DisplayPowerupGained(), "DisplayPowerupGained");
    else
        StartRoutine(DisplayStars(), "DisplayStars");

    // Continue comes back at the end of the fairy-dust tutorial.
    if (FairyDustTutorialDue()) SetShown(continueButton.get(), false);
}

// The order of the indexes matters: loops up to 3 fade the button, the text and the tutorial
// object, while loops up to 4 also reach the bubbles, which are scaled instead of faded. A missing
// part gives null, which callers skip.
GameObject* LevelComplete::TutorialPart(int i) const {
    switch (i) {
        case 0: return oKButton ? oKButton->gameObject() : nullptr;
        case 1: return fairyDustText ? fairyDustText->gameObject() : nullptr;
        case 2: return fairyDustTutorial.get();
        case 3: return fairyDustBubbles.get();
    }
    return nullptr;
}

void LevelComplete::PlayBurst() {
    for (ParticleSystem* ps : SystemsUnder(starBurst.get())) ps->Play();
}

// Here t is the growth of the current star from 0 to 1 and s its index. At three units per second
// a star needs about a third of a second, then comes a pause of half a second before the next.
// Stars not earned grow as well, with the empty picture and without a burst.
Routine LevelComplete::DisplayStars() {
    Transform* stars = starContainer.get();
    if (!stars) co_return;
    for (int i = 0; i < stars->childCount(); ++i)
        if (SpriteRenderer* sr = stars->GetChild(i)->gameObject()->GetComponent<SpriteRenderer>())
            sr->sprite = i < totalStars ? fullStar : emptyStar;
    const std::vector<ParticleSystem*> systems = SystemsUnder(starBurst.get());
    // Held as Ref and tested before each use, because the routine pauses many times and a particle
    // system may be gone when it resumes.
    std::vector<Ref<ParticleSystem>> burst(systems.begin(), systems.end());
    float t = 0;
    for (int s = 0; s < 3 && s < stars->childCount();) {
        Transform* star = stars->GetChild(s);
        // t is 0 only when a star begins, so this moves the burst to the star and starts it ahead
        // of the growth.
        if (t == 0 && s < totalStars && starBurst) {
            Vector3 at = star->position();
            starBurst->SetPosition({at.x, at.y, at.z - 2.1f});
            for (auto& ps : burst)
                if (ps) ps->Play();
        }
        t = std::min(t + Time::deltaTime * 3, 1.0f);
        // Summed frame steps may stop a hair short of 1: that counts as grown.
        star->localScale = t >= 0.9999f ? finalScale : finalScale * t;
        for (auto& ps : burst)
            if (ps && !ps->IsAlive()) ps->Stop();
        // The exact comparison works because the line above assigns finalScale itself at the end,
        // not a product that might differ by rounding.
        if (star->localScale == finalScale) {
            co_await Seconds(0.5);
            t = 0;
            ++s;
        }
        co_await Seconds(0.015);
    }
    co_await Seconds(0.5);
    if (starBurst) starBurst->gameObject()->SetActive(false);
    if (FairyDustTutorialDue()) {
        for (int i = 0; i < 4; ++i) SetShown(TutorialPart(i), true);
        StartRoutine(DisplayFairyDustTutorial(), "DisplayFairyDustTutorial");
    }
}

// Fades the window's direct children apart from the tutorial's parent: alpha 0 clears the view for
// the tutorial, alpha 1 restores it.
void LevelComplete::FadeOthers(float alpha, float time) {
    GameObject* keep = fairyDustTutorialParent.get();
    for (Transform* child : transform()->children())
        if (child->gameObject() != keep) TweenService::Alpha(child->gameObject(), alpha, time);
}

Routine LevelComplete::DisplayFairyDustTutorial() {
    if (GameObject* bubbles = fairyDustBubbles.get()) {
        bubbles->transform()->localScale = {0.1f, 0.1f, 1};
        TweenService::Scale(bubbles, {2.5f, 3.5f, 1}, 0.3f);
    }
    FadeOthers(0, 0.1f);
    for (int i = 0; i < 3; ++i)
        if (GameObject* part = TutorialPart(i)) {
            // Zero scale keeps the part out of sight while its alpha is still running down to 0.
            part->transform()->localScale = {0, 0, 1};
            TweenService::Alpha(part, 0, 0.1f);
        }
    // Longer than the 0.1 s fades above, so they have finished before the fade-in of the same
    // parts begins.
    co_await Seconds(0.2);
    for (int i = 0; i < 3; ++i)
        if (GameObject* part = TutorialPart(i)) {
            part->transform()->localScale = {1, 1, 1};
            TweenService::Alpha(part, 1, 0.2f);
        }
    // Stored as soon as the tutorial is on screen, without waiting for OK, so leaving early does
    // not make it due again.
    UserData::Instance()->SetStoreTutorial2(true);
    co_await Seconds(0.2);
}

// Reverses the tutorial: the rest of the window returns while the bubbles shrink and the parts
// fade.
Routine LevelComplete::HideyFairyDustTutorial() {
    FadeOthers(1, 0.1f);
    if (GameObject* bubbles = fairyDustBubbles.get()) TweenService::Scale(bubbles, {0.1f, 0.1f, 1}, 0.3f);
    for (int i = 0; i < 3; ++i)
        if (GameObject* part = TutorialPart(i)) TweenService::Alpha(part, 0, 0.1f);
    // Matches the 0.3 s the bubbles take to shrink; switching the parts off sooner would cut the
    // animation short.
    co_await Seconds(0.3);
    for (int i = 0; i < 4; ++i) SetShown(TutorialPart(i), false);
    SetShown(continueButton.get(), true);
}

Routine LevelComplete::DisplayPowerupGained() {
    const LevelData* level = LevelFlow::CurrentLevelData();
    const int stars = level ? level->numStars : 0;
    std::string name;
    // The star count is used directly as the index, so 2 stars pick the third entry and entry 0
    // belongs to no stars. No level, no list or an index outside it leaves the name empty.
    if (level && level->powerupRewards && stars >= 0 && stars < static_cast<int>(level->powerupRewards->size()))
        name = (*level->powerupRewards)[static_cast<size_t>(stars)];
    LevelFlow::SetText(powerupRewarded.get(), LevelFlow::Fill(Locale::GetString("STARS_REWARD_INFO_ONE"), std::to_string(stars)));
    co_await Seconds(0.5);
    // Without a reward name the routine ends here: the text remains, and the icon stays hidden
    // with no burst.
    if (name.empty()) co_return;
    if (SpriteRenderer* icon = powerupIcon.get()) {
        if (PowerupManager* pm = PowerupManager::Instance())
            icon->sprite = pm->GetPowerupSprite(PowerupManager::GetTypeByString(name));
        icon->SetEnabled(true);
        if (starBurst) starBurst->SetPosition(icon->transform()->position() + Vector3{0, 0, -1});
        PlayBurst();
    }
}

// Sets the manager's flag to false before closing; OnCloseButton sets the same flag to true, which
// lets other code tell the two ways out apart.
void LevelComplete::OnContinueButton() {
    if (UIManager* ui = UIManager::Instance()) ui->teaiInchisDinIcs = false;
    StartClosing();
}

// Records the choice and starts no closing itself.
void LevelComplete::OnCloseButton() {
    if (UIManager* ui = UIManager::Instance()) ui->teaiInchisDinIcs = true;
}

// Started as a routine because the parts are switched off only after their fade has played.
void LevelComplete::OnOkButton() { StartRoutine(HideyFairyDustTutorial(), "HideyFairyDustTutorial"); }

// The unlock walk and the chapter animation of a level list.
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "ui/UIManager.h"

namespace {
// The Levels of the map holding this list: the list's grandparent, or its parent on the
// endless map where the Levels object is the chapter.
Levels* LevelsOf(LevelList* list) {
    Transform* parent = list->transform()->parent();
    if (!parent) return nullptr;
    if (UserData::Instance()->LEVELS_STAGE == UserData::LevelStage::EndlessSaga)
        return parent->gameObject()->GetComponent<Levels>();
    Transform* grand = parent->parent();
    return grand ? grand->gameObject()->GetComponent<Levels>() : nullptr;
}

void RaiseTransition(LevelList* list, int chapter) {
    UIManager* ui = UIManager::Instance();
    // The UI flag is up just while the callback runs, so it affects what the callback does
    // directly and nothing that happens afterwards.
    const bool hold = chapter == 11 && !UserData::Instance()->ballWasUnlocked;
    if (hold && ui) ui->teaiInchisDinIcs = true;
    if (list->OnNextLevelTransition) list->OnNextLevelTransition();
    if (hold && ui) ui->teaiInchisDinIcs = false;
}

void PlayBurst(LevelList* list, LevelIcon* at) {
    // One burst exists at a time. The old one goes first, even when no new one can be made.
    if (GameObject* old = list->unlockParticle.get()) Destroy(old);
    list->unlockParticle.reset();
    if (!at || list->unlockParticlePrefab.empty() || !Templates::Exists(list->unlockParticlePrefab)) return;
    // The burst hangs under the list's parent, not the list, so it never enters the child count in
    // PopulateLevelList.
    GameObject* burst = Instantiate(list->unlockParticlePrefab, at->transform()->position(), Vector3::zero(),
                                    list->transform()->parent());
    list->unlockParticle = burst;
    list->particleTime = 5;
}

void PlaceAvatar(LevelList* list) {
    if (GameObject* avatar = list->progressAvatar.get()) {
        Transform* t = avatar->transform();
        t->localPosition = {list->lineCurPos.x, list->lineCurPos.y + LevelList::PROGRESS_AVATAR_Y_OFFSET, t->localPosition.z};
    }
}
}  // namespace

Routine LevelList::UnlockLevelAnim() {
    float t = 0;
    bool something_fishy = false;
    co_await Seconds(0.3);
    co_await Seconds(0.3);
    if (icons.empty()) co_return;
    int icon_index = UserData::Instance()->lastLevelUnlocked() - icons[0]->levelNum;
    // The unlocked level is not in this chapter. The walk falls back to the first icon and still
    // clears the flags, but the transition at the end is skipped.
    if (icon_index < 0 || icon_index >= IconCount()) {
        icon_index = 0;
        something_fishy = true;
    }
    // PopulateLevelList normally sets the target; this covers a start where it has not.
    if (!iconToUnlock) iconToUnlock = icons[icon_index];
    LevelIcon* from = icons[icon_index == 0 ? 0 : icon_index - 1].get();
    do {
        // About 20 steps of 0.05 s make a walk of roughly one second. The clamp keeps the last
        // step from carrying the avatar past the target.
        t += 0.05f;
        if (from && iconToUnlock)
            lineCurPos = Vector3::Lerp(from->transform()->localPosition, iconToUnlock->transform()->localPosition,
                                       Mathf::Clamp01(t));
        PlaceAvatar(this);
        co_await Seconds(0.05);
    } while (t < 1);

    if (LevelIcon* target = iconToUnlock.get()) {
        target->gameObject()->SetActive(true);
        PlayBurst(this, target);
    }
    // The burst gets time to play before anything else changes. The flags are cleared before the
    // transition is raised, so a list populated by the callback does not start the same walk
    // again.
    co_await Seconds(1.6666666);
    iconToUnlock.reset();
    GlobalVars::unlockNextLevelAnim = false;
    GlobalVars::newUnlockedLevel = false;
    GlobalVars::finishedLevel = false;
    if (something_fishy) co_return;
    Levels* levels = LevelsOf(this);
    RaiseTransition(this, levels ? levels->ActiveChapterNo : -1);
}

void LevelList::TryUnlockAnims(bool erase_ulock) {
    if (!GlobalVars::unlockNextLevelAnim || icons.empty()) return;
    // Past the chapter's first level the walk runs and clears the unlock flag itself at its end.
    // On the first level just the chapter animation is flagged, and erase_ulock decides whether
    // the unlock stays pending.
    if (UserData::Instance()->lastLevelUnlocked() != icons[0]->levelNum) {
        StartRoutine(UnlockLevelAnim(), "UnlockLevelAnim");
        return;
    }
    saga_chapter_animation = true;
    if (erase_ulock) GlobalVars::unlockNextLevelAnim = false;
}

void LevelList::Update() {
    if (!unlockParticle) return;
    // Counts down the 5 seconds set by PlayBurst, then removes the burst. Clearing the reference
    // makes later frames return at once.
    particleTime -= Time::deltaTime;
    if (particleTime <= 0) {
        particleTime = 0;
        Destroy(unlockParticle.get());
        unlockParticle.reset();
    }
}

/*
 * Turns the player's progress into the look of one chapter's icons and keeps the avatars standing
 * on them. PopulateLevelList comes first: it lays out the icons, sorts them by level number, sets
 * their locks and stars, and places the avatars. The other methods work on the icon list it
 * leaves, so they find nothing to do before it has run. The unlock flags in GlobalVars link it to
 * the walk animation: the avatar is parked on the previous icon here, and the walk then moves it
 * from there.
 */
#include "saga/LevelList.h"
#include <algorithm>
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"
#include "saga/CourageContainer.h"
#include "saga/ItemsOnSpline.h"
#include "saga/LevelIcon.h"
#include "saga/Levels.h"

LevelList::LevelList() {
    icons.reserve(UserData::MAX_LEVELS);
    playerAvatars.reserve(UserData::MAX_LEVELS);
}

// Copies just the template paths and sprite names. Icons, avatars and the filled flag start fresh,
// so a clone lays out and collects its own children instead of pointing at those of the source.
LevelList::LevelList(const LevelList& other)
    : Behaviour(other), progressAvatarPrefab(other.progressAvatarPrefab), playerAvatarPrefab(other.playerAvatarPrefab),
      starIcons(other.starIcons), levelIcon(other.levelIcon), lockedLevelIcon(other.lockedLevelIcon),
      currentlevelIcon(other.currentlevelIcon), unlockParticlePrefab(other.unlockParticlePrefab) {}

// An index outside the list gives null, which lets FacingOf ask for a neighbour that may not
// exist.
LevelIcon* LevelList::IconAt(int index) const {
    if (index < 0 || index >= IconCount()) return nullptr;
    return icons[index].get();
}

// The sign of the x scale shows which way the road runs into this icon, so an avatar looks along
// it. Icon 0 has no predecessor and uses the step from 0 to 1 instead. If icon 3 is at x 2 and
// icon 4 at x -1, FacingOf(4) gives -2.3, the mirrored avatar. A chapter with a single icon gives
// the unmirrored 2.3.
float LevelList::FacingOf(int index) const {
    LevelIcon* a = IconAt(index == 0 ? 0 : index - 1);
    LevelIcon* b = IconAt(index == 0 ? 1 : index);
    if (!a || !b) return PROGRESS_AVATAR_SCALE;
    return b->transform()->localPosition.x < a->transform()->localPosition.x ? -PROGRESS_AVATAR_SCALE
                                                                             : PROGRESS_AVATAR_SCALE;
}

GameObject* LevelList::MakeAvatar(const std::string& prefab, LevelIcon* icon, float facing) {
    if (prefab.empty() || !Templates::Exists(prefab)) return nullptr;
    GameObject* avatar = Instantiate(prefab, icon->transform()->position(), Vector3::zero(), transform());
    if (!avatar) return nullptr;
    // The final place is set in the list's own space, 1.7 above the icon and at a fixed depth. The
    // avatar is a child of the list, next to the icons, which is why PopulateLevelList must keep
    // avatars out of its child count.
    avatar->transform()->localPosition = icon->transform()->localPosition + Vector3(0, PROGRESS_AVATAR_Y_OFFSET, kAvatarZ);
    avatar->transform()->localScale = {facing, PROGRESS_AVATAR_SCALE, 1};
    return avatar;
}

void LevelList::PopulateLevelList(bool allowUnlockNext) {
    // The layout is filled once per list; later calls reuse the icons already placed and just
    // refresh them.
    if (ItemsOnSpline* layout = GetComponent<ItemsOnSpline>(); layout && !filled) {
        layout->Fill();
        filled = true;
    }

    icons.clear();
    for (auto& a : playerAvatars)
        if (GameObject* g = a.get()) {
            // Destroyed objects stay until the end of the frame, so the old avatars are detached
            // first. Otherwise they would still be counted among the children below.
            g->SetActive(false);
            g->transform()->SetParent(nullptr);
            Destroy(g);
        }
    playerAvatars.clear();

    // The progress avatar survives between calls and was added after the icons, so it is left off
    // the end. With 20 icons and a living avatar, childCount is 21 and n is 20.
    int n = transform()->childCount() - (progressAvatar ? 1 : 0);
    numStars = 0;
    for (int i = 0; i < n; ++i)
        if (LevelIcon* icon = transform()->GetChild(i)->gameObject()->GetComponent<LevelIcon>()) icons.emplace_back(icon);
    // Later code finds a level by subtracting the first icon's number from it, which needs
    // ascending order without gaps. The child order alone does not promise this.
    std::stable_sort(icons.begin(), icons.end(), [](const Ref<LevelIcon>& a, const Ref<LevelIcon>& b) {
        return a->levelNum < b->levelNum;
    });

    UserData* ud = UserData::Instance();
    const int L = ud->lastLevelUnlocked();
    const int available = ud->GetAvailableLevels();
    bool avatarPlaced = false;
    for (int i = 0; i < IconCount(); ++i) {
        LevelIcon* icon = icons[i].get();
        const float facing = FacingOf(i);
        if (GameObject* avatar = MakeAvatar(playerAvatarPrefab, icon, facing)) playerAvatars.emplace_back(avatar);

        SpriteRenderer* face = icon->Face();
        // Three cases, with L as the furthest unlocked level. With L 12 and 10 levels available,
        // icon 13 is shown locked, 11 and 12 are hidden because they are unlocked but not
        // available, and 10 is open. Numbers above MAX_LEVELS are hidden rather than locked.
        if (icon->levelNum > L) {
            if (icon->levelNum > UserData::MAX_LEVELS) {
                icon->gameObject()->SetActive(false);
            } else {
                icon->numStars = 0;
                icon->isLocked = true;
                if (face) face->sprite = lockedLevelIcon;
                icon->SetLevelText(std::to_string(icon->levelNum));
            }
        } else if (icon->levelNum > available) {
            icon->gameObject()->SetActive(false);
        } else {
            // Stars are stored from index 0 while level numbers start at 1. The sum in numStars
            // covers the open icons of this chapter alone.
            icon->numStars = ud->GetLevelStars(icon->levelNum - 1);
            numStars += icon->numStars;
            icon->isLocked = false;
            if (face) face->sprite = icon->levelNum == L ? currentlevelIcon : levelIcon;
            icon->SetLevelText(std::to_string(icon->levelNum));
        }

        // The avatar belongs on level L, or on the last available level when L is just one past
        // it. With L 11 and 10 available, icon 11 is hidden, so icon 10, reached first, gets the
        // avatar.
        const bool carries = !icon->isLocked &&
                             (icon->levelNum == L || (icon->levelNum == available && L == icon->levelNum + 1));
        if (carries) {
            avatarPlaced = true;
            // An avatar from an earlier call is kept where it stands; the unlock step further down
            // may move it.
            if (!progressAvatar)
                if (GameObject* avatar = MakeAvatar(progressAvatarPrefab, icon, facing)) {
                    progressAvatar = avatar;
                    if (GameObject* frame = avatar->FindChild("Frame"))
                        if (auto* r = frame->GetComponent<SpriteRenderer>()) r->SetEnabled(false);
                }
        }
    }
    // The player's level is not in this chapter. Detaching the avatar and clearing the reference
    // together keeps the child count right on the next call.
    if (!avatarPlaced && progressAvatar) {
        GameObject* g = progressAvatar.get();
        g->SetActive(false);
        g->transform()->SetParent(nullptr);
        Destroy(g);
        progressAvatar.reset();
    }

    saga_chapter_animation = false;
    if (!allowUnlockNext) return;

    if ((GlobalVars::unlockNextLevelAnim || GlobalVars::newUnlockedLevel) && L > 1 && IconCount() > 0) {
        const int first = icons[0]->levelNum;
        // Example: a chapter starting at level 21 with L 23 gives k 2. The icon to unlock is
        // icons[2], and the avatar waits on icons[1], level 22. When L is the chapter's first
        // level there is no earlier icon here, so the avatar stands on the first one.
        const int k = L - first;
        if (k < 0 || k >= IconCount()) {
            // L lies outside this chapter. Returning here also skips the start of the animation
            // below.
            Debug::LogWarning("icon_index = " + std::to_string(k) + " Ce mama dracu?");
            return;
        }
        iconToUnlock = icons[k];
        lineCurPos = (L == first ? icons[k] : icons[k - 1])->transform()->localPosition;
        if (GameObject* avatar = progressAvatar.get()) {
            Transform* t = avatar->transform();
            t->localPosition = {lineCurPos.x, lineCurPos.y + PROGRESS_AVATAR_Y_OFFSET, t->localPosition.z};
            if (L != first) t->localScale.x = FacingOf(k);
        }
    }

    if (GlobalVars::unlockNextLevelAnim) {
        Debug::Log(std::string("------------- gameobject active:") + (gameObject()->activeInHierarchy() ? "True" : "False"));
        // On a chapter's first level there is no previous icon to walk from, so the chapter
        // animation is flagged instead of starting the walk.
        if (IconCount() > 0 && L == icons[0]->levelNum) saga_chapter_animation = true;
        else StartRoutine(UnlockLevelAnim(), "UnlockLevelAnim");
    }
}

void LevelList::UpdateLevelListVisuals() {
    for (auto& ref : icons) {
        LevelIcon* icon = ref.get();
        if (!icon) continue;
        const int stars = icon->numStars;
        std::string sprite;
        // The star count is the index into starIcons, so entry 0 is never used. A count of 0 or
        // one beyond the table passes an empty name on.
        if (stars > 0 && stars < static_cast<int>(starIcons.size())) sprite = starIcons[stars];
        icon->SetStarSprite(sprite);
    }
}

// Returns a level number, not a list position: the highest in the chapter, because the icons are
// sorted. An empty list gives 0.
int LevelList::GetLastLevelIndex() const { return icons.empty() || !icons.back() ? 0 : icons.back()->levelNum; }

// Parks the avatar on the icon before the newly unlocked one and stores the last played level for
// the current map. Without a pending unlock, or at level 1, it just clears the flag and stores
// nothing.
void LevelList::UnlockLevel() {
    const int L = UserData::Instance()->lastLevelUnlocked();
    if (!GlobalVars::unlockNextLevelAnim || L <= 1) {
        GlobalVars::unlockNextLevelAnim = false;
        return;
    }
    if (icons.empty()) return;
    const int first = icons[0]->levelNum;
    int index = 0;
    // In a chapter starting at 21, L 23 gives index 1, the icon of level 22. L 21 stays at 0. An L
    // below 21 also stays at 0 and cancels the unlock.
    if (L < first) GlobalVars::unlockNextLevelAnim = false;
    else if (L > first) index = L - first - 1;
    // A furthest level beyond this chapter parks the avatar on its last icon.
    index = std::min(index, IconCount() - 1);
    lineCurPos = icons[index]->transform()->localPosition;
    if (GameObject* avatar = progressAvatar.get()) {
        Transform* t = avatar->transform();
        t->localPosition = {lineCurPos.x, lineCurPos.y + PROGRESS_AVATAR_Y_OFFSET, t->localPosition.z};
    }
    if (UserData::Instance()->LEVELS_STAGE == UserData::LevelStage::EndlessSaga) {
        PlayerPrefs::SetInt("EndlessLastLevelPlayed", L);
        return;
    }
    // The event map keeps its own last level: the normal map's chapter and level stay.
    if (UserData::Instance()->LEVELS_STAGE == UserData::LevelStage::Anniversary) {
        PlayerPrefs::SetInt("LastLevelPlayedAnniversary", L);
        return;
    }
    Transform* parent = transform()->parent();
    Transform* grand = parent ? parent->parent() : nullptr;
    if (Levels* levels = grand ? grand->gameObject()->GetComponent<Levels>() : nullptr)
        PlayerPrefs::SetInt("LastChapterPlayed", levels->ActiveChapterNo);
    PlayerPrefs::SetInt("LastLevelPlayed", L);
}

// Returns the world position of the last played level's icon. The search stops at the first locked
// icon, so if the played level is not among the icons before it, the last unlocked one is the
// answer. With levels 1 to 7 open and 0 stored, that is level 7. If even the first icon is locked,
// its position is returned.
Vector3 LevelList::GetLastLevelPosition() const {
    if (icons.empty() || !icons[0]) return Vector3::zero();
    const auto stage = UserData::Instance()->LEVELS_STAGE;
    const char* key = stage == UserData::LevelStage::EndlessSaga   ? "EndlessLastLevelPlayed"
                      : stage == UserData::LevelStage::Anniversary ? "LastLevelPlayedAnniversary"
                                                                    : "LastLevelPlayed";
    const int played = std::clamp(PlayerPrefs::GetInt(key, 0), 0, UserData::MAX_LEVELS);
    Vector3 result = icons[0]->transform()->position();
    for (auto& ref : icons) {
        LevelIcon* icon = ref.get();
        if (!icon || icon->isLocked) break;
        result = icon->transform()->position();
        if (icon->levelNum == played) return result;
    }
    return result;
}

void LevelList::HideButtons() {
    for (auto& ref : icons) {
        LevelIcon* icon = ref.get();
        if (!icon) continue;
        // The face and the caption carry separate colours, so each needs its own alpha set to 0.
        if (SpriteRenderer* face = icon->Face())
            if (Material* m = face->material()) m->SetColor(Color(1, 1, 1, 0));
        if (TextMesh* caption = icon->levelText.get()) caption->color.a = 0;
    }
}

void LevelList::FadeButtons() {
    for (auto& ref : icons) {
        LevelIcon* icon = ref.get();
        if (!icon) continue;
        TweenService::Alpha(icon->gameObject(), 0, 0.5f);
        icon->OnFadeTo(0, 0.5f);
    }
    if (GameObject* avatar = progressAvatar.get()) {
        TweenService::Alpha(avatar, 0, 0.5f);
        // The bird is shrunk to a thousandth of its size in 0.4 s, so it is gone before the 0.5 s
        // fade of the avatar ends.
        if (GameObject* bird = avatar->FindChild("Bird3d")) TweenService::Scale(bird, Vector3::one() * 0.001f, 0.4f);
    }
}

// Hides the pictures but keeps the avatar objects, which stay in playerAvatars until the next
// PopulateLevelList replaces them.
void LevelList::HideMapAvatars() {
    for (auto& ref : playerAvatars) {
        GameObject* avatar = ref.get();
        if (!avatar) continue;
        if (auto* r = avatar->GetComponent<SpriteRenderer>()) r->sprite.clear();
        if (GameObject* frame = avatar->FindChild("Frame"))
            if (auto* r = frame->GetComponent<SpriteRenderer>()) r->SetEnabled(false);
    }
}

GameObject* LevelList::getBird3d() const {
    GameObject* avatar = progressAvatar.get();
    return avatar ? avatar->FindChild("Bird3d") : nullptr;
}

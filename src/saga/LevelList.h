#pragma once
#include <functional>
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class CourageContainer;
class GameObject;
class LevelIcon;

// The level icons of one chapter (the children of "ChapterLevels"): their looks from the
// player's progress, the avatars over them, and the unlock and chapter animations.
class LevelList : public Behaviour {
public:
    static constexpr float PROGRESS_AVATAR_Y_OFFSET = 1.7f;
    static constexpr float PROGRESS_AVATAR_SCALE = 2.3f;
    static constexpr float kAvatarZ = -5.11f;

    std::string progressAvatarPrefab;     // template paths
    std::string playerAvatarPrefab;
    std::vector<Ref<LevelIcon>> icons;
    std::vector<std::string> starIcons;   // by star count; 1 to 3 are used
    std::vector<Ref<GameObject>> playerAvatars;
    std::string levelIcon, lockedLevelIcon, currentlevelIcon;
    Ref<LevelIcon> iconToUnlock;
    Vector3 lineCurPos;
    std::string unlockParticlePrefab;
    int numStars = 0;
    Ref<GameObject> progressAvatar;
    Ref<GameObject> unlockParticle;
    float particleTime = 0;
    std::function<void()> OnNextLevelTransition;
    bool saga_chapter_animation = false;
    Ref<CourageContainer> courage_container;
    bool filled = false;

    LevelList();
    LevelList(const LevelList& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<LevelList>(*this); }

    void PopulateLevelList(bool allowUnlockNext);
    void UpdateLevelListVisuals();
    int GetLastLevelIndex() const;
    void UnlockLevel();
    Vector3 GetLastLevelPosition() const;
    void HideButtons();
    void FadeButtons();
    void HideMapAvatars();
    GameObject* getBird3d() const;
    void UpdateMapAvatars() {}
    void ShowMapAvatars() {}
    void UpdateLevelLines() {}

    // The unlock walk and the chapter animation.
    Routine UnlockLevelAnim();
    void TryUnlockAnims(bool erase_ulock);

    void Update() override;

    LevelIcon* IconAt(int index) const;
    int IconCount() const { return static_cast<int>(icons.size()); }

private:
    GameObject* MakeAvatar(const std::string& prefab, LevelIcon* icon, float facing);
    float FacingOf(int index) const;
};

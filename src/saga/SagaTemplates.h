#pragma once

class GameObject;
class Transform;

// The map's looks as builder code: icon faces, stars, padlock, coming-soon badge, avatars,
// the unlock burst, the slipper and its flash, and the level icon object that the chapters copy along their paths.
class SagaTemplates {
public:
    static constexpr const char* kProgressAvatar = "Saga/ProgressAvatar";
    static constexpr const char* kPlayerAvatar = "Saga/PlayerAvatar";
    static constexpr const char* kUnlockBurst = "Saga/UnlockBurst";
    static constexpr const char* kIconOpen = "Saga/LevelIcon";
    static constexpr const char* kIconLocked = "Saga/LevelIconLocked";
    static constexpr const char* kIconCurrent = "Saga/LevelIconCurrent";
    // The second-saga switch's slipper and the flash it bursts into.
    static constexpr const char* kSlipper = "Prefabs/splipper";
    static constexpr const char* kWhiteFlash = "Prefabs/WhiteFlash";

    static void RegisterTemplates();
    // A level icon: face, caption "levelText", stars "stars", a tap collider and LevelIcon.
    static GameObject* BuildLevelIcon(Transform* parent);
    // "", then the sprites for one, two and three stars.
    static const char* StarSprite(int stars);
};

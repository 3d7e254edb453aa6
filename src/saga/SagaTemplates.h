#pragma once

#include <vector>
#include "engine/Math.h"

class GameObject;
class LevelList;
class SagaMap;
class SpriteRenderer;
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

    // A chapter map under `logic`: the map with its two background images, and the wipe's
    // two overlay images (hidden) under "TransitionImages".
    static SagaMap* BuildChapterMap(GameObject* logic, const char* name);
    // One of a map's two background images (or a wipe overlay) with the wipe's material.
    static SpriteRenderer* MapBackground(const char* name, Transform* parent, float y);
    // A chapter's "ChapterLevels" list with `count` icons numbered from `firstLevel`, laid
    // along the control points under `points`.
    static LevelList* BuildChapterLevels(GameObject* root, Transform* points, int count, int firstLevel);
    // The chapter's "CameraPath": four nodes from its first control point to its last.
    static void BuildCameraPath(GameObject* root, const std::vector<Vector3>& controlPoints);
};

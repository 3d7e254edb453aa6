#pragma once
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class LevelList;
class Transform;

// The opening of a newly reached chapter on its level list: the previous chapter's
// background wipes away, the camera pans along the chapter's "CameraPath" while the icons
// fade in from the last to the first, and the first icon bursts; then the list's
// OnNextLevelTransition runs.
class SagaChapterAnimation : public Behaviour {
public:
    Ref<LevelList> list;
    Vector3 avatar_scale{1, 1, 1};
    std::vector<Ref<Transform>> camera_nodes;
    float max_zoom = 1;
    static constexpr float kPanTime = 4;
    static constexpr float kTimestep = 0.033333335f;
    static constexpr float kPanStep = 0.016666668f;

    SagaChapterAnimation() = default;
    SagaChapterAnimation(const SagaChapterAnimation&) = delete;

    // Starts the opening on the list when its population flagged one; else nothing.
    static void Start(LevelList* list);

    // A smooth curve through (time, value) keys (Catmull-Rom tangents, ends flat), as the
    // pan's x and y use.
    static float EvaluateCurve(const std::vector<Vector2>& keys, float time);
    // Rounded to two decimals, halves to even.
    static float Round2(float v);

    Routine StartChapterAnim();
};

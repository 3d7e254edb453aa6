#pragma once
#include <vector>
#include "engine/Math.h"

class GameObject;
class Transform;

// The 21 chapter templates ("Saga/Chapters/Chapter00" on): each holds its road, the control
// points of its path, "ChapterLevels" with its icons laid along the path, and "CameraPath".
class ChapterTemplates {
public:
    static void Register();
    static GameObject* Build(int chapter);
    // Lays a road ("Road": its band pieces "Bed" and pebbles "Stone") along the path of points
    // under the parent, the band tinted `bed`, the pebbles `stones`.
    static GameObject* LayRoad(Transform* parent, const std::vector<Vector3>& path, Color bed, Color stones);
};

#pragma once
#include <string>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "saga/JsonHelper.h"

class Transform;

// The endless saga's single long map: its size and zoom limits come from the data file
// "EndlessSagaMapParams"; it covers the screen at the current zoom, keeps the screen inside
// the map, zooms about the pinch point and glides after a drag.
class EndlessSagaMap : public Behaviour {
public:
    static inline const std::string PARAMS = "EndlessSagaMapParams";
    static constexpr float kGlideEpsilon = 1e-10f;

    float zoomMin = 0, zoomMax = 0, zoomSensitivity = 0, mapWidth = 0, mapHeight = 0;
    float chapterLevelsOffset = 0, backGroundOffset = 0;
    float zoomLevel = 1;
    int oldScreenWidth = -1, oldScreenHeight = -1;
    ScreenOrientation oldOrientation = ScreenOrientation::Unknown;
    Vector3 lastTouchPos;
    Vector2 camTopLeft, camBottomRight, screenCenter;
    Vector3 inertia;

    EndlessSagaMap() = default;
    EndlessSagaMap(const EndlessSagaMap&) = delete;

    float ZoomMin() const { return zoomMin; }
    void ZoomMin(float v) { zoomMin = v; }
    float ZoomMax() const { return zoomMax; }
    void ZoomMax(float v) { zoomMax = v; }
    float ZoomSensitivity() const { return zoomSensitivity; }
    void ZoomSensitivity(float v) { zoomSensitivity = v; }
    float MapWidth() const { return mapWidth; }
    void MapWidth(float v) { mapWidth = v; }
    float MapHeight() const { return mapHeight; }
    void MapHeight(float v) { mapHeight = v; }
    float ChapterLevelsOffset() const { return chapterLevelsOffset; }
    void ChapterLevelsOffset(float v) { chapterLevelsOffset = v; }
    float BackGroundOffset() const { return backGroundOffset; }
    void BackGroundOffset(float v) { backGroundOffset = v; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Takes the parameters (also used when the data file does not load).
    void Apply(const MapParams& p);
    void DoScale();
    void Reposition(const Vector3& newPos);
    void OnScreenSizeChanged(int w, int h);
    void OnScreenSizeChangedSecondary(int w, int h);
    void UpdateSagaMap();
    void UpdateZoom();
    void UpdateDrag();
    void CenterOnPoint(const Vector3& target);
    void Zoom(float new_zoomLevel);

    // Builds the background pieces under `backgroundRoot` and the level markers under
    // `levelsRoot` from "EndlessSaga" and "EndlessSagaLevels"; the number of markers made.
    int Build(Transform* backgroundRoot, Transform* levelsRoot);

private:
    void ForceRescale();
    int sizeListenerId_ = 0, sizeListenerSecondaryId_ = 0;
};

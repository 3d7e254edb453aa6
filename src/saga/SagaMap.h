#pragma once
#include <string>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Screen.h"

class GameObject;
class SpriteRenderer;
class TutorialMask;

// The moving map: covers the screen at the current zoom, keeps the screen inside the map,
// turns pinches and the wheel into zoom about the pinch point and drags into movement with
// a glide. The zoom is carried across scenes in GlobalVars::mapZoom.
class SagaMap : public Behaviour {
public:
    static constexpr float mapWidth = 20.48f;
    static constexpr float mapHeight = 40.96f;
    // The platform's vector-equality tolerance: a glide smaller than this has stopped.
    static constexpr float kGlideEpsilon = 9.9999994e-11f;

    float zoomMin = 1;
    float zoomMax = 2;
    float zoomLevel = 1;
    float zoomSensitivity = 1;
    int oldScreenWidth = -1, oldScreenHeight = -1;
    ScreenOrientation oldOrientation = ScreenOrientation::Unknown;
    Vector3 lastTouchPos;
    Vector3 firstTouchPos;
    float firstTouchMoment = 0;
    Vector2 camTopLeft;
    Vector2 camBottomRight;
    Vector2 screenCenter;
    Vector3 inertia;
    Ref<SpriteRenderer> topImage, bottomImage;
    Ref<SpriteRenderer> transitionTopImage, transitionBottomImage;
    std::string originalTopSprite, originalBottomSprite;
    // The map's tutorial overlay; refitted on rescale while it is shown.
    Ref<TutorialMask> tutorialMask;
    Ref<GameObject> TSYArrow;

    SagaMap() = default;
    SagaMap(const SagaMap&) = delete;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateSagaMap();
    void UpdateZoom();
    void UpdateDrag();
    void DoScale();
    void Reposition(const Vector3& newPos);
    void Zoom(float new_zoomLevel);
    void CenterOnPoint(const Vector3& target);
    void OnScreenSizeChanged(int w, int h);
    void OnScreenSizeChangedSecondary(int w, int h);

    // The smallest scale at which the map covers the camera's view in both directions.
    static float CoverScale(float orthographicSize, int screenWidth, int screenHeight);

private:
    void ForceRescale();
    int sizeListenerId_ = 0, sizeListenerSecondaryId_ = 0;
};

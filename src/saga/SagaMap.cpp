/*
 * Fits a fixed-size map to the camera's view and moves it under the finger. DoScale derives the
 * scale from the screen size and zoomLevel, then the limits for the map's position. Those limits
 * are what Reposition clamps to, so they must be computed before the map is moved. UpdateSagaMap
 * feeds pinch and drag input into that same pair, while size listeners rerun the fit from outside
 * the update.
 */
#include "saga/SagaMap.h"
#include <algorithm>
#include "app/input/UIInputEvent.h"
#include "app/input/UIInputManager.h"
#include "app/screen/ScreenSizeListener.h"
#include "app/startup/GlobalVars.h"
#include "app/text/Locale.h"
#include "board/tutorial/TutorialMask.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"

namespace {
Vector3 MapToWorld(const Vector3& screen) {
    Camera* cam = Camera::main();
    return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
}
}  // namespace

// The larger of the two ratios wins, so neither direction leaves a gap. With o = 5 on 1080x1920
// the view is 5.625 by 10 units, giving 0.275 for width and 0.244 for height, so 0.275 is used.
float SagaMap::CoverScale(float o, int W, int H) {
    if (H <= 0) return 1;
    return std::max((2 * o / H * W) / mapWidth, 2 * o / mapHeight);
}

void SagaMap::Awake() {
    zoomLevel = GlobalVars::mapZoom;
    DoScale();
    Reposition(Vector3::zero());
    if (ScreenSizeListener* l = ScreenSizeListener::Instance()) {
        Ref<SagaMap> self(this);
        // The callback holds a Ref and tests it, since the listener may outlive this map.
        sizeListenerId_ = l->OnScreenSizeChanged.Add([self](int w, int h) { if (self) self->OnScreenSizeChanged(w, h); });
        sizeListenerSecondaryId_ =
            l->OnScreenSizeChangedSecondary.Add([self](int w, int h) { if (self) self->OnScreenSizeChangedSecondary(w, h); });
    }
}

void SagaMap::Start() { Locale::SetFonts(gameObject()); }

void SagaMap::OnDestroy() {
    if (ScreenSizeListener::HasInstance()) {
        ScreenSizeListener* l = ScreenSizeListener::Instance();
        if (l && sizeListenerId_) l->OnScreenSizeChanged.Remove(sizeListenerId_);
        if (l && sizeListenerSecondaryId_) l->OnScreenSizeChangedSecondary.Remove(sizeListenerSecondaryId_);
    }
    sizeListenerId_ = sizeListenerSecondaryId_ = 0;
    topImage.reset();
    bottomImage.reset();
}

void SagaMap::UpdateSagaMap() {
    // Zoom goes first so that a drag in the same update is clamped to the limits of the new scale.
    UpdateZoom();
    UpdateDrag();
}

void SagaMap::DoScale() {
    const int W = Screen::width(), H = Screen::height();
    const ScreenOrientation orientation = Screen::orientation();
    if (orientation == oldOrientation && W == oldScreenWidth && H == oldScreenHeight) return;
    Camera* cam = Camera::main();
    const float o = cam ? cam->orthographicSize : 5.0f;
    const float base = CoverScale(o, W, H);
    // A turn between portrait and landscape starts again from the smallest zoom.
    if (oldScreenWidth > 0 && oldScreenHeight > 0 && H > 0 && oldScreenWidth / oldScreenHeight != W / H)
        zoomLevel = zoomMin;
    const float s = base * zoomLevel;
    transform()->localScale = {s, s, s};

    Vector3 world = transform()->lossyScale();
    const float h = world.x * mapWidth * 0.5f;
    const float v = world.y * mapHeight * 0.5f;
    Vector3 origin = MapToWorld({0, 0, 0});
    Vector3 corner = MapToWorld({static_cast<float>(W), static_cast<float>(H), 0});
    // Despite the names these are the highest and lowest positions of the map's centre. For a view
    // 5.625 wide centred on 0, zoom 1 gives 0 for both x limits, so there is no sideways play;
    // zoom 2 gives 2.8125 and -2.8125.
    camTopLeft = {origin.x + h, origin.y + v};
    camBottomRight = {corner.x - h, corner.y - v};
    Vector3 center = MapToWorld({W / 2.0f, H / 2.0f, 0});
    screenCenter = {center.x, center.y};

    oldScreenWidth = W;
    oldScreenHeight = H;
    oldOrientation = orientation;
    Reposition(transform()->position());
    if (TutorialMask* mask = tutorialMask.get(); mask && mask->gameObject()->activeInHierarchy()) mask->ScaleToScreen(false);
}

void SagaMap::Reposition(const Vector3& newPos) {
    float x = Mathf::Clamp(newPos.x, camBottomRight.x, camTopLeft.x);
    float y = Mathf::Clamp(newPos.y, camBottomRight.y, camTopLeft.y);
    transform()->SetPosition({x, y, 0});
}

// The impossible old size defeats DoScale's early return and also skips its turn test, which would
// otherwise be able to reset the zoom just set.
void SagaMap::ForceRescale() {
    oldOrientation = ScreenOrientation::Unknown;
    oldScreenWidth = oldScreenHeight = -1;
    DoScale();
}

// Takes the level as given: unlike UpdateZoom it does not clamp, so callers must stay within
// zoomMin and zoomMax.
void SagaMap::Zoom(float new_zoomLevel) {
    zoomLevel = new_zoomLevel;
    ForceRescale();
}

// Shifts the map by the offset from target, a world point, to the screen's centre. Near the map's
// edge the clamp wins and the point stays off centre.
void SagaMap::CenterOnPoint(const Vector3& target) {
    Vector3 p = transform()->position();
    Reposition(Vector3(screenCenter.x, screenCenter.y, 0) + p - target);
}

void SagaMap::UpdateZoom() {
    UIInputEvent* e = UIInputManager::GetZoomEvent();
    if (!e) return;
    Vector3 p = MapToWorld(e->position);
    const float k0 = zoomLevel;
    zoomLevel = Mathf::Clamp(k0 + e->touchDelta.x * zoomSensitivity, zoomMin, zoomMax);
    ForceRescale();
    Vector3 d = p - Vector3(screenCenter.x, screenCenter.y, 0);
    Vector3 P = transform()->position();
    // Scales the map's offset from the pinch point by the zoom ratio. With the screen centre at 0,
    // a pinch at x = 1 and the map at 0, going from zoom 1 to 2 gives 1 + (0 - 1) * 2 = -1, which
    // keeps the same spot under the fingers.
    Vector3 target = d + (P - d) * (k0 != 0 ? zoomLevel / k0 : 1);
    Reposition({target.x, target.y, 0});
    UIInputManager::ConsumeEvent(e);
}

void SagaMap::UpdateDrag() {
    if (UIInputEvent* down = UIInputManager::GetDownEvent()) {
        lastTouchPos = MapToWorld(down->position);
        if (!UIInputManager::MustIgnoreEvent(down)) {
            firstTouchPos = lastTouchPos;
            firstTouchMoment = static_cast<float>(Time::time);
        }
        return;
    }
    if (UIInputEvent* drag = UIInputManager::GetDragEvent()) {
        Vector3 w = MapToWorld(drag->position);
        // The last drag step doubles as the glide's starting speed once the drag events stop.
        inertia = w - lastTouchPos;
        lastTouchPos = w;
        Reposition(transform()->position() + inertia);
        UIInputManager::ConsumeEvent(drag);
        return;
    }
    // The decay is per call: a last step of 0.1 continues with 0.09, then 0.081, adding at most
    // about 0.9 in total. The threshold is compared with the squared length.
    inertia *= 0.9f;
    if (inertia.sqrMagnitude() >= kGlideEpsilon) Reposition(transform()->position() + inertia);
}

void SagaMap::OnScreenSizeChanged(int, int) { DoScale(); }

void SagaMap::OnScreenSizeChangedSecondary(int, int) {
    oldScreenWidth = oldScreenHeight = -1;
    DoScale();
}

/*
 * Lays out the endless map from data files, then scales, bounds, zooms and glides it. Awake reads
 * the parameters and calls DoScale, which works out the scale and the position bounds that
 * Reposition applies. UpdateSagaMap takes zoom first and drag second, and both move the map
 * through Reposition, as does CenterOnPoint. Build is separate: it fills the background and marker
 * roots.
 */
#include "saga/EndlessSagaMap.h"
#include <algorithm>
#include <map>
#include "app/input/UIInputEvent.h"
#include "app/input/UIInputManager.h"
#include "app/screen/ScreenSizeListener.h"
#include "app/startup/GlobalVars.h"
#include "app/text/Locale.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "saga/EndlessLevel.h"

namespace {
Vector3 EndlessToWorld(const Vector3& screen) {
    Camera* cam = Camera::main();
    return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
}

// The text of a data file; none (with the log line) when it is missing or empty.
std::optional<std::string> LoadData(const std::string& logPrefix, const std::string& path) {
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text || text->empty()) {
        Debug::LogWarning(logPrefix + path);
        return std::nullopt;
    }
    return text;
}

void Place(Transform* t, const Vector3& position, const Vector3& rotation, const Vector3& scale) {
    t->localPosition = position;
    t->SetEulerAngles(rotation);
    t->localScale = scale;
}
}  // namespace

void EndlessSagaMap::Awake() {
    // The zoom comes from GlobalVars::mapZoom, where the endless screen's StartLevel leaves it. It
    // and the map size have to be set before DoScale, which returns without scaling when the size
    // is not positive.
    zoomLevel = GlobalVars::mapZoom;
    std::optional<std::string> text = LoadData("Cannot load texts for Endless Saga from file ", PARAMS);
    std::optional<MapParams> params = text ? JsonHelper::ParamsFromJson(*text, PARAMS) : std::nullopt;
    // A map without its parameters still has to fit the screen: the defaults stand in.
    Apply(params.value_or(MapParams{}));
    DoScale();
    if (ScreenSizeListener* l = ScreenSizeListener::Instance()) {
        // The callbacks test a Ref, so one that fires after this map is gone does nothing.
        // OnDestroy takes an id of 0 to mean not registered.
        Ref<EndlessSagaMap> self(this);
        sizeListenerId_ = l->OnScreenSizeChanged.Add([self](int w, int h) { if (self) self->OnScreenSizeChanged(w, h); });
        sizeListenerSecondaryId_ =
            l->OnScreenSizeChangedSecondary.Add([self](int w, int h) { if (self) self->OnScreenSizeChangedSecondary(w, h); });
    }
}

void EndlessSagaMap::Apply(const MapParams& p) {
    zoomMin = p.zoomMin;
    zoomMax = p.zoomMax;
    zoomSensitivity = p.zoomSensitivity;
    mapWidth = p.mapWidth;
    mapHeight = p.mapHeight;
    chapterLevelsOffset = p.chapterLevelsOffset;
    backGroundOffset = p.backGroundOffset;
}

void EndlessSagaMap::Start() { Locale::SetFonts(gameObject()); }

void EndlessSagaMap::OnDestroy() {
    if (ScreenSizeListener::HasInstance()) {
        ScreenSizeListener* l = ScreenSizeListener::Instance();
        if (l && sizeListenerId_) l->OnScreenSizeChanged.Remove(sizeListenerId_);
        if (l && sizeListenerSecondaryId_) l->OnScreenSizeChangedSecondary.Remove(sizeListenerSecondaryId_);
    }
    sizeListenerId_ = sizeListenerSecondaryId_ = 0;
}

void EndlessSagaMap::DoScale() {
    const int W = Screen::width(), H = Screen::height();
    const ScreenOrientation orientation = Screen::orientation();
    if (orientation == oldOrientation && W == oldScreenWidth && H == oldScreenHeight) return;
    if (W <= 0 || H <= 0 || mapWidth <= 0 || mapHeight <= 0) return;
    Camera* cam = Camera::main();
    const float o = cam ? cam->orthographicSize : 5.0f;
    // The larger ratio makes the map cover the view both ways at zoom 1. With o = 5 on 1080 x 1920
    // the view is 5.625 by 10 units; a 10 by 40 map gives 0.5625 and 0.25, so fit is 0.5625 and
    // the map measures 5.625 by 22.5.
    const float fit = std::max(2 * o / H * W / mapWidth, 2 * o / mapHeight);
    // A turn between portrait and landscape starts again from the smallest zoom.
    if (oldScreenWidth > 0 && oldScreenHeight > 0 && oldScreenWidth / oldScreenHeight != W / H) zoomLevel = zoomMin;
    const float s = fit * zoomLevel;
    transform()->localScale = {s, s, s};

    const Vector3 world = transform()->lossyScale();
    const float hw = mapWidth * world.x * 0.5f, hh = mapHeight * world.y * 0.5f;
    const Vector3 origin = EndlessToWorld({0, 0, 0});
    const Vector3 corner = EndlessToWorld({static_cast<float>(W), static_cast<float>(H), 0});
    // camTopLeft is the upper bound of the map's centre and camBottomRight the lower one. For a
    // 5.625 by 22.5 map and a 5.625 by 10 view around the origin, x is fixed at 0 and y runs from
    // -6.25 to 6.25.
    camTopLeft = {origin.x + hw, origin.y + hh};
    camBottomRight = {corner.x - hw, corner.y - hh};
    const Vector3 c = EndlessToWorld({W * 0.5f, H * 0.5f, 0});
    screenCenter = {c.x, c.y};

    oldScreenWidth = W;
    oldScreenHeight = H;
    oldOrientation = orientation;
    Reposition(transform()->position());
}

void EndlessSagaMap::Reposition(const Vector3& p) {
    // Not a clamp: on a map smaller than the view the lower bound lies above the upper one.
    auto bound = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    transform()->SetPosition({bound(p.x, camBottomRight.x, camTopLeft.x), bound(p.y, camBottomRight.y, camTopLeft.y), 0});
}

void EndlessSagaMap::ForceRescale() {
    oldOrientation = ScreenOrientation::Unknown;
    // The -1 also keeps DoScale from taking a forced rescale for a turn of the screen, which would
    // reset the zoom just set.
    oldScreenWidth = oldScreenHeight = -1;
    DoScale();
}

void EndlessSagaMap::OnScreenSizeChanged(int, int) { DoScale(); }

void EndlessSagaMap::OnScreenSizeChangedSecondary(int, int) {
    oldScreenWidth = oldScreenHeight = -1;
    DoScale();
}

void EndlessSagaMap::UpdateSagaMap() {
    UpdateZoom();
    UpdateDrag();
}

void EndlessSagaMap::UpdateZoom() {
    UIInputEvent* e = UIInputManager::GetZoomEvent();
    if (!e) return;
    const Vector3 w = EndlessToWorld(e->position);
    const Vector3 c(screenCenter.x, screenCenter.y, 0);
    // In landscape the zoom stays as it is, so k is 1 and the map keeps its place, yet the event
    // is consumed.
    const float z = zoomLevel;
    if (Screen::width() < Screen::height())
        zoomLevel = Mathf::Clamp(z + e->touchDelta.x * zoomSensitivity, zoomMin, zoomMax);
    ForceRescale();
    const Vector3 P = w - c;
    const float k = z != 0 ? zoomLevel / z : 1;
    // Scaling the map's distance from P by k keeps the pinched spot still: with P.x = 2, the map
    // at x = 1 and the zoom going from 1 to 2, the target is 2 + (1 - 2) * 2 = 0. Reposition may
    // still pull it back to the bounds.
    const Vector3 target = P + (transform()->position() - P) * k;
    Reposition({target.x, target.y, 0});
    UIInputManager::ConsumeEvent(e);
}

void EndlessSagaMap::UpdateDrag() {
    if (UIInputEvent* down = UIInputManager::GetDownEvent()) {
        lastTouchPos = EndlessToWorld(down->position);
        return;
    }
    if (UIInputEvent* drag = UIInputManager::GetDragEvent()) {
        const Vector3 v = EndlessToWorld(drag->position);
        // Taken before lastTouchPos is overwritten; the last value measured feeds the glide after
        // release.
        inertia = v - lastTouchPos;
        lastTouchPos = v;
        Reposition(transform()->position() + inertia);
        UIInputManager::ConsumeEvent(drag);
        return;
    }
    // The glide loses a tenth per call, whatever the frame time. A speed of 0.1 units drops below
    // the limit, a length of 0.00001, after 88 calls.
    inertia = inertia * 0.9f;
    if (inertia.sqrMagnitude() < kGlideEpsilon) return;
    Reposition(transform()->position() + inertia);
}

void EndlessSagaMap::CenterOnPoint(const Vector3& target) {
    // The target is a world point. With the centre at 0, the map at y = 3 and the target at y = 5,
    // the map goes to y = -2, unless the bounds stop it.
    Reposition(Vector3(screenCenter.x, screenCenter.y, 0) + transform()->position() - target);
}

void EndlessSagaMap::Zoom(float new_zoomLevel) {
    zoomLevel = new_zoomLevel;
    ForceRescale();
}

// Run it once per map: each call adds the root offsets to the current positions and creates new
// objects. A return of 0 does not mean nothing was built, as the background is laid before the
// level data is read.
int EndlessSagaMap::Build(Transform* backgroundRoot, Transform* levelsRoot) {
    static const std::string kPieces = "EndlessSaga", kLevels = "EndlessSagaLevels";
    std::optional<std::string> piecesText = LoadData("Cannot load texts for Endless Saga from file ", kPieces);
    if (!piecesText) return 0;
    auto pieces = JsonHelper::SpritesFromJson(*piecesText, kPieces);
    if (!pieces) return 0;
    // The sprites of the folder "EndlessSaga", by their own names.
    std::map<std::string, std::string> sprites;
    // Keeps names that start with the folder and cuts the folder off: EndlessSaga/tree becomes
    // tree.
    for (const std::string& name : SpriteLibrary::Names())
        if (name.rfind(kPieces + "/", 0) == 0) sprites[name.substr(kPieces.size() + 1)] = name;
    if (backgroundRoot)
        for (const SpriteObject& s : *pieces) {
            GameObject* g = GameObject::Create(s.spriteName, backgroundRoot);
            Place(g->transform(), s.position, s.rotation, s.scale);
            auto it = sprites.find(s.spriteName);
            auto* r = g->AddComponent<SpriteRenderer>(it != sprites.end() ? it->second : std::string());
            r->flipX = s.flipx;
            r->flipY = s.flipy;
            r->sortingOrder = s.orderInLayer;
        }

    std::optional<std::string> levelsText = LoadData("Cannot load texts for Endless Saga Levels from file ", kLevels);
    if (!levelsText) return 0;
    auto levels = JsonHelper::LevelsFromJson(*levelsText, kLevels);
    if (!levels) return 0;
    if (levelsRoot) levelsRoot->localPosition.y += chapterLevelsOffset;
    if (backgroundRoot) backgroundRoot->localPosition.y += backGroundOffset;
    if (!levelsRoot) return 0;
    int made = 0;
    for (const LevelObject& l : *levels) {
        GameObject* g = Templates::Build(EndlessLevel::TEMPLATE);
        if (!g) break;
        g->transform()->SetParent(levelsRoot, false);
        Place(g->transform(), l.position, l.rotation, l.scale);
        if (auto* marker = g->GetComponent<EndlessLevel>()) {
            marker->SetLevelIconText(l.levelNum);
            marker->SetText(l.levelNumText);
        }
        ++made;
    }
    return made;
}

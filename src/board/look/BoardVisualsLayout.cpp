// The layout pass of the board look: picks the landscape or portrait layout from the
// screen's shape, sizes the cameras, scales and centres the look so the frame fits, moves the
// heroine and the light to the layout's anchors and shows the layout's controls.
#include <algorithm>
#include <string>
#include "app/overlay/CloudSpawn.h"
#include "app/startup/MainController.h"
#include "board/controller/BaseBoard.h"
#include "board/level/LevelData.h"
#include "board/look/BoardVisuals.h"
#include "board/look/OrinthavelCharacter.h"
#include "effects/Anchor.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "play/UIPowerupManager.h"
#include "ui/DrawnBox.h"

namespace {
void SetActive(Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

// The optional cameras that draw the power-up effects and the dimming mask follow the main one.
void SyncSideCameras(const Camera* main) {
    for (const char* name : {"PowersCamera", "DimingMaskCamera"})
        if (GameObject* go = GameObject::Find(name))
            if (auto* cam = go->GetComponent<Camera>()) cam->orthographicSize = main->orthographicSize;
}

void EnableCamera(Camera* cam, bool on) {
    if (cam) cam->SetEnabled(on);
}

// The layout's own camera sees what the main camera was sized to, whichever of them the
// scene tags as main.
void MatchLayoutCamera(Camera* layoutCamera, float size) {
    if (layoutCamera) layoutCamera->orthographicSize = size;
}
}  // namespace

Vector3 BoardVisuals::GetPositionFromScreenCoords(float x, float y, float z) const {
    Camera* cam = Camera::main();
    if (!cam) return Vector3(x, y, z);
    Vector3 w = cam->ScreenToWorldPoint(Vector3(x, y, 0));
    return Vector3(w.x, w.y, z);
}

void BoardVisuals::SnapElementToScreenPos(Transform* t, float x, float y) const {
    if (!t) return;
    t->SetPosition(GetPositionFromScreenCoords(x, y, t->position().z));
}

void BoardVisuals::ScaleToScreen(bool forced) {
    int sw = Screen::width(), sh = Screen::height();
    if (!forced && sw == oldScreenWidth && sh == oldScreenHeight) return;
    float d = sh > 0 ? static_cast<float>(sw) / static_cast<float>(sh) : 1.0f;
    if (initialOrtoSize <= 0) {
        Camera* main = Camera::main();
        initialOrtoSize = main ? main->orthographicSize : 5.0f;
    }
    if (sw > sh) {
        Camera* main = Camera::main();
        if (main) {
            main->orthographicSize = initialOrtoSize;
            SyncSideCameras(main);
        }
        float H = 2 * (main ? main->orthographicSize : initialOrtoSize);
        LayoutLandscape(H, H / static_cast<float>(sh) * static_cast<float>(sw), d);
    } else {
        LayoutPortrait(d);
    }
    if (GameObject* boardObject = GameObject::Find("Board"))
        if (BaseBoard* bb = boardObject->GetComponent<BaseBoard>()) bb->RefitTutorialMask();
    oldScreenWidth = sw;
    oldScreenHeight = sh;
    if (CloudSpawn* overlay = MainController::HasInstance() ? MainController::LoadingOverlay() : nullptr) overlay->ScaleToScreen();
}

namespace {
struct Markers {
    Transform* tl = nullptr;
    Transform* br = nullptr;
    bool ok() const { return tl && br; }
};

Markers MarkersOf(Transform* look, const std::string& layout) {
    return {look->Find("rama/" + layout + "/BoardTopLeft"), look->Find("rama/" + layout + "/BoardBottomRight")};
}

// The look's uniform scale that fits the frame marked by the layout's corners into the view.
float FitScale(Transform* look, const Markers& m, float H, float Wv) {
    if (!m.ok()) return look->localScale.x;
    Vector3 tl = m.tl->position(), br = m.br->position();
    float lx = look->localScale.x != 0 ? look->localScale.x : 1;
    float ly = look->localScale.y != 0 ? look->localScale.y : 1;
    float w = (br.x - tl.x) / lx;
    float h = (tl.y - br.y) / ly;
    if (w <= 0 || h <= 0) return look->localScale.x;
    return std::min(Wv / w, H / h);
}

// Moves "rama" so the marked frame's centre lands on `at`.
void CentreFrame(Transform* rama, const Markers& m, Vector2 at) {
    if (!rama || !m.ok()) return;
    Vector3 tl = m.tl->position(), br = m.br->position();
    Vector2 centre((tl.x + br.x) / 2, (tl.y + br.y) / 2);
    Vector3 p = rama->position();
    rama->SetPosition(Vector3(p.x - centre.x + at.x, p.y - centre.y + at.y, p.z));
}

Transform* FindDeep(Transform* root, const std::string& name) {
    for (Transform* c : root->children()) {
        if (c->gameObject()->name == name) return c;
        if (Transform* f = FindDeep(c, name)) return f;
    }
    return nullptr;
}

// The goal panel and the score bar exist once; each layout has an anchor for them
// ("GoalsAnchor", "ProgressAnchor") and the pass moves them there.
void MoveShared(Transform* look, const std::string& layout) {
    for (const char* piece : {"Goals", "Progress"}) {
        Transform* anchor = look->Find("rama/" + layout + "/" + piece + "Anchor");
        Transform* part = FindDeep(look, piece);
        if (!anchor || !part || part->parent() == anchor) continue;
        part->SetParent(anchor, false);
        part->localPosition = Vector3(0, 0, 0);
    }
}
}  // namespace

void BoardVisuals::PlaceCharacter(Transform* anchor, Transform* lightAnchor) {
    if (Transform* c = characterRoot.get(); c && anchor) {
        c->SetParent(anchor, true);
        c->localPosition = Vector3(0, 0, 0);
    }
    if (Transform* l = lightRoot.get(); l && lightAnchor) l->SetParent(lightAnchor, true);
    if (OrinthavelCharacter* model = orinthavelCharacter.get()) model->transform()->localPosition = Vector3(0, 0, 0);
}

// At her own size the heroine would stand a fifth as tall as the board in portrait, too small to
// read beside it: there she grows into the strip between the screen's bottom and the frame, her
// feet where they stand, up to this much.
constexpr float kHeroinePortraitGrowth = 2.2f;

void BoardVisuals::SizeHeroine(bool portrait, float frameBottom, float H) {
    OrinthavelCharacter* model = orinthavelCharacter.get();
    Transform* figure = model ? model->transform()->Find("figure") : nullptr;
    Transform* root = characterRoot.get();
    if (!figure || !root) return;
    if (!heroineFigureRead_) {
        heroineFigureScale_ = figure->localScale;
        heroineFigureAt_ = figure->localPosition;
        heroineFigureRead_ = true;
    }
    figure->localScale = heroineFigureScale_;
    figure->localPosition = heroineFigureAt_;
    Camera* cam = Camera::main();
    if (!portrait || !cam) return;
    // Her anchor follows the view's corner each frame; put it there now to measure from it.
    if (Transform* anchor = characterRootPortrait.get())
        if (::Anchor* a = anchor->gameObject()->GetComponent<::Anchor>()) a->DoAlign(Screen::width(), Screen::height());
    Vector2 lo, hi;
    if (!DrawnWorldBox(root->gameObject(), lo, hi)) return;
    const float gap = H * 0.012f;
    const Vector3 feet = figure->position();
    if (hi.y <= feet.y) return;
    const float grow = std::clamp((frameBottom - gap - feet.y) / (hi.y - feet.y), 1.0f, kHeroinePortraitGrowth);
    figure->localScale = heroineFigureScale_ * grow;
    // Wider now: kept whole inside the view's left edge.
    const float viewLeft = cam->transform()->position().x - H / 2 * cam->aspect();
    const float left = feet.x - (feet.x - lo.x) * grow;
    if (left < viewLeft + gap) figure->SetPosition(feet + Vector3(viewLeft + gap - left, 0, 0));
}

void BoardVisuals::LayoutLandscape(float H, float Wv, float d) {
    Transform* look = transform();
    Markers m = MarkersOf(look, "Landscape");
    float s = FitScale(look, m, H, Wv);
    look->localScale = Vector3(s, s, s);

    bool dustShown = buttonFairyDust && buttonFairyDust->activeInHierarchy();
    if (Transform* dust = look->Find("rama/Landscape/DustContainer")) {
        buttonFairyDust = Ref<GameObject>(dust->gameObject());
        dust->gameObject()->SetActive(dustShown);
    }
    SetActive(look->Find("rama/Portrait/DustContainer"), false);

    SetActive(look->Find("UI_PauseLandscape"), true);
    SetActive(look->Find("rama/Landscape"), true);
    SetActive(look->Find("UI_PausePortrait"), false);
    SetActive(look->Find("rama/Portrait"), false);
    SnapElementToScreenPos(look->Find("UI_PauseLandscape"), 0, 0);
    MoveShared(look, "Landscape");

    CentreFrame(look->Find("rama"), m, Vector2(H / 6, 0));

    PlaceCharacter(characterRootLandscape.get(), lightRootLandscape.get());
    float t = (std::clamp(d, 1.3f, 1.7f) - 1.3f) / (1.7f - 1.3f);
    if (OrinthavelCharacter* model = orinthavelCharacter.get())
        model->transform()->localPosition = Vector3(t * x_character_factor_portrait, 0, 0);
    if (Transform* c = characterRoot.get()) c->localEulerAngles = Vector3(0, 0, 0);
    SizeHeroine(false, 0, H);

    MatchLayoutCamera(landscapeCamera.get(), H / 2);
    EnableCamera(landscapeCamera.get(), true);
    EnableCamera(portraitCamera.get(), false);
}

void BoardVisuals::LayoutPortrait(float d) {
    Transform* look = transform();
    Camera* main = Camera::main();
    float size = scalePercentPortrait * referenceAspectRatio * initialOrtoSize / std::min(d, 0.625f);
    if (main) {
        main->orthographicSize = size;
        SyncSideCameras(main);
    }
    float H = 2 * (main ? main->orthographicSize : size);
    float Wv = H * d;
    Markers m = MarkersOf(look, "Portrait");
    float s = FitScale(look, m, H, Wv);
    if (d > 1 / referenceAspectRatio) s /= d * referenceAspectRatio;
    look->localScale = Vector3(s, s, s);

    bool dustShown = buttonFairyDust && buttonFairyDust->activeInHierarchy();
    if (Transform* dust = look->Find("rama/Portrait/DustContainer")) {
        buttonFairyDust = Ref<GameObject>(dust->gameObject());
        dust->gameObject()->SetActive(dustShown);
    }
    SetActive(look->Find("rama/Landscape/DustContainer"), false);

    SetActive(look->Find("UI_PausePortrait"), true);
    SetActive(look->Find("rama/Portrait"), true);
    SetActive(look->Find("UI_PauseLandscape"), false);
    SetActive(look->Find("rama/Landscape"), false);
    SnapElementToScreenPos(look->Find("UI_PausePortrait"), 0, static_cast<float>(Screen::height()));
    MoveShared(look, "Portrait");

    CentreFrame(look->Find("rama"), m, Vector2(0, -Wv * d / 5));

    PlaceCharacter(characterRootPortrait.get(), lightRootPortrait.get());
    const std::string name = levelData ? levelData->characterIndex : std::string();
    Vector3 modelPos(0, 25, 0), rootAngles(0, 0, -2);
    if (name == "Child") {
        modelPos = Vector3(0, 55, 0);
        rootAngles = Vector3(-2, 0, 0);
    } else if (name.rfind("Prince", 0) == 0) {
        modelPos = Vector3(10, 20, 0);
        rootAngles = Vector3(-5, 0, 0);
    }
    if (OrinthavelCharacter* model = orinthavelCharacter.get()) model->transform()->localPosition = modelPos;
    if (Transform* c = characterRoot.get()) c->localEulerAngles = rootAngles;
    // Clear of the frame as drawn now: at a level's start that is its full size, so she starts
    // every level at one size, clear of the largest board.
    Vector2 frameLo, frameHi;
    if (DrawnWorldBox(boardFrame.get(), frameLo, frameHi)) SizeHeroine(true, frameLo.y, H);

    if (UIPowerupManager* bar = powerupMenuPortrait.get()) bar->SetMousePosition();

    MatchLayoutCamera(portraitCamera.get(), size);
    EnableCamera(landscapeCamera.get(), false);
    EnableCamera(portraitCamera.get(), true);
}

namespace {
bool LookDrawnBox(Transform* root, Vector2& lo, Vector2& hi) { return root && DrawnWorldBox(root->gameObject(), lo, hi); }
}  // namespace

Rect BoardVisuals::PlaceTutorialAnchor() {
    Camera* cam = Camera::main();
    Transform* look = transform();
    const float sw = static_cast<float>(std::max(1, Screen::width())), sh = static_cast<float>(std::max(1, Screen::height()));
    float H = 2 * (cam ? cam->orthographicSize : 5.0f);
    float W = H / sh * sw;
    Vector3 c = cam ? cam->transform()->position() : Vector3(0, 0, 0);
    Vector2 viewLo(c.x - W / 2, c.y - H / 2), viewHi(c.x + W / 2, c.y + H / 2);
    const float gap = H * 0.015f;

    // The board: its frame and cells (the frame holds the cells; either may be missing).
    Vector2 boardLo, boardHi, lo, hi;
    bool board = LookDrawnBox(look->Find("rama/BoardFrame"), boardLo, boardHi);
    if (LookDrawnBox(look->Find("rama/BoardCenter"), lo, hi)) {
        if (!board) boardLo = lo, boardHi = hi;
        boardLo = {std::min(boardLo.x, lo.x), std::min(boardLo.y, lo.y)};
        boardHi = {std::max(boardHi.x, hi.x), std::max(boardHi.y, hi.y)};
        board = true;
    }
    Rect room;
    if (sw > sh) {
        // Below the heads-up column left of the frame, right of the pause button.
        float left = viewLo.x + gap, right = (board ? boardLo.x : viewHi.x) - gap;
        float top = viewHi.y - gap, bottom = viewLo.y + gap;
        if (LookDrawnBox(look->Find("rama/Landscape"), lo, hi)) top = lo.y - gap;
        if (LookDrawnBox(look->Find("UI_PauseLandscape"), lo, hi)) left = std::max(left, hi.x + gap);
        // The heroine stands in that strip too: the bubble takes the larger part beside or
        // below her.
        if (Transform* hero = characterRoot.get())
            if (DrawnWorldBox(hero->gameObject(), lo, hi) && lo.y < top && hi.y > bottom && lo.x < right && hi.x > left) {
                const float besideW = right - std::max(left, hi.x + gap), belowH = lo.y - gap - bottom;
                if (besideW * (top - bottom) >= (right - left) * belowH) left = std::max(left, hi.x + gap);
                else top = std::min(top, lo.y - gap);
            }
        room = {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    } else {
        // Below the frame, across the view but for the heroine, who stands at its left.
        float top = (board ? boardLo.y : viewLo.y + H / 5) - gap, bottom = viewLo.y + gap;
        float left = viewLo.x + gap, right = viewHi.x - gap;
        if (Transform* hero = characterRoot.get())
            if (DrawnWorldBox(hero->gameObject(), lo, hi) && lo.y < top && hi.x < c.x) left = std::max(left, hi.x + gap);
        room = {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }
    if (Transform* anchor = tutorialPosition.get()) {
        Vector2 at = room.center();
        anchor->SetPosition(Vector3(at.x, at.y, anchor->position().z));
    }
    return room;
}

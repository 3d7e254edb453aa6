/*
 * Builds two developer windows in code and registers their builders under the dialog path. Both
 * start from the shared Window helper, which makes the object, its component, the dim mask, the
 * panel and the close button, and both then get the same digit pad. Each builder stores the
 * controls it makes in the window component's fields, which ties the component to its parts.
 */
#include "ui/developer/DeveloperTemplates.h"
#include <string>
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/UIManager.h"
#include "ui/WindowClassName.h"
#include "ui/buttons/UIDualStateButton.h"
#include "ui/buttons/UITextButton.h"
#include "ui/developer/InputTestTarvel.h"
#include "ui/developer/UnlockLevel.h"
#include "ui/templates/WindowLook.h"

using namespace WindowLook;

namespace {

// Goes through the whole tree, since setting a layer on an object here does not reach its
// children.
void SetDeveloperLayerTree(GameObject* go, int layer) {
    go->layer = layer;
    for (Transform* c : go->transform()->children()) SetDeveloperLayerTree(c->gameObject(), layer);
}

// A key: the blue button (4.4 wide) narrowed so that keys 1.7 apart keep a gap between them.
constexpr float kDevPadKeyScaleX = 0.34f;
// The title below the panel's rim, clear of it.
constexpr float kDevPadTitleY = 4.45f;

// Ten digit keys in a phone pad: 1 to 9 in rows, 0 below the middle.
template <class W>
void AddPad(GameObject* go, W* w) {
    for (int d = 0; d < 10; ++d) {
        // Slots count from the top left in rows of three. Digit 5 has slot 4, so column 1 and row
        // 1 put it at x 0, y -0.05. Digit 0 takes slot 10, not 9, which moves it to the middle of
        // the fourth row at y -2.55.
        int slot = d == 0 ? 10 : d - 1;
        float x = (slot % 3 - 1) * 1.7f, y = 1.2f - (slot / 3) * 1.25f;
        UITextButton* b = AddTextButton(go, "Digit" + std::to_string(d), "blue_button", std::to_string(d), {x, y, -1});
        // 4.4 * 0.34 is about 1.5, so keys 1.7 apart keep a gap of about 0.2.
        b->transform()->localScale = {kDevPadKeyScaleX, 0.8f, 1};
        w->digitButtons[static_cast<size_t>(d)] = Ref<UITextButton>(b);
    }
}

template <class W>
W* Window(GameObject*& go) {
    // The object goes back through the reference and the component through the return value, as
    // the builders need both.
    go = GameObject::Create(ClassNameOf<W>());
    auto* w = go->AddComponent<W>();
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->dimMask = AddDimMask(go);
    AddPanel(go, PanelSize::Tall);
    w->closeButton = AddCloseButton(go, PanelSize::Tall);
    return w;
}

GameObject* BuildUnlockLevel() {
    GameObject* go;
    auto* w = Window<UnlockLevel>(go);
    AddText(go, "Title", "Unlock levels", {0, kDevPadTitleY, -1}, kTitleEm, kInk, kTitleFont);
    w->levelText = AddText(go, "Level", "|", {0, 3.1f, -1}, kTitleEm);
    AddPad(go, w);
    w->defaultButton = AddTextButton(go, "OkButton", "golden_button", "Unlock", {0, -4.3f, -1});
    return go;
}

GameObject* BuildInputTestTarvel() {
    GameObject* go;
    auto* w = Window<InputTestTarvel>(go);
    AddText(go, "Title", "Restore test", {0, kDevPadTitleY, -1}, kTitleEm, kInk, kTitleFont);
    w->tarvelText = AddText(go, "Tarvel", "0", {0, 3.1f, -1}, kTitleEm);
    AddPad(go, w);
    // Fills the free place to the right of the 0, in the same row and at the same scale as the
    // digits; the server switch takes the one on the left.
    UITextButton* clear = AddTextButton(go, "ClearButton", "blue_button", "C", {1.7f, -2.55f, -1});
    clear->transform()->localScale = {kDevPadKeyScaleX, 0.8f, 1};
    w->clearButton = Ref<UITextButton>(clear);
    // The server switch: a text button whose look shows its state.
    GameObject* sw = Child(go, "TestServerButton", {-1.7f, -2.55f, -1});
    sw->transform()->localScale = {kDevPadKeyScaleX, 0.8f, 1};
    SpriteRenderer* sr = sw->AddComponent<SpriteRenderer>("blue_button");
    // The size is that of the unscaled sprite; the object's scale narrows it together with the
    // picture.
    sw->AddComponent<BoxCollider2D>()->size = SpriteLibrary::Size(sr->sprite);
    auto* dual = sw->AddComponent<UIDualStateButton>();
    dual->buttonText = AddText(sw, "Text", "T", {0, 0.02f, -0.35f}, kButtonEm, Color::white(), kTitleFont);
    // The key's own face serves as the icon. There is no "PowerupIcon" child for Awake to find, so
    // this reference stays and SetState tints the face.
    dual->iconSR = Ref<SpriteRenderer>(sr);
    // Done after the label is added, so that it gets the layer too.
    SetDeveloperLayerTree(sw, LayerMask::NameToLayer("UI"));
    w->testSetverButton = Ref<UIDualStateButton>(dual);
    w->defaultButton = AddTextButton(go, "OkButton", "golden_button", "Save", {0, -4.3f, -1});
    return go;
}
}  // namespace

void RegisterDeveloperTemplates() {
    Templates::Register(kDialogs + "UnlockLevel", BuildUnlockLevel);
    Templates::Register(kDialogs + "InputTestTarvel", BuildInputTestTarvel);
}

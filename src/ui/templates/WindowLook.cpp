/*
 * Builds the parts of a window as child objects at fixed places in design units. Child creates the
 * nodes, AddSprite and AddText put a picture or a text on them, and the panel, title and button
 * builders combine these. Panel decorations, title and close button are placed from PanelExtent,
 * so they line up only when one window uses the same size throughout. Smaller z lies nearer the
 * viewer: mask 5, panel 0, ribbon -0.4, title -0.6, close button -1.5.
 */
#include "ui/templates/WindowLook.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/buttons/StylizedButton.h"
#include "ui/buttons/UITextButton.h"
#include "ui/templates/HolidayDecorations.h"

namespace WindowLook {
namespace {

// Reaches only the children present at the call, so the button builders run it after attaching
// their last child. The object must not be null.
void SetLookLayerTree(GameObject* go, int layer) {
    go->layer = layer;
    for (Transform* c : go->transform()->children()) SetLookLayerTree(c->gameObject(), layer);
}

}  // namespace

Vector2 PanelExtent(PanelSize size) {
    switch (size) {
        case PanelSize::Small: return {11.0f, 7.0f};
        case PanelSize::Medium: return {11.5f, 8.4f};
        case PanelSize::Large: return {12.0f, 10.6f};
        case PanelSize::Tall: return {10.4f, 10.8f};   // fits the scrolling text's smaller design size
    }
    return {11.5f, 8.4f};
}

GameObject* Child(GameObject* parent, const std::string& name, Vector3 localPosition) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->transform()->localPosition = localPosition;
    return go;
}

SpriteRenderer* AddSprite(GameObject* parent, const std::string& name, const std::string& sprite, Vector3 localPosition) {
    return Child(parent, name, localPosition)->AddComponent<SpriteRenderer>(sprite);
}

// The brightness sum below decides on the rim: kInk comes to about 0.21 and stays plain, while
// white comes to 1 and gets one.
TextMesh* AddText(GameObject* parent, const std::string& name, const std::string& text, Vector3 localPosition, float em,
                  Color color, const char* font) {
    TextMesh* t = Child(parent, name, localPosition)->AddComponent<TextMesh>();
    t->text = text;
    t->font = font;
    t->fontSize = 40;
    // With fontSize 40 the divisor is 4, so an em of 0.6 gives a characterSize of 0.15.
    t->characterSize = em / (t->fontSize * 0.1f);
    t->color = color;
    t->anchor = TextAnchor::MiddleCenter;
    t->alignment = TextAlignment::Center;
    // A light text gets a dark rim, so it reads on whatever art it lies on.
    if (color.r * 0.2126f + color.g * 0.7152f + color.b * 0.0722f >= 0.5f) SetTextRim(t, kLightTextRim);
    return t;
}

// Replaces the text's whole material, so settings made on an earlier one no longer apply to this
// text.
void SetTextRim(TextMesh* t, Color rim) {
    if (!t) return;
    t->sharedMaterial = Material::Create("text_rim");
    t->sharedMaterial->SetColor("_OutlineColor", rim);
}

GameObject* AddDimMask(GameObject* window) {
    // Behind everything of its window, in front of the windows beneath.
    return AddSprite(window, "DimMask", "ui_dim_mask", {0, 0, 5})->gameObject();
}

GameObject* AddPanel(GameObject* window, PanelSize size) {
    struct Look {
        const char* panel;
        const char* inset;
        float insetY;   // a little above the centre, leaving room for the buttons
    };
    // The rows follow the order of PanelSize, whose value is the index. A new size needs a row
    // here and a case in PanelExtent, or the lookup runs past the table.
    const Look looks[] = {{"ui_panel_small", "ui_inset_small", 0.2f},
                          {"ui_panel_medium", "ui_inset_medium", 0.45f},
                          {"ui_panel_large", "ui_inset_large", 0.45f},
                          {"ui_panel_tall", "ui_inset_tall", 0.0f}};
    const Look& look = looks[static_cast<int>(size)];
    GameObject* p = AddSprite(window, "Panel", look.panel, {0, 0, 0})->gameObject();
    AddSprite(window, "Inset", look.inset, {0, look.insetY, -0.1f});
    HolidayDecorations::AddToPanel(window, PanelExtent(size), -0.15f);
    return p;
}

TextMesh* AddTitle(GameObject* window, PanelSize size, const std::string& text) {
    // The panel is centred on the window's origin, so its top edge is at half its height: 4.2 for
    // Medium, which puts the ribbon at 4.15.
    const float top = PanelExtent(size).y / 2;
    AddSprite(window, "TitleRibbon", "ui_title_ribbon", {0, top - 0.05f, -0.4f});
    TextMesh* t = AddText(window, "Title", text, {0, top - 0.05f, -0.6f}, kTitleEm, kTitleInk, kTitleFont);
    // Whatever title a window sets later keeps to its ribbon.
    t->maxWidth = TitleRoom();
    // The title's ink is light, so AddText has already given it the general rim; this material
    // must come afterwards to put the title's own outline in its place.
    t->sharedMaterial = Material::Create("title_text");
    t->sharedMaterial->SetColor("_OutlineColor", kTitleOutline);
    return t;
}

float TitleRoom() {
    // The face spans 83 % of the ribbon; the title keeps a little inside it.
    return SpriteLibrary::Size("ui_title_ribbon").x * 0.78f;
}

UITextButton* AddTextButton(GameObject* window, const std::string& name, const std::string& sprite,
                            const std::string& label, Vector3 localPosition) {
    GameObject* go = Child(window, name, localPosition);
    SpriteRenderer* sr = go->AddComponent<SpriteRenderer>(sprite);
    auto* box = go->AddComponent<BoxCollider2D>();
    // The sprite's size sets the clickable area, and through it the label's width limit and the
    // holiday cap's width.
    box->size = SpriteLibrary::Size(sr->sprite);
    // Tests for a prefix, so a sprite name that continues after "golden_button" also gets the dark
    // label.
    const bool darkLabel = sprite.rfind("golden_button", 0) == 0;
    TextMesh* text = AddText(go, "Text", label, {0, 0.02f, -0.35f}, kButtonEm,
                             darkLabel ? Color::FromBytes(105, 70, 25) : Color::white(), kTitleFont);
    text->maxWidth = box->size.x * 0.86f;   // a long label keeps to its button
    auto* button = go->AddComponent<UITextButton>();
    button->buttonText = text;
    auto* style = go->AddComponent<StylizedButton>();
    style->textsDisplayed.emplace_back(text);
    style->standardColorText = darkLabel;   // the gold buttons take the standard brown
    style->invertedShadow = !darkLabel;
    // Labels keep their own case until the text renderer draws size tags.
    style->convertToTitleCase = false;
    HolidayDecorations::AddToButton(go, box->size);
    // Comes last so that the label and the holiday caps, all children of the button, move to the
    // UI layer too.
    SetLookLayerTree(go, LayerMask::NameToLayer("UI"));
    return button;
}

// Sits a quarter unit inside the panel's corner on both axes: a Small panel of 11 x 7 puts it at
// (5.25, 3.25). The size must be the one given to AddPanel.
UIButton* AddCloseButton(GameObject* window, PanelSize size) {
    const Vector2 e = PanelExtent(size);
    GameObject* go = Child(window, "CloseButton", {e.x / 2 - 0.25f, e.y / 2 - 0.25f, -1.5f});
    go->AddComponent<SpriteRenderer>("ui_close_button");
    go->AddComponent<CircleCollider2D>()->radius = 0.6f;
    auto* button = go->AddComponent<UIButton>();
    SetLookLayerTree(go, LayerMask::NameToLayer("UI"));
    return button;
}

}  // namespace WindowLook

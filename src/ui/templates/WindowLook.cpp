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

namespace WindowLook {
namespace {

SpriteDesc Rounded(Color fill, Color outline, Vector2 size, float corner, float outlineWidth, bool sheen) {
    SpriteDesc d;
    d.shape = SpriteShape::RoundedRect;
    d.fill = fill;
    d.outline = outline;
    d.size = size;
    d.cornerRadius = corner;
    d.outlineWidth = outlineWidth;
    d.sheen = sheen;
    return d;
}

void SetLayerTree(GameObject* go, int layer) {
    go->layer = layer;
    for (Transform* c : go->transform()->children()) SetLayerTree(c->gameObject(), layer);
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

void RegisterSprites() {
    const Color cream = Color::FromBytes(255, 246, 224);
    const Color rim = Color::FromBytes(150, 95, 40);
    SpriteLibrary::Register("ui_panel_small", Rounded(cream, rim, PanelExtent(PanelSize::Small), 0.1f, 0.025f, false));
    SpriteLibrary::Register("ui_panel_medium", Rounded(cream, rim, PanelExtent(PanelSize::Medium), 0.08f, 0.022f, false));
    SpriteLibrary::Register("ui_panel_large", Rounded(cream, rim, PanelExtent(PanelSize::Large), 0.07f, 0.02f, false));
    SpriteLibrary::Register("ui_panel_tall", Rounded(cream, rim, PanelExtent(PanelSize::Tall), 0.07f, 0.02f, false));
    // A lighter inset behind the text.
    const Color inset = Color::FromBytes(255, 252, 242);
    const Color insetRim = Color::FromBytes(225, 200, 150);
    SpriteLibrary::Register("ui_inset_small", Rounded(inset, insetRim, {9.8f, 3.4f}, 0.14f, 0.03f, false));
    SpriteLibrary::Register("ui_inset_medium", Rounded(inset, insetRim, {10.3f, 4.6f}, 0.12f, 0.025f, false));
    SpriteLibrary::Register("ui_inset_large", Rounded(inset, insetRim, {10.8f, 6.6f}, 0.1f, 0.02f, false));
    SpriteLibrary::Register("ui_inset_tall", Rounded(inset, insetRim, {9.0f, 6.8f}, 0.08f, 0.02f, false));

    SpriteLibrary::Register("ui_title_ribbon", Rounded(Color::FromBytes(240, 150, 45), Color::FromBytes(150, 80, 20),
                                                       {7.6f, 1.45f}, 0.45f, 0.06f, true));
    SpriteLibrary::Register("golden_button", Rounded(Color::FromBytes(252, 200, 60), Color::FromBytes(170, 105, 20),
                                                     {4.4f, 1.5f}, 0.45f, 0.07f, true));
    SpriteLibrary::Register("golden_button_smaller", Rounded(Color::FromBytes(252, 200, 60),
                                                             Color::FromBytes(170, 105, 20), {3.4f, 1.25f}, 0.45f, 0.07f, true));
    SpriteLibrary::Register("green_button", Rounded(Color::FromBytes(120, 200, 70), Color::FromBytes(55, 120, 30),
                                                    {4.4f, 1.5f}, 0.45f, 0.07f, true));
    SpriteLibrary::Register("blue_button", Rounded(Color::FromBytes(90, 165, 240), Color::FromBytes(35, 85, 160),
                                                   {4.4f, 1.5f}, 0.45f, 0.07f, true));
    SpriteLibrary::Register("store_button", Rounded(Color::FromBytes(235, 110, 200), Color::FromBytes(130, 40, 110),
                                                    {4.4f, 1.5f}, 0.45f, 0.07f, true));

    SpriteDesc close;
    close.shape = SpriteShape::Circle;
    close.fill = Color::FromBytes(225, 85, 70);
    close.outline = Color::FromBytes(255, 245, 230);
    close.outlineWidth = 0.1f;
    close.size = {1.15f, 1.15f};
    close.glyph = "\u00D7";
    close.glyphColor = Color::white();
    close.glyphScale = 0.85f;
    SpriteLibrary::Register("ui_close_button", close);

    SpriteDesc dim;
    dim.shape = SpriteShape::Rect;
    dim.fill = Color(0.03f, 0.02f, 0.08f, 0.6f);
    dim.sheen = false;
    dim.size = {4, 4};
    SpriteLibrary::Register("ui_dim_mask", dim);

    // Banners: a dark plate with a gold frame (the "Evolution" ornament) around it.
    SpriteLibrary::Register("ui_banner_back", Rounded(Color::FromBytes(45, 30, 85, 235), Color::FromBytes(255, 215, 90),
                                                      {9.0f, 3.2f}, 0.3f, 0.035f, true));
    SpriteLibrary::Register("ui_banner_round", Rounded(Color::FromBytes(25, 80, 120, 235), Color::FromBytes(130, 225, 255),
                                                       {9.0f, 3.2f}, 0.45f, 0.04f, true));
    SpriteLibrary::Register("ui_banner_win", Rounded(Color::FromBytes(255, 205, 70, 245), Color::FromBytes(175, 100, 15),
                                                     {9.0f, 3.2f}, 0.45f, 0.045f, true));
    SpriteDesc frame = Rounded(Color::clear(), Color::FromBytes(255, 225, 120), {9.5f, 3.7f}, 0.32f, 0.03f, false);
    SpriteLibrary::Register("ui_banner_frame", frame);
    SpriteDesc star;
    star.shape = SpriteShape::Star;
    star.fill = Color::FromBytes(255, 220, 60);
    star.outline = Color::FromBytes(255, 250, 225);
    star.size = {1.0f, 1.0f};
    SpriteLibrary::Register("ui_star", star);

    // Highlights laid over golden and store buttons: a soft shine (its material brightens
    // the dim tint the stylised button gives it).
    SpriteDesc shine;
    shine.shape = SpriteShape::Glow;
    shine.fill = Color(1, 1, 0.9f, 0.45f);
    shine.sheen = false;
    shine.size = {3.8f, 0.7f};
    SpriteLibrary::Register("ui_button_shine", shine);
    shine.size = {2.9f, 0.55f};
    SpriteLibrary::Register("ui_button_shine_small", shine);

    // Scrollable text: its bar and bubble.
    SpriteLibrary::Register("ui_scroll_bar", Rounded(Color::FromBytes(230, 210, 170), Color::FromBytes(170, 130, 70),
                                                     {0.35f, 6.2f}, 0.5f, 0.1f, false));
    SpriteDesc bubble;
    bubble.shape = SpriteShape::Circle;
    bubble.fill = Color::FromBytes(240, 150, 45);
    bubble.outline = Color::FromBytes(150, 80, 20);
    bubble.size = {0.7f, 0.7f};
    SpriteLibrary::Register("ui_scroll_bubble", bubble);

    // The fill bar's segments.
    SpriteDesc seg = Rounded(Color::FromBytes(120, 200, 70), Color::FromBytes(55, 120, 30), {1.2f, 0.6f}, 0.4f, 0.08f, true);
    SpriteLibrary::Register("ui_fill_segment", seg);
}

GameObject* Child(GameObject* parent, const std::string& name, Vector3 localPosition) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->transform()->localPosition = localPosition;
    return go;
}

SpriteRenderer* AddSprite(GameObject* parent, const std::string& name, const std::string& sprite, Vector3 localPosition) {
    return Child(parent, name, localPosition)->AddComponent<SpriteRenderer>(sprite);
}

TextMesh* AddText(GameObject* parent, const std::string& name, const std::string& text, Vector3 localPosition, float em,
                  Color color, const char* font) {
    TextMesh* t = Child(parent, name, localPosition)->AddComponent<TextMesh>();
    t->text = text;
    t->font = font;
    t->fontSize = 40;
    t->characterSize = em / (t->fontSize * 0.1f);
    t->color = color;
    t->anchor = TextAnchor::MiddleCenter;
    t->alignment = TextAlignment::Center;
    return t;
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
    const Look looks[] = {{"ui_panel_small", "ui_inset_small", 0.2f},
                          {"ui_panel_medium", "ui_inset_medium", 0.45f},
                          {"ui_panel_large", "ui_inset_large", 0.45f},
                          {"ui_panel_tall", "ui_inset_tall", 0.0f}};
    const Look& look = looks[static_cast<int>(size)];
    GameObject* p = AddSprite(window, "Panel", look.panel, {0, 0, 0})->gameObject();
    AddSprite(window, "Inset", look.inset, {0, look.insetY, -0.1f});
    return p;
}

TextMesh* AddTitle(GameObject* window, PanelSize size, const std::string& text) {
    const float top = PanelExtent(size).y / 2;
    AddSprite(window, "TitleRibbon", "ui_title_ribbon", {0, top - 0.05f, -0.4f});
    TextMesh* t = AddText(window, "Title", text, {0, top - 0.05f, -0.6f}, kTitleEm, kTitleInk, kTitleFont);
    t->sharedMaterial = Material::Create("title_text");
    t->sharedMaterial->SetColor("_OutlineColor", kTitleOutline);
    return t;
}

UITextButton* AddTextButton(GameObject* window, const std::string& name, const std::string& sprite,
                            const std::string& label, Vector3 localPosition) {
    GameObject* go = Child(window, name, localPosition);
    SpriteRenderer* sr = go->AddComponent<SpriteRenderer>(sprite);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = SpriteLibrary::Size(sr->sprite);
    const bool darkLabel = sprite.rfind("golden_button", 0) == 0;
    TextMesh* text = AddText(go, "Text", label, {0, 0.02f, -0.35f}, kButtonEm,
                             darkLabel ? Color::FromBytes(105, 70, 25) : Color::white(), kTitleFont);
    auto* button = go->AddComponent<UITextButton>();
    button->buttonText = text;
    auto* style = go->AddComponent<StylizedButton>();
    style->textsDisplayed.emplace_back(text);
    style->standardColorText = darkLabel;   // the gold buttons take the standard brown
    style->invertedShadow = !darkLabel;
    // Labels keep their own case until the text renderer draws size tags.
    style->convertToTitleCase = false;
    SetLayerTree(go, LayerMask::NameToLayer("UI"));
    return button;
}

UIButton* AddCloseButton(GameObject* window, PanelSize size) {
    const Vector2 e = PanelExtent(size);
    GameObject* go = Child(window, "CloseButton", {e.x / 2 - 0.25f, e.y / 2 - 0.25f, -1.5f});
    go->AddComponent<SpriteRenderer>("ui_close_button");
    go->AddComponent<CircleCollider2D>()->radius = 0.6f;
    auto* button = go->AddComponent<UIButton>();
    SetLayerTree(go, LayerMask::NameToLayer("UI"));
    return button;
}

}  // namespace WindowLook

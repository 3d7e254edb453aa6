#pragma once
#include <string>
#include "engine/Math.h"

class GameObject;
class SpriteRenderer;
class TextMesh;
class UIButton;
class UITextButton;
class StylizedButton;

// The shared look of the window templates: a cream rounded panel with a brown rim, a gold
// title ribbon, dark wrapped text and rounded buttons with labels. Sizes are in the window's
// design units (a landscape screen is 18.432 x 13.824 of them, a portrait one 13.824 x
// 18.432), so one layout serves both orientations.
namespace WindowLook {

// Where the window templates are registered (the window manager's template folder).
inline const std::string kDialogs = "UIPrefabs/Dialogs/";

constexpr Color kInk{0.30f, 0.20f, 0.10f, 1};          // body text
constexpr Color kTitleInk{1, 0.98f, 0.92f, 1};         // title on the ribbon
constexpr Color kTitleOutline{0.45f, 0.25f, 0.05f, 1};
constexpr Color kLightTextRim{0.12f, 0.10f, 0.16f, 1};   // round a light text (AddText gives it one)
constexpr Color kDarkTextRim{1, 0.97f, 0.88f, 1};         // round a dark count laid on a picture
constexpr float kTitleEm = 0.85f;
constexpr float kBodyEm = 0.55f;
constexpr float kButtonEm = 0.6f;
constexpr const char* kTitleFont = "DejaVuSans-Bold";
constexpr const char* kBodyFont = "DejaVuSans";

// The panel sizes the templates use.
enum class PanelSize { Small, Medium, Large, Tall };
Vector2 PanelExtent(PanelSize size);


GameObject* Child(GameObject* parent, const std::string& name, Vector3 localPosition);
SpriteRenderer* AddSprite(GameObject* parent, const std::string& name, const std::string& sprite, Vector3 localPosition);
TextMesh* AddText(GameObject* parent, const std::string& name, const std::string& text, Vector3 localPosition,
                  float em = kBodyEm, Color color = kInk, const char* font = kBodyFont);
// An outline round the text's glyphs, in `rim`, so it reads on busy art.
void SetTextRim(TextMesh* t, Color rim);
// Full-screen dimming behind the panel; the window stretches it over the camera's view.
GameObject* AddDimMask(GameObject* window);
// The panel, and the ribbon with its title text when a title object name is given.
GameObject* AddPanel(GameObject* window, PanelSize size);
TextMesh* AddTitle(GameObject* window, PanelSize size, const std::string& text);
// The widest a title may be: the ribbon's face, short of the folds at its ends.
float TitleRoom();
// A rounded button with a label (child "Text"), a box collider on the "UI" layer and the
// stylised label. sprite: "golden_button", "green_button", "blue_button".
UITextButton* AddTextButton(GameObject* window, const std::string& name, const std::string& sprite,
                            const std::string& label, Vector3 localPosition);
// The round X in the panel's upper right corner.
UIButton* AddCloseButton(GameObject* window, PanelSize size);

}  // namespace WindowLook

#pragma once
#include <string>
#include "engine/Math.h"

class GameObject;
class Transform;

// The decoration objects the shipped holiday calendar switches on ("Hollydays" in the
// configuration): every window panel, text button and the loading overlay carries one
// switched-off object per theme, named as the theme's window or button decorator; the
// theme's own board look carries its decoration on the frame. Each theme also has its board
// look and environment (see the configuration).
namespace HolidayDecorations {

struct Theme {
    const char* kind;              // "Snow", "Leaf", "Blossom"
    const char* windowDecorator;   // the object name windows and the overlay switch on
    const char* buttonDecorator;   // the object name buttons switch on
    const char* boardLook;         // the board look the theme forces
    int environment;               // the environment the theme forces
};

inline constexpr Theme kThemes[] = {
    {"Snow", "SnowDecoration", "SnowCap", "Snowfall", 31},
    {"Leaf", "LeafDecoration", "LeafCap", "Harvest", 32},
    {"Blossom", "BlossomDecoration", "BlossomCap", "Blossom", 33},
};

// A garland along the top edge of a window panel `extent` wide and high, one per theme,
// switched off.
void AddToPanel(GameObject* window, Vector2 extent, float z);
// Lays a panel's decoration (AddToPanel) out anew round a plate that has grown to its text:
// `plate` and `text` are the plate's and the text's boxes in the decoration's own units; a
// piece that would cover the text moves out onto the rim beyond it.
void FitToPlate(GameObject* decoration, const Bounds& plate, const Bounds& text);
// A cap along the top of a button `size` large, one per theme, switched off.
void AddToButton(GameObject* button, Vector2 size);
// The overlay's decorations around its caption, one per theme, switched off.
void AddToOverlay(Transform* caption);
// The theme look's dressing of the board frame (drawn, not switched: the look is the theme's);
// nothing for a look that is no theme's.
void AddToBoardFrame(Transform* frame, const std::string& look, float frameHalf);
// Moves the theme look's frame dressing (AddToBoardFrame) onto the frame as it is drawn, `drawn`
// its world box, once the frame has been fitted to a level's cells.
void FitToBoardFrame(Transform* frame, const Bounds& drawn);
// The theme whose board look this is, or none.
const Theme* ThemeOfLook(const std::string& look);

}  // namespace HolidayDecorations

// The level prompt's template: title, objective, three goal slots and the companion row.
#include <string>
#include "engine/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/buttons/MousePowerUpDualStateButton.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/LevelEndTemplates.h"
#include "ui/dialogs/LevelPlay.h"
#include "ui/templates/WindowLook.h"

using namespace WindowLook;

namespace {

// The layer is set object by object through the whole subtree. Anything added after the call keeps
// its own layer, so it must come after all the children.
void PromptOnUiLayer(GameObject* go) {
    go->layer = LayerMask::NameToLayer("UI");
    for (Transform* c : go->transform()->children()) PromptOnUiLayer(c->gameObject());
}

MousePowerUpDualStateButton* AddCompanion(GameObject* row, const std::string& name, const std::string& face, float x) {
    GameObject* go = Child(row, name, {x, 0, 0});
    // Drawn back to front: plate, chosen ring, glow, face.
    AddSprite(go, "Background", "end_companion_plate", {0, 0, 0});
    GameObject* circle = AddSprite(go, "Circle", "end_companion_ring", {0, 0, -0.1f})->gameObject();
    // The ring starts hidden, as do the glow and the gray face, so a fresh button shows only its
    // plate and coloured face.
    circle->SetActive(false);
    GameObject* glow = AddSprite(go, "PoweupGlow", "end_companion_glow", {0, 0, -0.05f})->gameObject();
    glow->SetActive(false);
    AddSprite(go, "PowerupIcon", face, {0, 0, -0.2f});
    // The gray sprite's name is built from the face's: "end_companion_prince" also needs
    // "end_companion_prince_gray".
    AddSprite(go, "GrayIcon", face + "_gray", {0, 0, -0.2f})->gameObject()->SetActive(false);
    // The circle is 2.1 across and the buttons stand 3.3 apart, which leaves 1.2 between
    // neighbouring touch areas.
    go->AddComponent<CircleCollider2D>()->radius = 1.05f;
    auto* b = go->AddComponent<MousePowerUpDualStateButton>();
    b->background = go->FindChild("Background");
    PromptOnUiLayer(go);
    return b;
}

}  // namespace

namespace LevelEndTemplates {

// Builds the window as an object tree and hands its parts to LevelPlay. Most are passed by
// reference, but TextLevelName, TextTargetScore, SelectPowerup and Ornament are found by name at
// run time, so those names must stay as they are.
GameObject* BuildLevelPlay() {
    GameObject* go = GameObject::Create("LevelPlay");
    auto* w = go->AddComponent<LevelPlay>();
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->dimMask = AddDimMask(go);
    AddPanel(go, PanelSize::Large);
    TextMesh* title = AddTitle(go, PanelSize::Large, "");
    title->gameObject()->name = "TextLevelName";
    // Sized so that the Russian texts' size (84) comes out a little smaller.
    title->characterSize *= title->fontSize / 96.0f;
    // The character size was scaled by the old font size over 96 just before, so the product of
    // the two is unchanged. At 84 the title then comes out at 0.875 of that.
    title->fontSize = 96;

    AddText(go, "TextTargetScore", "", {0, 3.15f, -1}, 0.6f, kInk, kTitleFont);
    GameObject* scroll = AddSprite(go, "DeedsScroll", "end_deeds_scroll", {0, 1.9f, -0.3f})->gameObject();
    scroll->SetActive(false);
    w->deedsScroll = scroll;
    for (int i = 0; i < 3; ++i) {
        // The three columns lie at x -2.6, 0 and 2.6.
        SpriteRenderer* icon = AddSprite(go, "GoalIcon" + std::to_string(i), "", {(i - 1) * 2.6f, 1.9f, -1});
        w->goalIcon[static_cast<size_t>(i)] = icon;
        // The slot's text rides on its icon, so moving the icon moves both.
        TextMesh* t = AddText(icon->gameObject(), "GoalText", "", {0, 0, -0.1f}, 0.75f, kInk, kTitleFont);
        w->goalDisplay[static_cast<size_t>(i)] = t;
    }
    GameObject* ornament = AddSprite(go, "Ornament", "end_ornament", {0, 0.55f, -0.5f})->gameObject();
    // A child of the ornament, so it moves along when LevelPlay lowers that, yet it can be hidden
    // alone on a level with deeds.
    w->separator = AddSprite(ornament, "Separator", "end_separator", {0, 0, 0.05f})->gameObject();

    AddText(go, "SelectPowerup", "", {0, -0.1f, -1}, 0.5f, kInk);
    // High enough that the plates stay on the inset.
    GameObject* row = Child(go, "CompanionRow", {0, -1.65f, -1});
    // The order of these three calls fixes the button indices 0, 1 and 2 that LevelPlay works
    // with.
    w->_powerupButtonsStage2.emplace_back(AddCompanion(row, "Heroine", "end_companion_heroine", -3.3f));
    w->_powerupButtonsStage2.emplace_back(AddCompanion(row, "Prince", "end_companion_prince", 0));
    w->_powerupButtonsStage2.emplace_back(AddCompanion(row, "Tessaly", "end_companion_tsy", 3.3f));
    // Over Tessaly's plate, pointing into it, below the caption above the row.
    GameObject* arrow = AddSprite(go, "TSYArrow", "end_arrow_down", {3.3f, -0.8f, -2})->gameObject();
    arrow->transform()->localScale = {0.8f, 0.8f, 1};
    // Stays hidden until TestCompanionTutorial starts the tutorial. As a child of the window and
    // not of the row, it is not switched together with the row.
    arrow->SetActive(false);
    w->TSYArrow = arrow;
    GameObject* dust = AddSprite(go, "EarnDust", "end_fairy_dust", {-4.6f, -4.2f, -1})->gameObject();
    dust->SetActive(false);
    w->earnDust = dust;

    // The caption is only a start value; LevelPlay labels the button from MENU_PLAY when it
    // starts.
    w->defaultButton = AddTextButton(go, "PlayButton", "golden_button", "Play", {0, -4.15f, -1});
    w->closeButton = AddCloseButton(go, PanelSize::Large);

    w->goalIconGoal = "end_goal_drop";
    w->goalIconStag = "end_goal_stag";
    w->goalIconBreak = "end_goal_soot";
    w->goalIconColorSlot = "end_goal_colorslot";
    w->goalIconLinkSlot = "end_goal_link";
    w->goalIconTrap = "end_goal_trap";
    w->goalIconBreakBlocker = "end_goal_orinth";
    w->goalIconSpreader = "end_goal_pawprint";
    w->goalIconPrince = "end_goal_prince";
    w->goalIconSpider = "end_goal_spider";
    w->goalIconCloth = "end_goal_cloth";
    w->goalIconPumpkin = "end_goal_pumpkin";
    w->goalIconCoach = "end_goal_coach";
    w->goalIconWishMagic = "end_goal_wish";
    w->goalIconSpreadSlot = "end_goal_spread";
    // The order matters: tile colour 1 takes the first name and colour 5 the last.
    w->goalIconColors = {"end_goal_orange", "end_goal_red", "end_goal_purple", "end_goal_green", "end_goal_blue"};
    return go;
}

}  // namespace LevelEndTemplates

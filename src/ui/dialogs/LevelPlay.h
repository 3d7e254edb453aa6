#pragma once
#include <array>
#include <string>
#include <vector>
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "play/Powerup.h"
#include "ui/windows/UIInteractiveWindow.h"

class GameObject;
class LevelData;
class MousePowerUpDualStateButton;
class SpriteRenderer;
class TextMesh;
class WinConditionTiles;

// The level prompt between the map and a level: the level's title, its objective and up to
// three goal icons, and the companion row (heroine, prince, Tessaly) that picks who plays it
// and the power-up that comes along. Play runs the opener's play action, the close button
// its close action.
class LevelPlay : public UIInteractiveWindow {
public:
    std::array<Ref<TextMesh>, 3> goalDisplay;
    std::array<Ref<SpriteRenderer>, 3> goalIcon;
    // Goal icon sprites by goal kind (set on the template).
    std::string goalIconGoal, goalIconStag, goalIconBreak, goalIconColorSlot, goalIconLinkSlot, goalIconTrap,
        goalIconBreakBlocker, goalIconSpreader, goalIconPrince, goalIconSpider, goalIconCloth, goalIconPumpkin,
        goalIconCoach, goalIconWishMagic, goalIconSpreadSlot;
    std::vector<std::string> goalIconColors;   // by tile colour - 1
    // The companion buttons: 0 heroine, 1 prince, 2 Tessaly.
    std::vector<Ref<MousePowerUpDualStateButton>> _powerupButtonsStage2;
    Ref<GameObject> deedsScroll, separator;
    Ref<GameObject> earnDust;
    Ref<GameObject> TSYArrow;
    bool tsy_tutorial = false;
    bool has_start_tsy = false;
    std::vector<Powerup*> selectablePowerups;
    int start_button = 0;
    int buttons_in_set = 3;
    std::vector<Vector3> initial_button_positions;

    void Awake() override;
    void Start() override;
    void Update() override;
    void StartClosing() override;
    using UIInteractiveWindow::StartClosing;
    void OnDefaultButtonPressed() override;
    void OnDestroy() override;

    static void HideCameras();
    // The delayed part of the first frame: cameras back on, companion buttons react and the
    // first choice is made.
    void ShowCameras();
    void RefreshPowerups();
    void SelectPowerupButton(int index);
    void SelectPowerup(Powerup::Types type);
    void SelectPowerup1() { SelectPowerupButton(0); }
    void SelectPowerup2() { SelectPowerupButton(1); }
    void SelectPowerup3();
    Routine UnfadeIcon(Ref<SpriteRenderer> icon, float delay);

    // ---- derived answers ----
    static bool AnniversaryMapEnabled();
    bool shouldDisplayTSY() const;
    bool IsTSYUnlocked() const;
    bool IsPrinceUnlocked() const;
    bool canSelectCharacters() const;
    // The companion the level or the power-up set-up forces; -1 for none.
    int ForcedButton() const;

    // The objective key of a tile goal's kind, "" for a kind without one; and its icon.
    static const char* ObjectiveKeyOf(const WinConditionTiles& goal);
    std::string GoalIconOf(const WinConditionTiles& goal, bool deed) const;

private:
    MousePowerUpDualStateButton* Button(int i) const;
    static void SetCamerasEnabled(bool on);
    // Which companion buttons the selectable list offers; true in `any` when it offers one.
    std::vector<bool> Availability(bool& any) const;
    bool RowShown() const;
    void TestCompanionTutorial();
    void ShowTitle();
    void ShowObjectiveAndGoals();
    void ShowCompanionRow();
    void RefreshRow();
    void MoveWorld(GameObject* go, float x, float y, float z);
    void ClearSlot(int i);
};

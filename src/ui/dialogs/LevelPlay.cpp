/*
 * Runs the prompt that comes before a level. Start fills in the title, objective, goal slots and
 * companion row from the current level and the power-up manager; ShowCameras, invoked later,
 * connects the companion buttons and makes the first choice. A choice goes through
 * SelectPowerupButton, which overrides the level's character, reads the selectable power-ups again
 * and hands one to the manager. The shared state is selectablePowerups, from which both the row's
 * visibility and the first two buttons' availability are derived. While tsy_tutorial is set, only
 * button 2 can be chosen and Play waits until it is down.
 */
#include "store/PromoManager.h"
#include "store/PurchaseConsumer.h"
#include "ui/dialogs/LevelPlay.h"
#include "app/player/UserData.h"
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "board/level/LevelData.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"
#include "play/PowerupManager.h"
#include "saga/SagaScreenBase.h"
#include "ui/UIManager.h"
#include "ui/buttons/MousePowerUpDualStateButton.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/LevelFlow.h"

namespace {

struct ObjectiveKey {
    BoardObjectKind kind;
    const char* key;
};

// Searched from the top by kind, and each kind occurs once, so the order of the rows has no
// effect. A kind without a row gives "", and the objective search then moves on to the next goal.
const ObjectiveKey kObjectiveKeys[] = {
    {BoardObjectKind::GoalTile, "MAP_OBJECTIVE_DROP_TILES"},
    {BoardObjectKind::BreakableSlot, "MAP_OBJECTIVE_SOOT"},
    {BoardObjectKind::ColorSlot, "MAP_OBJECTIVE_MATCH"},
    {BoardObjectKind::LinkSlot, "MAP_OBJECTIVE_SEW_SPACE"},
    {BoardObjectKind::TrappedTile, "MAP_OBJECTIVE_TRAPPED"},
    {BoardObjectKind::SpreaderTile, "MAP_OBJECTIVE_PAWPRINT"},
    {BoardObjectKind::BlockerBreakTile, "MAP_OBJECTIVE_ORINTH"},
    {BoardObjectKind::DeerTile, "MAP_OBJECTIVE_STAG"},
    {BoardObjectKind::NormalTile, "MAP_OBJECTIVE_TARGET_TILES"},
    {BoardObjectKind::KestrowTile, "MAP_OBJECTIVE_KESTROW"},
    {BoardObjectKind::PrinceTile, "MAP_OBJECTIVE_PRINCE"},
    {BoardObjectKind::SpiderTile, "MAP_OBJECTIVE_SPIDER"},
    {BoardObjectKind::PumpkinTile, "MAP_OBJECTIVE_PUMPKIN"},
    {BoardObjectKind::Coach, "MAP_OBJECTIVE_SLIPPER"},
    {BoardObjectKind::DressFragment, "MAP_OBJECTIVE_RIBBONS"},
};

// The result is null both for a missing child and for a child without a TextMesh. The root itself
// is not tested and must exist.
TextMesh* TextOf(GameObject* root, const char* child) {
    GameObject* go = root->FindChild(child);
    return go ? go->GetComponent<TextMesh>() : nullptr;
}

// A positive amount lowers the object and leaves x and z alone. Null is ignored, so a FindChild
// result can be passed straight in.
void MoveDown(GameObject* go, float by) {
    if (!go) return;
    Vector3 p = go->transform()->position();
    go->transform()->SetPosition({p.x, p.y - by, p.z});
}

}  // namespace

// ---------------------------------------------------------------- derived answers

bool LevelPlay::AnniversaryMapEnabled() {
    // Looked up by name on each call, so the answer follows the objects present at that moment. A
    // missing object, a missing component and a cleared sagaEnabled all count as false.
    GameObject* go = GameObject::Find("AnniversarySagaScreenLogic");
    SagaScreenBase* screen = go ? go->GetComponent<SagaScreenBase>() : nullptr;
    return screen && screen->sagaEnabled;
}

// Shown and unlocked are separate answers: from index 22 on the button can be visible while
// tsy_available is still false, and RefreshRow then marks it for buying unless the level has
// tutorial steps.
bool LevelPlay::shouldDisplayTSY() const { return LevelManager::currentLevelIndex >= 22 || AnniversaryMapEnabled(); }
bool LevelPlay::IsTSYUnlocked() const { return UserData::Instance()->tsy_available; }
// The limit itself is excluded: index 130 still hides the prince and 131 shows him, unless the
// anniversary map is enabled.
bool LevelPlay::IsPrinceUnlocked() const { return LevelManager::currentLevelIndex > 130 || AnniversaryMapEnabled(); }

bool LevelPlay::canSelectCharacters() const {
    const LevelData* level = LevelManager::currentLevelData.get();
    return (level && level->canSelectCharacters) || shouldDisplayTSY() || AnniversaryMapEnabled();
}

// An enforced power-up outranks the level's own forceCharacterIndex. Its list index is turned into
// a button, so entry 2 gives button 0 and entry 5 gives button 1; a result of 2 can only come from
// the level.
int LevelPlay::ForcedButton() const {
    PowerupManager* pm = PowerupManager::Instance();
    const int forced = pm ? pm->GetEnforcedPowerupSelection() : -1;
    if (forced == -1) {
        const LevelData* level = LevelManager::currentLevelData.get();
        return level ? level->forceCharacterIndex : -1;
    }
    return forced > 3 ? 1 : 0;
}

const char* LevelPlay::ObjectiveKeyOf(const WinConditionTiles& goal) {
    for (const ObjectiveKey& k : kObjectiveKeys)
        if (k.kind == goal.tileType) return k.key;
    // An empty string and not null, because the caller reads the first character to see whether
    // there is a key.
    return "";
}

std::string LevelPlay::GoalIconOf(const WinConditionTiles& goal, bool deed) const {
    switch (goal.tileType) {
        case BoardObjectKind::NormalTile: {
            // Colours count from 1 and the list from 0. With the template's five sprites, colour 1
            // takes entry 0 and colour 5 takes entry 4, while 0 or 6 gives "", on which the
            // callers leave the icon's sprite as it is.
            const int c = static_cast<int>(goal.tileColor);
            return c >= 1 && c <= static_cast<int>(goalIconColors.size()) ? goalIconColors[static_cast<size_t>(c - 1)] : "";
        }
        case BoardObjectKind::GoalTile: return goalIconGoal;
        case BoardObjectKind::DeerTile: return goalIconStag;
        case BoardObjectKind::BreakableSlot: return goalIconBreak;
        case BoardObjectKind::ColorSlot: return goalIconColorSlot;
        case BoardObjectKind::LinkSlot: return goalIconLinkSlot;
        case BoardObjectKind::TrappedTile: return goalIconTrap;
        case BoardObjectKind::BlockerBreakTile: return goalIconBreakBlocker;
        case BoardObjectKind::SpreaderTile: return goalIconSpreader;
        case BoardObjectKind::KestrowTile: return goalIconSpider;
        // For a deed this is empty, so the slot keeps the sprite it already had.
        case BoardObjectKind::PrinceTile: return deed ? "" : goalIconPrince;
        case BoardObjectKind::SpiderTile: return goalIconSpider;
        case BoardObjectKind::PumpkinTile: return goalIconPumpkin;
        case BoardObjectKind::Coach: return goalIconCoach;
        case BoardObjectKind::DressFragment: return goalIconCloth;
        default: return "";
    }
}

MousePowerUpDualStateButton* LevelPlay::Button(int i) const {
    // Null stands for an index out of range as well as for an unset reference, so callers need one
    // test for both.
    return i >= 0 && i < static_cast<int>(_powerupButtonsStage2.size()) ? _powerupButtonsStage2[static_cast<size_t>(i)].get()
                                                                       : nullptr;
}

// With entries 1 and 5 set and three buttons, the result is true, true, false. Button 2 is never
// marked here; RefreshRow decides it from IsTSYUnlocked.
std::vector<bool> LevelPlay::Availability(bool& any) const {
    std::vector<bool> available(_powerupButtonsStage2.size(), false);
    any = false;
    // Entries 0 to 3 belong to the heroine's button, the rest to the prince's.
    for (size_t k = 0; k < selectablePowerups.size(); ++k) {
        // A null entry is skipped but keeps its place, since the index alone tells which button an
        // entry belongs to.
        if (!selectablePowerups[k]) continue;
        any = true;
        const size_t button = k > 3 ? 1 : 0;
        if (button < available.size()) available[button] = true;
    }
    return available;
}

// Depends on selectablePowerups being filled beforehand; with an empty list the row counts as
// hidden, whatever the level allows.
bool LevelPlay::RowShown() const {
    bool any = false;
    Availability(any);
    return any && canSelectCharacters();
}

// ---------------------------------------------------------------- life

void LevelPlay::Awake() {
    HideCameras();
    UIInteractiveWindow::Awake();
}

void LevelPlay::Start() {
    close_overlay_on_default = false;
    close_overlay = true;
    open_overlay = true;
    PowerupManager* pm = PowerupManager::Instance();
    // Taken before ShowCompanionRow moves anything, as its sums start from these places. An unset
    // button still adds a zero vector, which keeps the indices in step with the buttons.
    for (auto& b : _powerupButtonsStage2)
        initial_button_positions.push_back(b ? b->transform()->position() : Vector3{});
    // The companion test reads the row as it will be laid out.
    if (pm) selectablePowerups = pm->GetSelectablePowerups();
    TestCompanionTutorial();
    // Remembers the state at opening, so that Update announces only an unlock that happens while
    // the prompt is up.
    has_start_tsy = IsTSYUnlocked();
    ShowTitle();
    ShowObjectiveAndGoals();
    if (GameObject* e = earnDust.get()) e->SetActive(false);
    if (pm) selectablePowerups = pm->GetSelectablePowerups();
    buttons_in_set = 3;
    ShowCompanionRow();
    if (auto* play = dynamic_cast<UITextButton*>(defaultButton.get())) LevelFlow::Label(play, "MENU_PLAY");
    // The delay grows with the transition: the template's 0.3 seconds give 0.54. Until then the
    // cameras stay off and the companion buttons have no selection handlers from this class.
    Invoke([this] { ShowCameras(); }, transitionInTime * 1.8f, "ShowCameras");
    UIInteractiveWindow::Start();
}

void LevelPlay::TestCompanionTutorial() {
    const LevelData* level = LevelManager::currentLevelData.get();
    // Nothing in this class clears the flag again, so once the tutorial has begun, later calls
    // from RefreshPowerups end here.
    if (!level || tsy_tutorial) return;
    const int forcedCharacter = level->forceCharacterIndex;
    // Tested beside the level's own index because an enforced power-up can hide it: with
    // forceCharacterIndex 2 and entry 5 enforced, this is 1 and the tutorial does not start.
    const int c = ForcedButton();
    // Only where Tessaly can be chosen: the row is shown and her button is available, so
    // Play cannot be held back for good.
    if (shouldDisplayTSY() && IsTSYUnlocked() && (forcedCharacter == 2 || forcedCharacter == -1) &&
        level->NumTutorialSteps() == 0 && !UserData::Instance()->tsy_tutorial && RowShown() && (c == -1 || c == 2)) {
        tsy_tutorial = true;
        if (GameObject* arrow = TSYArrow.get()) arrow->SetActive(true);
    }
}

void LevelPlay::ShowTitle() {
    LevelFlow::ShowTitle(TextOf(gameObject(), "TextLevelName"), 84);
}

void LevelPlay::ClearSlot(int i) {
    // The index must be 0 to 2, as the arrays are not range-checked. Only the text and sprite are
    // emptied; the objects stay active.
    if (TextMesh* t = goalDisplay[static_cast<size_t>(i)].get()) t->text = "";
    if (SpriteRenderer* icon = goalIcon[static_cast<size_t>(i)].get()) icon->sprite = "";
}

void LevelPlay::MoveWorld(GameObject* go, float x, float y, float z) {
    if (go) go->transform()->SetPosition({x, y, z});
}

// Works in two passes: the first settles the single objective line, the second fills the goal
// slots from the left, with `used` as the count of slots taken. Without a level the template's
// look stays untouched.
void LevelPlay::ShowObjectiveAndGoals() {
    const LevelData* level = LevelManager::currentLevelData.get();
    if (!level) return;
    std::string key;
    if (level->NumDeeds() >= 1) {
        key = "MAP_OBJECTIVE_DEEDS";
        if (GameObject* d = deedsScroll.get()) d->SetActive(true);
        if (GameObject* s = separator.get()) s->SetActive(false);
    } else {
        if (GameObject* d = deedsScroll.get()) d->SetActive(false);
        for (const auto& goal : level->winConditionsTiles) {
            // A goal that requires nothing does not decide the objective. A completed one still
            // can, whereas the slots below take incomplete goals only.
            if (!goal || goal->amountRequired == 0) continue;
            if (const char* k = ObjectiveKeyOf(*goal); *k) {
                key = k;
                break;
            }
        }
        if (key.empty()) {
            // Reached only when no tile goal gave a key. The order is a priority: a level with
            // both a lasso goal and a time limit gets the loop text.
            if (level->winConditionLasso) key = "MAP_OBJECTIVE_LOOP";
            else if (level->winConditionWishMagic) key = "MAP_OBJECTIVE_WISH_MAGIC";
            else if (level->winConditionSpreadableSlot) key = "MAP_OBJECTIVE_SPREAD_SLOT";
            else if (level->loseConditionTime.Active()) key = "MAP_OBJECTIVE_SCORE_TIME";
            else key = "MAP_OBJECTIVE_SCORE";
        }
    }
    LevelFlow::SetText(TextOf(gameObject(), "TextTargetScore"), Locale::GetString(key));

    int used = 0;
    if (level->NumDeeds() >= 1) {
        // The first incomplete deeds fade in; the slots they leave keep the template's look.
        for (int d = 0; d < level->NumDeeds() && used < 3; ++d) {
            const Deed* deed = level->GetDeed(d);
            const WinConditionTiles* goal = deed ? deed->winConditionsTile.get() : nullptr;
            if (!goal || goal->IsComplete()) continue;
            LevelFlow::SetText(goalDisplay[static_cast<size_t>(used)].get(), "");
            if (SpriteRenderer* icon = goalIcon[static_cast<size_t>(used)].get()) {
                if (std::string sprite = GoalIconOf(*goal, true); !sprite.empty()) icon->sprite = sprite;
                // Starts fully transparent; UnfadeIcon brings the alpha to 1 after 0.2 seconds,
                // over half a second.
                icon->color = Color(1, 1, 1, 0);
                icon->transform()->localScale = {1, 1, 1.2f};
                StartRoutine(UnfadeIcon(Ref<SpriteRenderer>(icon), 0.2f));
            }
            ++used;
        }
        // Leaving here skips the centring further down, so deed icons stay in the template's
        // columns even when there are only one or two.
        return;
    }

    for (const auto& goal : level->winConditionsTiles) {
        if (used >= 3) break;
        if (!goal || goal->IsComplete()) continue;
        LevelFlow::SetText(goalDisplay[static_cast<size_t>(used)].get(), "");
        if (SpriteRenderer* icon = goalIcon[static_cast<size_t>(used)].get()) {
            if (std::string sprite = GoalIconOf(*goal, false); !sprite.empty()) icon->sprite = sprite;
            if (goal->tileType == BoardObjectKind::PrinceTile) icon->transform()->localScale = {1.5f, 1.5f, 1};
        }
        // Counted even when the kind has no icon or the slot has no renderer, so an incomplete
        // goal takes up its slot either way.
        ++used;
    }
    // Puts a goal that is not a tile goal into the next free slot. `used` is captured by
    // reference, so each call that fills a slot moves the count on for the next, and after three
    // slots the calls do nothing.
    auto extra = [&](const WinCondition* goal, const std::string& sprite) {
        if (used >= 3 || !goal || goal->IsComplete()) return;
        if (TextMesh* t = goalDisplay[static_cast<size_t>(used)].get()) {
            t->text = "";
            t->alignment = TextAlignment::Right;
            t->anchor = TextAnchor::MiddleRight;
        }
        if (SpriteRenderer* icon = goalIcon[static_cast<size_t>(used)].get()) icon->sprite = sprite;
        ++used;
    };
    extra(level->winConditionLasso.get(), goalIconSpider);
    extra(level->winConditionWishMagic.get(), goalIconWishMagic);
    extra(level->winConditionSpreadableSlot.get(), goalIconSpreadSlot);

    TextMesh* first = goalDisplay[0].get();
    // Read before any icon moves, because the template hangs this text on the first icon. Two
    // goals go to x -1 and 1 and a single one to 0, all at this height; three keep the template's
    // columns.
    const Vector3 at = first ? first->transform()->position() : Vector3{};
    if (used == 2) {
        if (goalIcon[0]) MoveWorld(goalIcon[0]->gameObject(), -1, at.y, at.z);
        if (goalIcon[1]) MoveWorld(goalIcon[1]->gameObject(), 1, at.y, at.z);
    } else if (used == 1) {
        if (goalIcon[0]) MoveWorld(goalIcon[0]->gameObject(), 0, at.y, at.z);
    } else if (used == 0) {
        // A score-only level shows its target score in the first slot.
        if (goalIcon[0]) goalIcon[0]->sprite = "";
        if (first) {
            // The score condition's target comes first; the level's own targetScore is used only
            // when there is no such condition.
            first->text = std::to_string(level->winConditionScore ? level->winConditionScore->targetScore : level->targetScore);
            Vector3 p = first->transform()->position();
            first->transform()->SetPosition({0, p.y, p.z});
            first->alignment = TextAlignment::Center;
            first->anchor = TextAnchor::MiddleCenter;
        }
        // Counts the score as slot 0, so the clearing loop starts at 1 and does not wipe it out
        // again.
        used = 1;
    }
    for (int i = used; i < 3; ++i) ClearSlot(i);
}

Routine LevelPlay::UnfadeIcon(Ref<SpriteRenderer> icon, float delay) {
    // The icon may be destroyed during the wait, which is why it is passed as a Ref and tested
    // after resuming.
    if (delay > 0) co_await Seconds(delay);
    if (icon) TweenService::Alpha(icon->gameObject(), 1, 0.5f);
}

// ---------------------------------------------------------------- companion row

void LevelPlay::ShowCompanionRow() {
    auto initial = [&](int i) {
        return i < static_cast<int>(initial_button_positions.size()) ? initial_button_positions[static_cast<size_t>(i)] : Vector3{};
    };
    // Without the prince the outer buttons close the gap. With the template's -3.3 and 3.3 and the
    // window at x 0, they land at -1.98 and 1.98.
    if (!IsPrinceUnlocked()) {
        for (int i : {0, 2})
            if (MousePowerUpDualStateButton* b = Button(i)) MoveWorld(b->gameObject(), 0.6f * initial(i).x, initial(i).y, initial(i).z);
    }
    // Follows the moves above because it sets the arrow to button 2's current x. It also settles
    // which buttons are active, which the tests below read.
    RefreshRow();
    LevelFlow::SetText(TextOf(gameObject(), "SelectPowerup"), Locale::GetString("LEVEL_CHOOSE_COMPANION"));
    if (!RowShown()) {
        if (GameObject* caption = gameObject()->FindChild("SelectPowerup")) caption->SetActive(false);
        for (auto& b : _powerupButtonsStage2)
            if (b) b->gameObject()->SetActive(false);
        // The divider goes well below the goals' lowered icons (about 1.4 tall), not across them.
        MoveDown(gameObject()->FindChild("Ornament"), 2.1f);
        // Objective and icons come down into the room the row leaves: in the template's measures
        // the text goes from 3.15 to 0.95 and the icons from 1.9 to -0.3, with the goal texts
        // riding along.
        MoveDown(gameObject()->FindChild("TextTargetScore"), 2.2f);
        for (auto& icon : goalIcon)
            if (icon) MoveDown(icon->gameObject(), 2.2f);
    }
    MousePowerUpDualStateButton* tsy = Button(2);
    // activeInHierarchy is false for a hidden row as well as for a hidden button 2. With the
    // prince unlocked, the two remaining buttons then take 0.6 of the outer places, the prince
    // using button 2's; otherwise button 0 stands alone at x 0.
    if (!tsy || !tsy->gameObject()->activeInHierarchy()) {
        if (IsPrinceUnlocked()) {
            if (MousePowerUpDualStateButton* b = Button(0)) MoveWorld(b->gameObject(), 0.6f * initial(0).x, initial(0).y, initial(0).z);
            if (MousePowerUpDualStateButton* b = Button(1)) MoveWorld(b->gameObject(), 0.6f * initial(2).x, initial(2).y, initial(2).z);
        } else if (MousePowerUpDualStateButton* b = Button(0)) {
            MoveWorld(b->gameObject(), 0, initial(0).y, initial(0).z);
        }
    }
}

void LevelPlay::RefreshPowerups() {
    // An unlock may just have made the tutorial possible, so it is tested again. RefreshRow then
    // redoes states and visibility, while the buttons keep the positions ShowCompanionRow gave
    // them.
    TestCompanionTutorial();
    RefreshRow();
}

void LevelPlay::RefreshRow() {
    if (GameObject* arrow = TSYArrow.get())
        if (MousePowerUpDualStateButton* b = Button(2)) {
            Vector3 p = arrow->transform()->position();
            arrow->transform()->SetPosition({b->transform()->position().x, p.y, p.z});
        }
    bool any = false;
    const std::vector<bool> available = Availability(any);
    // The row is reached as the parent of button 0, so the buttons must stay direct children of
    // one common object for this to hide them together.
    if (MousePowerUpDualStateButton* first = Button(0))
        if (Transform* row = first->transform()->parent()) row->gameObject()->SetActive(any && canSelectCharacters());

    const LevelData* level = LevelManager::currentLevelData.get();
    const bool tutorialSteps = level && level->NumTutorialSteps() > 0;
    const int c = ForcedButton();
    for (int i = 0; i < buttons_in_set; ++i) {
        MousePowerUpDualStateButton* b = Button(start_button + i);
        if (!b) continue;
        // Set on each button first; buttons 1 and 2 replace it with their own text below.
        b->desc = Locale::GetWrappedString("ORINTHAVEL_DESCRIPTION", 24);
        if (i == 1) {
            b->gameObject()->SetActive(IsPrinceUnlocked());
            b->desc = Locale::GetWrappedString("PRINCE_DESCRIPTION", 24);
        }
        if (i == 0 || i == 1) {
            // A forced button overrides the list: with c at 1, button 1 is offered and button 0 is
            // not, and with c at 2 neither is. Only at -1 does the list decide.
            const bool offered = c == -1 ? (static_cast<size_t>(i) < available.size() && available[static_cast<size_t>(i)]) : c == i;
            b->SetAvailable(offered, false);
        }
        if (i == 2) {
            b->gameObject()->SetActive(shouldDisplayTSY());
            // Three outcomes: unlocked, not ruled out by a forced choice and no tutorial steps
            // makes her available; tutorial steps hide the button, even though it was just
            // activated; otherwise it keeps its visibility but is unavailable.
            if (IsTSYUnlocked() && (c == -1 || c == 2) && !tutorialSteps)
                b->SetAvailable(true, false);
            else if (tutorialSteps)
                b->gameObject()->SetActive(false);
            else
                b->SetAvailable(false, false);
            // SelectPowerup3 reads this together with `available` to turn a press into her offer
            // instead of a choice.
            b->buy = !IsTSYUnlocked() && !tutorialSteps;
            b->desc = Locale::GetWrappedString("TSY_DESCRIPTION", 24);
        }
    }
}

void LevelPlay::HideCameras() { SetCamerasEnabled(false); }

void LevelPlay::SetCamerasEnabled(bool on) {
    for (const char* name : {"PowersCamera", "NumbersCamera"}) {
        GameObject* go = GameObject::Find(name);
        if (!go) continue;
        // One object may carry several cameras, and all of them are switched. A name that is not
        // found is passed over.
        for (Camera* cam : go->GetComponents<Camera>()) cam->SetEnabled(on);
    }
}

void LevelPlay::ShowCameras() {
    SetCamerasEnabled(true);
    // With an empty list there is nothing to choose, so no handlers are added and no first choice
    // is made; the cameras are back on either way.
    if (selectablePowerups.empty()) return;
    if (MousePowerUpDualStateButton* b = Button(0)) b->OnPress.Add([this] { SelectPowerup1(); });
    if (MousePowerUpDualStateButton* b = Button(1)) b->OnPress.Add([this] { SelectPowerup2(); });
    if (MousePowerUpDualStateButton* b = Button(2)) b->OnPress.Add([this] { SelectPowerup3(); });

    PowerupManager* pm = PowerupManager::Instance();
    const LevelData* level = LevelManager::currentLevelData.get();
    // The level's value is copied out before SelectPowerupButton runs, since that call loads the
    // level afresh.
    const int forcedCharacter = level ? level->forceCharacterIndex : -1;
    const int forced = pm ? pm->GetEnforcedPowerupSelection() : -1;
    const int preferred = pm ? pm->GetPreferedPowerupSelection() : -1;
    // Captures `this` and not the list, so it reads the entries as SelectPowerupButton has just
    // renewed them. An index out of range or a null entry selects nothing.
    auto selectEntry = [this](int k) {
        if (k >= 0 && k < static_cast<int>(selectablePowerups.size()))
            if (Powerup* p = selectablePowerups[static_cast<size_t>(k)]) SelectPowerup(p->Type);
    };
    // The first source that is not -1 wins: the level's character, the enforced power-up, the
    // preferred one, then button 0. An enforced entry 5, for example, selects button 1 and then
    // entry 5 itself.
    if (forcedCharacter != -1) {
        SelectPowerupButton(forcedCharacter);
    } else if (forced != -1) {
        SelectPowerupButton(forced > 3 ? 1 : 0);
        selectEntry(forced);
    } else if (preferred != -1) {
        SelectPowerupButton(preferred > 3 ? 1 : 0);
        selectEntry(preferred);
    } else {
        SelectPowerupButton(0);
    }
}

void LevelPlay::SelectPowerup(Powerup::Types type) {
    if (PowerupManager* pm = PowerupManager::Instance()) pm->SetSelectedPowerup(type);
}

void LevelPlay::SelectPowerupButton(int index) {
    if (tsy_tutorial) {
        // This also drops the opening choice of button 0 made by ShowCameras, so no companion is
        // chosen until the player presses Tessaly.
        if (index != 2) return;
        if (GameObject* arrow = TSYArrow.get()) arrow->SetActive(false);
    }
    // Only good until the override below, which replaces the level; this raw pointer must not be
    // read after it.
    const LevelData* level = LevelManager::currentLevelData.get();
    std::string character;
    if (index == 2) character = "Tessaly";
    else if (index == 1) character = level && !level->princeCharacterIndex.empty() ? level->princeCharacterIndex : "Prince";
    else if (index == 0) character = level && !level->tavvyCharacterIndex.empty() ? level->tavvyCharacterIndex : "Poor2";
    // The reload gives the level (and its power-up set-up) afresh.
    if (!character.empty()) LevelManager::OverrideCharacter(character);

    PowerupManager* pm = PowerupManager::Instance();
    // Has to follow the override, because the list depends on the level's power-up set-up.
    if (pm) selectablePowerups = pm->GetSelectablePowerups();
    for (int i = 0; i < buttons_in_set; ++i) {
        MousePowerUpDualStateButton* b = Button(start_button + i);
        if (!b) continue;
        // Makes the buttons act as one group, the chosen one down and the others up, also when the
        // choice came from code and not from a press.
        b->SetState(i == index ? UIDualStateButton::State::Down : UIDualStateButton::State::Up);
        if (i == index) b->OnDown();
        else b->OnCancel();
    }

    // Falls back from the enforced entry to the preferred one and then to the first filled entry
    // among 0 to 3. If entries 0 and 1 are null and 2 is set, k becomes 2; if all four are null,
    // the manager's selection stays as it was.
    int k = pm ? pm->GetEnforcedPowerupSelection() : -1;
    if (k == -1) k = pm ? pm->GetPreferedPowerupSelection() : -1;
    if (k == -1) {
        for (int i = 0; i < 4 && i < static_cast<int>(selectablePowerups.size()); ++i)
            if (selectablePowerups[static_cast<size_t>(i)]) {
                k = i;
                break;
            }
        if (k == -1) return;
    }
    if (k >= 0 && k < static_cast<int>(selectablePowerups.size()))
        if (Powerup* p = selectablePowerups[static_cast<size_t>(k)]) SelectPowerup(p->Type);
}

void LevelPlay::SelectPowerup3() {
    MousePowerUpDualStateButton* b = Button(2);
    if (b && b->buy && !b->available) {
        // Tessaly is for sale: her offer opens while her promotion runs.
        PromoManager* promos = PromoManager::Instance();
        const PromoEntry* promo = promos ? promos->GetTSYPromo() : nullptr;
        if (promo && promo->active && PurchaseConsumer::Instance()->IsAvailable("TSY"))
            if (UIManager* ui = UIManager::Instance()) ui->ShowPromo(*promo, nullptr, nullptr);
        // Returns whether or not an offer was opened, so pressing a locked Tessaly never selects
        // her.
        return;
    }
    SelectPowerupButton(2);
}

// ---------------------------------------------------------------- closing

void LevelPlay::OnDefaultButtonPressed() {
    if (closing_ || IsClosed()) return;
    if (tsy_tutorial) {
        MousePowerUpDualStateButton* b = Button(2);
        // Play does nothing until her button is down. The tutorial is marked as seen only after
        // that, so closing the prompt another way leaves it unmarked.
        if (!b || b->state != UIDualStateButton::State::Down) return;
        UserData::Instance()->SetTSYTutorial(true);
    }
    UIInteractiveWindow::OnDefaultButtonPressed();
}

void LevelPlay::StartClosing() {
    // Once closing has begun, a further call stops here and the base class does not start it
    // twice.
    if (closing_ || IsClosed()) return;
    HideCameras();
    for (int i : {0, 1})
        if (MousePowerUpDualStateButton* b = Button(i)) b->gameObject()->SetActive(false);
    UIInteractiveWindow::StartClosing();
}

void LevelPlay::Update() {
    UIInteractiveWindow::Update();
    if (!has_start_tsy && IsTSYUnlocked()) {
        // Tessaly was unlocked while the prompt is open: announce it, then lay the row again.
        Ref<LevelPlay> self(this);
        if (UIManager* ui = UIManager::Instance())
            ui->ShowTimedMessage(Locale::GetWrappedString("TSY_UNLOCK", 24), 2, [self] {
                // The prompt may be gone when the message ends, so the callback holds a Ref and
                // tests it first.
                if (self) self->RefreshPowerups();
            }, "Default");
        // Set at once and not when the message ends; otherwise the next frame would announce the
        // unlock again.
        has_start_tsy = true;
    }
}

void LevelPlay::OnDestroy() {
    for (auto& icon : goalIcon) icon.reset();
    goalIconColors.clear();
    UIInteractiveWindow::OnDestroy();
}

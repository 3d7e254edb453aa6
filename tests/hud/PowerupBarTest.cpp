/*
 * Covers the power-up buttons, the bar that holds them and the context menu that offers the
 * alternatives. All three draw on the shared PowerupManager: it holds the counts that the buttons
 * show and the lists from which the bar and the menu are filled. That makes the order important,
 * as a test has to set the lists before it creates a bar or populates a menu. Bars and single
 * buttons are checked without running frames, while the menu needs time for its entries to fly out
 * before it can be measured or hidden.
 */
#include "engine/SceneManager.h"
#include "engine/render/TextMesh.h"
#include "hud/HudFixture.h"
#include "play/PowerupContextMenu.h"
#include "play/PowerupManager.h"
#include "play/UIPowerup.h"
#include "play/UIPowerupManager.h"
#include "play/UIPowerupTemplates.h"
#include "app/player/UserData.h"

namespace {

class PowerupBarTest : public HudFixture {
protected:
    UIPowerup* Button(Powerup::Types type) {
        // The template's name is made from the type, so a type without a matching template ends in
        // a null button.
        GameObject* go = Instantiate("Powerups/" + PowerupManager::GetPowerupType(type), Vector3(0, 0, 0), Vector3(0, 0, 0));
        return go ? go->GetComponent<UIPowerup>() : nullptr;
    }
    static std::string Count(UIPowerup* p) { return p->transform()->Find("PowerupCount")->gameObject()->GetComponent<TextMesh>()->text; }

    UIPowerupManager* Bar(const std::vector<std::string>& fixed, const std::string& picked = "") {
        PowerupManager* pm = PowerupManager::Instance();
        // The lists go in before Instantiate, because the callers inspect the finished bar without
        // running a frame.
        pm->SetFixedPowerups(fixed);
        // Without a pick the selectable list is emptied, which keeps choices set earlier from
        // adding buttons to the bar.
        pm->SetSelectablePowerups(picked.empty() ? std::vector<std::string>{} : std::vector<std::string>{picked});
        if (!picked.empty()) pm->SetSelectedPowerup(PowerupManager::GetTypeByString(picked));
        GameObject* go = Instantiate("BoardVisuals/PowerupMenuLandscape", Vector3(0, 0, 0), Vector3(0, 0, 0));
        return go->GetComponent<UIPowerupManager>();
    }
};

}  // namespace

TEST_F(PowerupBarTest, CountLabelsShowPlusForNone) {
    EXPECT_EQ(UIPowerup::AmountText(0), "+");
    EXPECT_EQ(UIPowerup::AmountText(12), "12");
    // Zero alone turns into a plus; a negative amount is printed as a number.
    EXPECT_EQ(UIPowerup::AmountText(-1), "-1");
    UIPowerup* p = Button(Powerup::Types::AddMoves);
    ASSERT_NE(p, nullptr);
    PowerupManager::Instance()->AddPowerup(Powerup::Types::AddMoves, 3);
    // Asks the button to read the count again after the manager's stock has changed.
    p->UpdateCount();
    EXPECT_EQ(Count(p), "3");
}

TEST_F(PowerupBarTest, RaisingTwiceGrowsOnceAndADisabledButtonRefuses) {
    UIPowerup* p = Button(Powerup::Types::Sword);
    float s = p->transform()->localScale.x;
    EXPECT_TRUE(p->ActivateIcon(true));
    // Raising a raised button still reports success but must not grow it again: from scale 1 it
    // stays at 1.1, not 1.2.
    EXPECT_TRUE(p->ActivateIcon(true));
    EXPECT_NEAR(p->transform()->localScale.x, s + 0.1f, 1e-5);
    EXPECT_TRUE(p->transform()->Find("PoweupGlow")->gameObject()->activeSelf());
    // Lowering has to take off exactly what raising added, or the size would creep up with
    // repeated use.
    p->ActivateIcon(false);
    p->ActivateIcon(true);
    EXPECT_NEAR(p->transform()->localScale.x, s + 0.1f, 1e-5);
    p->DisableInput(true);
    EXPECT_FALSE(p->ActivateIcon(false));
    // Here down means raised; the refused call has left it as it was.
    EXPECT_TRUE(p->down);
}

TEST_F(PowerupBarTest, FinishingTakesOnePowerUpButNeverBelowNone) {
    PowerupManager* pm = PowerupManager::Instance();
    UIPowerup* p = Button(Powerup::Types::AddMoves);
    // Nothing is in stock yet, so the count has to stay at 0 instead of going to -1.
    p->Finished(true);
    EXPECT_EQ(pm->GetPowerupCount(Powerup::Types::AddMoves), 0);
    EXPECT_EQ(Count(p), "+");
    pm->AddPowerup(Powerup::Types::AddMoves, 2);
    p->Finished(true);
    EXPECT_EQ(pm->GetPowerupCount(Powerup::Types::AddMoves), 1);
    // False ends the use without charging for it: the count goes from 2 to 1 above and stays at 1
    // here.
    p->Finished(false);
    EXPECT_EQ(pm->GetPowerupCount(Powerup::Types::AddMoves), 1);
}

TEST_F(PowerupBarTest, TheBarBuildsTheVisibleListIntoItsSlots) {
    UIPowerupManager* bar = Bar({"Moves", "WishMagicTile"});
    EXPECT_EQ(bar->powerupsNo, 2);
    // A number looks up a slot counted from 0, a Types value looks up the button of that type;
    // both give null when there is none.
    ASSERT_NE(bar->GetUiPowerUp(0), nullptr);
    EXPECT_EQ(bar->GetUiPowerUp(0)->powerupId, Powerup::Types::AddMoves);
    EXPECT_EQ(bar->GetUiPowerUp(1)->powerupId, Powerup::Types::WishMagicTile);
    EXPECT_EQ(bar->GetUiPowerUp(2), nullptr);
    EXPECT_EQ(bar->GetUiPowerUp(Powerup::Types::Sword), nullptr);
    EXPECT_EQ(bar->GetUiPowerUp(Powerup::Types::WishMagicTile), bar->GetUiPowerUp(1));
    // Slot objects are named from 1, so index 0 lives under "Powerup1".
    EXPECT_EQ(bar->GetUiPowerUp(0)->transform()->parent()->gameObject()->name, "Powerup1");
    // An index beyond the bar's slots is refused with null.
    EXPECT_EQ(bar->SetUiPowerUp("Powerups/Sword", 5), nullptr);
    // Index 1 held WishMagicTile until now; afterwards the lookup by type has to find the new
    // button.
    UIPowerup* swapped = bar->SetUiPowerUp("Powerups/Sword", 1);
    ASSERT_NE(swapped, nullptr);
    EXPECT_EQ(bar->GetUiPowerUp(Powerup::Types::Sword), swapped);
}

TEST_F(PowerupBarTest, TheContextMenuFliesTheOtherChoicesOutAndHidesOnce) {
    PowerupManager* pm = PowerupManager::Instance();
    pm->SetSelectablePowerups({"Mibbet", "Pimsy", "Wrenlowe", "Teddy"});
    GameObject* go = Instantiate(PowerupContextMenu::kTemplate, Vector3(0, 0, 0), Vector3(0, 0, 0));
    auto* menu = go->GetComponent<PowerupContextMenu>();
    menu->scaling = 0.55f;
    menu->Populate(Powerup::Types::Mibbet);
    // Four are selectable, and the one passed to Populate is left out.
    ASSERT_EQ(go->transform()->childCount(), 3);
    // A refusal must not use up the one hide that is granted further down.
    EXPECT_FALSE(menu->PrepareToHide()) << "busy while the entries fly";
    RunSeconds(0.6);
    EXPECT_EQ(go->transform()->localScale, Vector3(0.55f, 0.55f, 0.55f));
    // In child order: the first entry goes to the middle, the second to the left and the third to
    // the right, all 2.8 below the menu's origin.
    const Vector3 places[3] = {{0, -2.8f, 0}, {-2.4f, -2.8f, 0}, {2.4f, -2.8f, 0}};
    const Powerup::Types types[3] = {Powerup::Types::Pimsy, Powerup::Types::Wrenlowe, Powerup::Types::Teddy};
    for (int i = 0; i < 3; ++i) {
        Transform* e = go->transform()->GetChild(i);
        EXPECT_EQ(e->gameObject()->GetComponent<UIPowerup>()->powerupId, types[i]);
        EXPECT_NEAR(e->localPosition.x, places[i].x, 1e-4);
        EXPECT_NEAR(e->localPosition.y, places[i].y, 1e-4);
        EXPECT_FALSE(e->Find("Circle")->gameObject()->activeSelf());
        EXPECT_FALSE(e->Find("PowerupCount")->gameObject()->activeSelf());
    }
    EXPECT_TRUE(menu->PrepareToHide());
    // The first success starts the hide, so asking again is turned down.
    EXPECT_FALSE(menu->PrepareToHide());
}

TEST_F(PowerupBarTest, TwoAlternativesSitEitherSideAndEmptyEntriesLeaveNoGap) {
    // Of the four, the blank and the current CoatOfArms drop out, leaving two entries to share the
    // places at -1.2 and 1.2.
    PowerupManager::Instance()->SetSelectablePowerups({"Sword", "", "CoatOfArms", "Arrows"});
    GameObject* go = Instantiate(PowerupContextMenu::kTemplate, Vector3(0, 0, 0), Vector3(0, 0, 0));
    go->GetComponent<PowerupContextMenu>()->Populate(Powerup::Types::CoatOfArms);
    RunSeconds(0.6);
    ASSERT_EQ(go->transform()->childCount(), 2);
    EXPECT_NEAR(go->transform()->GetChild(0)->localPosition.x, -1.2f, 1e-4);
    EXPECT_EQ(go->transform()->GetChild(0)->gameObject()->GetComponent<UIPowerup>()->powerupId, Powerup::Types::Sword);
    EXPECT_NEAR(go->transform()->GetChild(1)->localPosition.x, 1.2f, 1e-4);
}

TEST_F(PowerupBarTest, ClosingTheContextMenuWithAnimationTwiceDoesNothingTheSecondTime) {
    HudBoard* board = Lay(HudLevel{});
    PowerupManager::Instance()->SetSelectablePowerups({"Sword", "Arrows"});
    GameObject* go = Instantiate(PowerupContextMenu::kTemplate, Vector3(0, 0, 0), Vector3(0, 0, 0));
    go->GetComponent<PowerupContextMenu>()->Populate(Powerup::Types::Sword);
    // The entries must have landed first, as a menu that is still busy refuses to hide.
    RunSeconds(0.6);
    // A reference of the test's own, needed because closing clears the one on the board while the
    // menu itself lives on.
    Ref<GameObject> menu(go);
    board->powerupContextMenuRoot = menu;
    board->ClosePowerupContextMenu(false);
    EXPECT_FALSE(board->powerupContextMenuRoot);
    // Handed back to the board to imitate a second close during the hide.
    board->powerupContextMenuRoot = menu;
    board->ClosePowerupContextMenu(false);
    EXPECT_TRUE(board->powerupContextMenuRoot) << "a hide already under way is not started again";
    RunSeconds(1.1);
    // The reference turns false once the object is destroyed; 1.1 seconds leaves a small margin
    // over the one second it takes.
    EXPECT_FALSE(menu) << "the menu goes a second after its hide began";
}

// The context menu of the picked power-up: its alternatives, the swap, and closing it early.
#include "play/PowerupContextMenu.h"
#include "powerups/PowerupFixture.h"

using T = Powerup::Types;

namespace {

class PowerupMenuTest : public PowerupFixture {
protected:
    PowerupContextMenu* Menu() const {
        GameObject* m = game->powerupContextMenuRoot.get();
        return m ? m->GetComponent<PowerupContextMenu>() : nullptr;
    }
    UIPowerup* Entry(T type) const {
        PowerupContextMenu* m = Menu();
        if (!m) return nullptr;
        for (Transform* c : m->transform()->children())
            if (auto* b = c->gameObject()->GetComponent<UIPowerup>(); b && b->powerupId == type) return b;
        return nullptr;
    }
    // A point of the screen on neither the board nor a button.
    Vector2 Away() const { return Vector2(4, 4); }
};

TEST_F(PowerupMenuTest, SevenAlternativesBecomeReadyAndASwapArmsTheNewOne) {
    Give(T::Mibbet, 1);
    OpenWithPowerups(Rows5(Prop("CharacterIndex", "Multiple") + Prop("ForcePowerup", "Mibbet")));
    TapButton(T::Mibbet);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->transform()->childCount(), 7);
    EXPECT_EQ(Entry(T::Mibbet), nullptr) << "the picked one is not offered again";
    EXPECT_TRUE(Menu()->disableInput) << "still flying in";
    RunSeconds(0.6);
    EXPECT_FALSE(Menu()->disableInput);
    UIPowerup* sword = Entry(T::Sword);
    ASSERT_NE(sword, nullptr);
    EXPECT_FALSE(sword->IsInputDisabled());

    ScriptedPointer::Tap(ScreenOf(sword->transform()->position()));
    RunFrames(3);
    ASSERT_NE(Button(T::Sword), nullptr) << "the slot now holds the sword";
    EXPECT_EQ(game->currentPowerup.get(), Button(T::Sword)) << "owned, so armed";
    ASSERT_NE(Menu(), nullptr) << "the menu stays open";
    EXPECT_NE(Entry(T::Mibbet), nullptr) << "and offers the old pick";

    // The sword is used as any sword; one shared count is taken.
    TapCell(2, 2);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_EQ(Count(T::Mibbet), 0);
    EXPECT_EQ(game->GetPowerupsUsed()["Sword"], 1);
}

TEST_F(PowerupMenuTest, AMenuTappedAwayWhileFlyingInStaysAndClosesOnceReady) {
    Give(T::Mibbet, 1);
    OpenWithPowerups(Rows5(Prop("ForcePowerup", "Mibbet")));
    TapButton(T::Mibbet);
    Ref<GameObject> menu = game->powerupContextMenuRoot;
    ASSERT_TRUE(menu);
    ASSERT_TRUE(Menu()->disableInput);
    ScriptedPointer::Tap(Away());
    RunFrames(3);
    // The busy menu refuses to hide; the button is deselected all the same.
    EXPECT_TRUE(game->powerupContextMenuRoot);
    EXPECT_FALSE(game->currentPowerup);
    RunSeconds(0.6);
    ScriptedPointer::Tap(Away());
    RunFrames(3);
    EXPECT_FALSE(game->powerupContextMenuRoot) << "ready, it hides";
    RunSeconds(1.1);
    EXPECT_FALSE(menu);
    // A click on the board keeps a ready menu open; one away from it closes it with its hide.
    TapButton(T::Mibbet);
    RunSeconds(0.6);
    ASSERT_NE(Menu(), nullptr);
    TapCell(0, 0);   // taken by the armed Mibbet instead: the menu closes as its action starts
    EXPECT_EQ(Menu(), nullptr);
    ASSERT_TRUE(Settled());
}

TEST_F(PowerupMenuTest, OneSelectableTypeOpensNoMenu) {
    Give(T::Pumpkin, 1);
    OpenWithPowerups(Rows5(Prop("CharacterIndex", "Tessaly") + Prop("ForcePowerup", "Pumpkin")));
    TapButton(T::Pumpkin);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_TRUE(game->currentPowerup);
}

}  // namespace

// A purchase with fairy dust through the real scenes: the map's dust button, the store, its
// power-ups submenu, a buy button, and back on the map with the new balance, kept after a
// relaunch.
#include <cstdlib>
#include <gtest/gtest.h>
#include "engine/Clock.h"
#include "RoadFixture.h"
#include "effects/DustContainer.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextMesh.h"
#include "play/PowerupManager.h"
#include "saga/SagaMenu.h"
#include "store/StoreButton.h"
#include "store/StoreMenu.h"
#include "ui/buttons/UIDualStateButton.h"

namespace {

class StoreRoadTest : public RoadFixture {
protected:
    void Shot(const char* name) {
        if (const char* dir = std::getenv("STORE_SHOTS_DIR")) Graphics::SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }
    StoreMenu* TopStore() { return dynamic_cast<StoreMenu*>(UIManager::Instance()->GetCurrentWindow()); }
};

TEST_F(StoreRoadTest, MapToStoreBuyAndBackWithTheNewCount) {
    // A player past the first chapter's opening levels, with dust to spend.
    ASSERT_NE(LaunchToMap(), nullptr);
    UserData* ud = UserData::Instance();
    ud->lastLevelUnlocked_Base = 12;
    ud->fairyDust = 500;
    ud->store_tutorial1 = true;
    // Today's wheel already spun: it does not open by itself.
    ud->lastLoginPerDay = Clock::Now().ticks;
    ud->continousDaysLoggedIn = 1;
    ud->SaveToDisk();
    Relaunch();
    SagaScreen* map = LaunchToMap();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(DismissUntil("SagaMenu", 600) || Top() == "SagaMenu") << Top();
    RunSeconds(2);
    EXPECT_TRUE(UserData::Instance()->tsy_available) << "the companion comes with level 9";

    SagaMenu* bar = Engine::FindObjectOfType<SagaMenu>();
    ASSERT_TRUE(bar && bar->buttonFairyDust);
    TapButton(bar->buttonFairyDust->gameObject());
    ASSERT_TRUE(WaitForWindow("StoreMenu", 60)) << Top();
    RunSeconds(1);
    StoreMenu* store = TopStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->current_tab, StoreMenu::TAB_BUNDLES) << "the dust tab gives way to the offers";
    Shot("store-offers");

    // Power-ups, then moves in a second store window.
    ASSERT_TRUE(store->tab_buttons[StoreMenu::TAB_SUBMENU]);
    TapButton(store->tab_buttons[StoreMenu::TAB_SUBMENU]->gameObject());
    RunSeconds(0.5);
    ASSERT_EQ(store->current_tab, StoreMenu::TAB_SUBMENU);
    Shot("store-submenu");
    TapButton(store->submenu_buttons[StoreMenu::BUTTON_MOVES]->gameObject());
    ASSERT_TRUE(RunUntil([&] { return TopStore() && TopStore() != store; }, 60));
    StoreMenu* moves = TopStore();
    RunSeconds(1);
    EXPECT_EQ(moves->current_tab, StoreMenu::TAB_MOVES);
    StoreButton* buy = moves->store_buttons[0].get();
    ASSERT_TRUE(buy && buy->gameObject()->activeInHierarchy());
    EXPECT_EQ(buy->product, InAppPurchase::Product::movesSmall);
    Shot("store-moves");
    const int before = PowerupManager::Instance()->GetPowerupCount(Powerup::Types::AddMoves);
    TapButton(buy->gameObject());
    RunFrames(3);
    EXPECT_EQ(UserData::Instance()->fairyDust, 460);
    EXPECT_EQ(PowerupManager::Instance()->GetPowerupCount(Powerup::Types::AddMoves), before + 1);

    // Back to the map: both store windows closed by their X.
    for (int k = 0; k < 2; ++k) {
        RunSeconds(3.5);   // the purchase message closes by itself
        StoreMenu* top = TopStore();
        ASSERT_NE(top, nullptr) << Top();
        TapButton(top->closeButton->gameObject());
        RunSeconds(1);
    }
    EXPECT_TRUE(RunUntil([&] { return Top() == "SagaMenu" && !map->isLoading; }, 120)) << Top();
    RunSeconds(3);
    DustContainer* counter = bar->buttonFairyDust->GetComponentInChildren<DustContainer>(true);
    ASSERT_TRUE(counter && counter->text);
    EXPECT_EQ(counter->text->text, "460");
    Shot("map-after");

    Relaunch();
    ASSERT_NE(LaunchToMap(), nullptr);
    EXPECT_EQ(UserData::Instance()->fairyDust, 460);
    EXPECT_EQ(PowerupManager::Instance()->GetPowerupCount(Powerup::Types::AddMoves), before + 1);
}

}  // namespace

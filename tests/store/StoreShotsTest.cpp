// Pictures of the store windows for a look by eye: written only when STORE_SHOTS_DIR names
// a folder.
#include <cstdlib>
#include <gtest/gtest.h>
#include "StoreFixture.h"
#include "engine/render/Graphics.h"
#include "store/PromoManager.h"
#include "store/StoreMenu.h"

namespace {

class StoreShotsTest : public StoreFixture {};

TEST_F(StoreShotsTest, EveryStoreWindowInBothShapes) {
    const char* dir = std::getenv("STORE_SHOTS_DIR");
    if (!dir) GTEST_SKIP() << "set STORE_SHOTS_DIR to write the pictures";
    struct Shape { const char* name; int w, h; };
    for (Shape shape : {Shape{"portrait", 720, 1280}, Shape{"landscape", 1280, 720}}) {
        for (int d = 0; d < 5; ++d) {
            Reboot();
            Boot();
            ScriptedPointer::Resize(shape.w, shape.h);
            RunFrames(2);
            DialogScene();
            Store()->LoadProducts();
            PromoManager::Instance()->RefreshPromos();
            std::string name;
            switch (d) {
                case 0: ui->ShowStoreMenu(nullptr, StoreMenu::TAB_BUNDLES, false, 0, false, false); name = "store-offers"; break;
                case 1: ui->ShowStoreMenu(nullptr, StoreMenu::TAB_SUBMENU, false, 0, false, false); name = "store-submenu"; break;
                case 2: ui->ShowStoreMenu(nullptr, StoreMenu::TAB_BUTTERLY, false, 0, false, true); name = "store-butterflies"; break;
                case 3: ui->ShowPowerUpStoreMenu(nullptr, static_cast<int>(Powerup::Types::WishMagicTile), true); name = "powerup-store"; break;
                case 4: ui->ShowPromo(*PromoManager::Instance()->GetBallPromo(), nullptr, nullptr); name = "ball-offer"; break;
            }
            RunSeconds(2);
            EXPECT_TRUE(Graphics::SaveScreenshot(std::string(dir) + "/" + name + "-" + shape.name + ".png"));
        }
    }
}

}  // namespace

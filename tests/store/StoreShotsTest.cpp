// Pictures of the store windows for a look by eye: written only when STORE_SHOTS_DIR names
// a folder.
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include "ui/DrawnItems.h"
#include "StoreFixture.h"
#include "engine/render/Graphics.h"
#include "store/PromoManager.h"
#include "store/StoreMenu.h"
#include "store/StorePowerUpMenu.h"

namespace {

class StoreShotsTest : public StoreFixture {};

TEST_F(StoreShotsTest, EveryStoreWindowInBothShapes) {
    const char* dir = std::getenv("STORE_SHOTS_DIR");
    if (!dir) GTEST_SKIP() << "set STORE_SHOTS_DIR to write the pictures";
    struct Shape { const char* name; int w, h; };
    for (Shape shape : {Shape{"portrait", 720, 1280}, Shape{"landscape", 1280, 720}}) {
        for (int d = 0; d < 5; ++d) {
            // Booting afresh for each picture keeps state from one window out of the next. The new
            // size is set and given two frames before the dialog scene is built, so the windows
            // open in the shape under test.
            Reboot();
            Boot();
            ScriptedPointer::Resize(shape.w, shape.h);
            RunFrames(2);
            DialogScene();
            Store()->LoadProducts();
            // Needed for the ball offer below, which dereferences GetBallPromo: the promotions
            // must be filled by then and include a ball promotion on offer.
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
            // The shape is part of the file name, as in store-offers-portrait.png, so the two
            // passes over five windows give ten separate pictures.
            EXPECT_TRUE(Graphics::SaveScreenshot(std::string(dir) + "/" + name + "-" + shape.name + ".png"));
        }
    }
}

// A badge ("Popular", "10% extra") never covers the count it stands by, on any tab, in any
// window shape.
TEST_F(StoreShotsTest, BadgesLeaveTheCountsClear) {
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1024, 768}})
        for (int d = 0; d < 4; ++d) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + ", view " + std::to_string(d));
            // Twelve combinations, three shapes by four views, each start from a fresh boot, so no
            // window or scroll position carries over.
            Reboot();
            Boot();
            ScriptedPointer::Resize(w, h);
            RunFrames(2);
            DialogScene();
            Store()->LoadProducts();
            UIWindowBase* win = nullptr;
            switch (d) {
                case 0: win = ui->ShowStoreMenu(nullptr, StoreMenu::TAB_BUNDLES, false, 0, false, false); break;
                case 1: win = ui->ShowStoreMenu(nullptr, StoreMenu::TAB_SUBMENU, false, 0, false, false); break;
                case 2: win = ui->ShowStoreMenu(nullptr, StoreMenu::TAB_BUTTERLY, false, 0, false, true); break;
                case 3: win = ui->ShowPowerUpStoreMenu(nullptr, static_cast<int>(Powerup::Types::WishMagicTile), true); break;
            }
            ASSERT_TRUE(win);
            // Overlap is measured on what is drawn, so the window gets two seconds to finish
            // opening first.
            RunSeconds(2);
            const GameObject* root = win->gameObject();
            const auto badges = drawn::Sprites(root, "Back");
            for (const drawn::Box& t : drawn::Texts(root)) {
                // Only the count labels matter here; other texts may touch a badge. The match is
                // by object name, so renaming "quantity" in the window layout would leave nothing
                // to compare.
                if (t.object != "quantity") continue;
                for (const drawn::Box& b : badges) {
                    // For a sprite box the text field holds the picture's name, which picks the
                    // badges out of the other sprites found under "Back".
                    if (b.text != "store_badge") continue;
                    // A failure prints both boxes, and the trace above adds the window size and
                    // view number.
                    EXPECT_FALSE(b.Overlaps(t)) << drawn::Describe({b, t});
                }
            }
        }
}

}  // namespace

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include "StoreFixture.h"
#include "app/text/Locale.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "play/UIPowerupTemplates.h"
#include "store/StoreMenu.h"
#include "store/StorePowerUpMenu.h"
#include "store/RewardManager.h"
#include "ui/dialogs/FreeGiftDialog.h"
#include "ui/dialogs/RewardInfo.h"

namespace {

// A power-up goes by one name and wears one picture in every window that shows it: the
// board bar's. Where a window sells the mice, which share one count, it names the family,
// with the one family word everywhere.
class PowerupNamesTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        DialogScene();
    }

    struct Board {
        std::string name, sprite;
    };
    // What the board bar shows for the power-up: its button's picture and its title.
    static Board OnTheBoard(T type) {
        GameObject* button = UIPowerupTemplates::BuildButton(type, nullptr);
        Board b{PowerupManager::GetPowerupName(type, 200), button->GetComponent<SpriteRenderer>()->sprite};
        Destroy(button);
        return b;
    }

    // The texts and pictures of the last frame that the player can see, line breaks as blanks.
    static std::vector<std::string> DrawnTexts() {
        std::vector<std::string> out;
        for (const DrawItem& d : Graphics::LastDrawList())
            if ((d.kind == DrawKind::Text || d.kind == DrawKind::UIText) && d.color.a > 0.5f) {
                std::string s = d.text;
                std::replace(s.begin(), s.end(), '\n', ' ');
                out.push_back(s);
            }
        return out;
    }
    static bool Drawn(const std::string& sprite) {
        for (const DrawItem& d : Graphics::LastDrawList())
            if (d.kind == DrawKind::Sprite && d.sprite == sprite && !d.missingSprite && d.color.a > 0.5f) return true;
        return false;
    }
    static bool TextDrawn(const std::string& text, bool whole) {
        for (const std::string& s : DrawnTexts())
            if (whole ? s == text : s.find(text) != std::string::npos) return true;
        return false;
    }
    static std::string AllTexts() {
        std::string out;
        for (const std::string& s : DrawnTexts()) out += "[" + s + "] ";
        return out;
    }
    // With POWERUP_SHOTS_DIR set, each window is written as a picture before it closes.
    void CloseAll() {
        if (const char* dir = std::getenv("POWERUP_SHOTS_DIR"))
            Graphics::SaveScreenshot(std::string(dir) + "/shown-" + std::to_string(shots_++) + ".png");
        ui->CloseAllWindows();
        RunSeconds(1);
    }
    int shots_ = 0;
};

struct ShownPowerupRow {
    Powerup::Types type;
    int tab;                      // the store tab that sells it; -1: none
    InAppPurchase::Product pack;  // a pack of it
    bool family;                  // sold as the mice family
};

using ShownT = Powerup::Types;
using ShownP = InAppPurchase::Product;
const ShownPowerupRow kShownPowerupRows[] = {
    {ShownT::AddMoves, StoreMenu::TAB_MOVES, ShownP::movesSmall, false},
    {ShownT::AddTime, -1, ShownP::timeSmall, false},
    {ShownT::Mibbet, StoreMenu::TAB_MICE, ShownP::miceSmall, true},
    {ShownT::WishMagicTile, StoreMenu::TAB_WISH_MAGIC, ShownP::wandSmall, false},
    {ShownT::ButterflyTile, StoreMenu::TAB_BUTTERLY, ShownP::butterflySmall, false},
};

TEST_F(PowerupNamesTest, EveryStoreWindowShowsTheBoardsNameAndPicture) {
    const std::string family = Locale::GetString("STORE_BUTTON_MICE");
    for (const ShownPowerupRow& r : kShownPowerupRows) {
        const Board board = OnTheBoard(r.type);
        const std::string name = r.family ? family : board.name;
        SCOPED_TRACE(board.name);

        if (r.tab >= 0) {
            // The tab in single-tab mode: its title and its packs.
            ASSERT_NE(ui->ShowStoreMenu(nullptr, r.tab, false, 0, false, true), nullptr);
            RunSeconds(1);
            EXPECT_TRUE(TextDrawn(name, true)) << AllTexts();
            EXPECT_TRUE(Drawn(board.sprite));
            CloseAll();

            // The power-ups submenu names and pictures the family as the tab it opens.
            ASSERT_NE(ui->ShowStoreMenu(nullptr, StoreMenu::TAB_SUBMENU, false, 0, false, false), nullptr);
            RunSeconds(1);
            EXPECT_TRUE(TextDrawn(name, true)) << AllTexts();
            EXPECT_TRUE(Drawn(board.sprite));
            CloseAll();
        }

        // The purchase confirmation of one of its packs.
        ASSERT_NE(ui->ShowPurchaseItemWindow(static_cast<int>(r.pack), nullptr, nullptr, false), nullptr);
        RunSeconds(1);
        EXPECT_TRUE(TextDrawn(name, false)) << AllTexts();
        EXPECT_TRUE(Drawn(board.sprite));
        CloseAll();

        // The power-up store opened from the board's button goes by that button's name.
        ASSERT_NE(ui->ShowPowerUpStoreMenu(nullptr, static_cast<int>(r.type), true), nullptr);
        RunSeconds(1);
        EXPECT_TRUE(TextDrawn(board.name, true)) << AllTexts();
        if (r.tab >= 0) {
            EXPECT_TRUE(Drawn(board.sprite));
        }
        CloseAll();
    }
}

TEST_F(PowerupNamesTest, TheGiftPanelsNameThePowerupsAsTheStoreDoes) {
    const std::string family = Locale::GetString("STORE_BUTTON_MICE");
    struct Gift {
        bool (*open)(ActionList::Fn);
        std::vector<std::pair<T, std::string>> shown;   // power-up, its count and name as drawn
    };
    const Gift gifts[] = {
        {FreeGiftDialog::ShowFreePowerupMessage,
         {{T::Mibbet, "5 x " + family},
          {T::WishMagicTile, "10 x " + OnTheBoard(T::WishMagicTile).name},
          {T::ButterflyTile, "10 x " + OnTheBoard(T::ButterflyTile).name}}},
        {FreeGiftDialog::ShowFreeThirdPanel,
         {{T::AddMoves, "3 x " + OnTheBoard(T::AddMoves).name}, {T::Mibbet, "3 x " + family}}},
    };
    for (const Gift& g : gifts) {
        ASSERT_TRUE(g.open(nullptr));
        RunSeconds(1);
        for (const auto& [type, label] : g.shown) {
            SCOPED_TRACE(label);
            EXPECT_TRUE(TextDrawn(label, true)) << AllTexts();
            EXPECT_TRUE(Drawn(OnTheBoard(type).sprite));
        }
        // The store's old pictures are gone from the panel.
        EXPECT_FALSE(Drawn("store_icon_mouse"));
        EXPECT_FALSE(Drawn("store_icon_wand"));
        CloseAll();
    }
}

TEST_F(PowerupNamesTest, AChapterRewardShowsThePowerupsPicture) {
    using I = RewardManager::RewardItem;
    struct Case {
        I item;
        std::string sprite;
    };
    const Case cases[] = {{I::WandPowerup, OnTheBoard(T::WishMagicTile).sprite},
                          {I::ButterflyPowerup, OnTheBoard(T::ButterflyTile).sprite},
                          {I::MousePowerup, OnTheBoard(T::Mibbet).sprite},
                          {I::MovesPowerup, OnTheBoard(T::AddMoves).sprite},
                          {I::Dust, "store_icon_dust"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        RewardManager::Reward reward;
        reward.Type = RewardManager::RewardType::Chapter;
        reward.chapter = 1;
        reward.Threshold = 30;
        reward.Item = c.item;
        reward.Count = 2;
        RewardManager::Instance()->chapterRewards = {reward};
        auto* w = ui->ShowWindow<RewardInfo>(nullptr);
        ASSERT_NE(w, nullptr);
        w->chapter = 1;
        RunSeconds(1);
        EXPECT_TRUE(Drawn(c.sprite));
        CloseAll();
    }
}

}  // namespace

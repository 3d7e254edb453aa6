#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
#include "StoreFixture.h"
#include "app/text/Locale.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "play/UIPowerupTemplates.h"
#include "store/PowerupShown.h"
#include "store/StoreBundle.h"
#include "store/StoreMenu.h"
#include "store/StorePowerUpMenu.h"
#include "store/RewardManager.h"
#include "ui/dialogs/FreeGiftDialog.h"
#include "ui/dialogs/RewardInfo.h"

namespace {

// A power-up goes by one name and wears one picture in every window that shows it: the
// board bar's. Each window reads its own text key, and the text table gives that key the
// bar's name; where a window sells the mice, which share one count, it names the family,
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

// Gives a text key a text of its own while it lives: a window that then draws that text
// read the key.
class MarkedKey {
public:
    explicit MarkedKey(std::string key) : key_(std::move(key)), old_(Locale::texts[key_]) { Locale::texts[key_] = Text(); }
    ~MarkedKey() { Locale::texts[key_] = old_; }
    MarkedKey(const MarkedKey&) = delete;
    MarkedKey& operator=(const MarkedKey&) = delete;
    std::string Text() const { return "#" + key_; }

private:
    std::string key_, old_;
};

struct ShownPowerupRow {
    Powerup::Types type;
    int tab;                      // the store tab that sells it; -1: none
    InAppPurchase::Product pack;  // a pack of it
    const char* tabKey;           // the tab's short title and its submenu button; nullptr: no tab
    const char* purchaseKey;      // the purchase confirmation's title
    bool family;                  // sold as the mice family
};

using ShownT = Powerup::Types;
using ShownP = InAppPurchase::Product;
const ShownPowerupRow kShownPowerupRows[] = {
    {ShownT::AddMoves, StoreMenu::TAB_MOVES, ShownP::movesSmall, "STORE_BUTTON_MOVES", "PURCHASE_MOVES", false},
    {ShownT::AddTime, -1, ShownP::timeSmall, nullptr, "PURCHASE_TIME", false},
    {ShownT::Mibbet, StoreMenu::TAB_MICE, ShownP::miceSmall, "STORE_BUTTON_MICE", "PURCHASE_POWERUPS", true},
    {ShownT::WishMagicTile, StoreMenu::TAB_WISH_MAGIC, ShownP::wandSmall, "STORE_BUTTON_WANDS", "PURCHASE_WANDS", false},
    {ShownT::ButterflyTile, StoreMenu::TAB_BUTTERLY, ShownP::butterflySmall, "STORE_BUTTON_BUTTERLY",
     "PURCHASE_BUTTERFLIES", false},
};

// The family word of the mice: the mice tab's title.
std::string MiceFamilyWord() { return Locale::GetString("STORE_BUTTON_MICE"); }

TEST_F(PowerupNamesTest, EveryStoreWindowReadsItsOwnKey) {
    for (const ShownPowerupRow& r : kShownPowerupRows) {
        SCOPED_TRACE(r.purchaseKey);
        if (r.tabKey) {
            const MarkedKey key(r.tabKey);
            ASSERT_NE(ui->ShowStoreMenu(nullptr, r.tab, false, 0, false, true), nullptr);
            RunSeconds(1);
            EXPECT_TRUE(TextDrawn(key.Text(), true)) << AllTexts();
            CloseAll();
            ASSERT_NE(ui->ShowStoreMenu(nullptr, StoreMenu::TAB_SUBMENU, false, 0, false, false), nullptr);
            RunSeconds(1);
            EXPECT_TRUE(TextDrawn(key.Text(), true)) << AllTexts();
            CloseAll();
        }
        const MarkedKey key(r.purchaseKey);
        ASSERT_NE(ui->ShowPurchaseItemWindow(static_cast<int>(r.pack), nullptr, nullptr, false), nullptr);
        RunSeconds(1);
        EXPECT_TRUE(TextDrawn(key.Text(), true)) << AllTexts();
        CloseAll();
    }
}

TEST_F(PowerupNamesTest, EveryStoreWindowShowsTheBoardsNameAndPicture) {
    const std::string family = MiceFamilyWord();
    ASSERT_FALSE(family.empty());
    for (const ShownPowerupRow& r : kShownPowerupRows) {
        const Board board = OnTheBoard(r.type);
        const std::string name = r.family ? family : board.name;
        SCOPED_TRACE(board.name);

        if (r.tab >= 0) {
            // The tab's text is the name; the tab in single-tab mode shows it with the packs.
            EXPECT_EQ(Locale::GetString(r.tabKey), name);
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
        EXPECT_NE(Locale::GetString(r.purchaseKey).find(name), std::string::npos) << Locale::GetString(r.purchaseKey);
        ASSERT_NE(ui->ShowPurchaseItemWindow(static_cast<int>(r.pack), nullptr, nullptr, false), nullptr);
        RunSeconds(1);
        EXPECT_TRUE(TextDrawn(name, false)) << AllTexts();
        EXPECT_TRUE(Drawn(board.sprite));
        CloseAll();

        // The power-up store opened from the board's button shows its packs with the button's picture.
        ASSERT_NE(ui->ShowPowerUpStoreMenu(nullptr, static_cast<int>(r.type), true), nullptr);
        RunSeconds(1);
        EXPECT_TRUE(Drawn(board.sprite));
        CloseAll();
    }
}

TEST_F(PowerupNamesTest, TheOffersNameTheTimePacksAsTheBoard) {
    const std::string name = OnTheBoard(T::AddTime).name;
    StoreMenu* w = ui->ShowStoreMenu(nullptr, StoreMenu::TAB_BUNDLES, false, 0, false, false);
    ASSERT_NE(w, nullptr);
    int timePacks = 0;
    for (const auto& b : w->store_bundles)
        if (b->gameObject()->activeSelf() && PowerupShown::OfProduct(b->product) == T::AddTime) {
            ++timePacks;
            EXPECT_EQ(b->title->text.rfind(name, 0), 0u) << b->title->text;
        }
    EXPECT_EQ(timePacks, 4);
}

TEST_F(PowerupNamesTest, ThePowerupStoreDescribesEachMouseByItsBoardName) {
    for (T type : {T::Mibbet, T::Wrenlowe, T::Pimsy, T::Teddy}) {
        const Board board = OnTheBoard(type);
        SCOPED_TRACE(board.name);
        ASSERT_NE(ui->ShowPowerUpStoreMenu(nullptr, static_cast<int>(type), true), nullptr);
        RunSeconds(1);
        EXPECT_TRUE(TextDrawn(board.name + " ", false)) << AllTexts();
        CloseAll();
    }
}

TEST_F(PowerupNamesTest, TheGiftPanelsNameThePowerupsAsTheStoreDoes) {
    const std::string family = MiceFamilyWord();
    struct Gift {
        bool (*open)(ActionList::Fn);
        const char* key;                                // the line naming the gift
        std::vector<std::pair<T, std::string>> shown;   // power-up, its name in the line
    };
    const Gift gifts[] = {
        {FreeGiftDialog::ShowFreePowerupMessage,
         "FREE_GIFT_POWERUPS",
         {{T::Mibbet, family},
          {T::WishMagicTile, OnTheBoard(T::WishMagicTile).name},
          {T::ButterflyTile, OnTheBoard(T::ButterflyTile).name}}},
        {FreeGiftDialog::ShowFreeThirdPanel,
         "FREE_GIFT_THIRD",
         {{T::AddMoves, OnTheBoard(T::AddMoves).name}, {T::Mibbet, family}}},
    };
    for (const Gift& g : gifts) {
        SCOPED_TRACE(g.key);
        const std::string line = Locale::GetString(g.key);
        ASSERT_TRUE(g.open(nullptr));
        RunSeconds(1);
        EXPECT_TRUE(TextDrawn(line, true)) << AllTexts();
        for (const auto& [type, name] : g.shown) {
            SCOPED_TRACE(name);
            EXPECT_NE(line.find(name), std::string::npos) << line;
            EXPECT_TRUE(Drawn(OnTheBoard(type).sprite));
        }
        // The store's old pictures are gone from the panel.
        EXPECT_FALSE(Drawn("store_icon_mouse"));
        EXPECT_FALSE(Drawn("store_icon_wand"));
        CloseAll();

        // The panel reads the line from its key.
        const MarkedKey key(g.key);
        ASSERT_TRUE(g.open(nullptr));
        RunSeconds(1);
        EXPECT_TRUE(TextDrawn(key.Text(), true)) << AllTexts();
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

// The offer windows and the reward notices as drawn: their texts on their panels, the dim over
// the whole view, the lines they show.
#include <gtest/gtest.h>
#include "StoreFixture.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/ParticleSystem.h"
#include "store/PromoSale.h"
#include "store/PurchaseWindows.h"
#include "store/RewardManager.h"
#include "ui/DrawnItems.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/AnniversaryMenu.h"
#include "ui/dialogs/ProgressRestoreGiftPopUp.h"
#include "ui/dialogs/TheBallCongrats.h"
#include "ui/dialogs/UnlockPowerup.h"

namespace {

// Shows windows at a chosen view size and compares the boxes of their drawn texts and sprites, so
// layout is judged by what reaches the screen.
class OfferWindowsTest : public StoreFixture {
protected:
    // The resize comes first and gets a frame to take effect, so that the scene and its windows
    // are laid out for the new size. The catalogue is loaded before any offer is shown, since
    // offers depend on its prices.
    void Open(int w, int h) {
        ScriptedPointer::Resize(w, h);
        RunFrames(1);
        DialogScene();
        Store()->LoadProducts();
    }
    static PromoEntry Offer(InAppPurchase::Product product) {
        PromoEntry e;
        e.active = true;
        e.sale_title = "Play as Tessy";
        e.product = product;
        return e;
    }
    // Expects exactly one sprite of that name. Otherwise the test is marked as failed, but an
    // empty box is returned when there is none, so the caller can go on without indexing an empty
    // list.
    static drawn::Box Picture(GameObject* root, const std::string& name) {
        auto boxes = drawn::Sprites(root, name);
        EXPECT_EQ(boxes.size(), 1u) << name << " " << drawn::Describe(boxes);
        return boxes.empty() ? drawn::Box{} : boxes[0];
    }
};

TEST_F(OfferWindowsTest, LevelRewardTextsStayOnTheirBoxes) {
    Open(720, 1280);
    RewardManager* rm = RewardManager::Instance();
    ASSERT_FALSE(rm->Rewards.empty());
    // Taken by reference because ActiveReward keeps a pointer to the element; a loop copy would be
    // gone after its round.
    for (RewardManager::Reward& reward : rm->Rewards) {
        SCOPED_TRACE(reward.TopString + " / " + reward.BotString);
        // Has to be set before the window is shown: ShowWindow gets no reward here, so the manager
        // is where the window finds it.
        rm->ActiveReward = &reward;
        auto* w = ui->ShowWindow<UnlockPowerup>();
        ASSERT_TRUE(w);
        RunSeconds(1.5);
        GameObject* root = w->gameObject();
        const drawn::Box ribbon = Picture(root, "TitleRibbon"), inset = Picture(root, "Inset");
        const auto texts = drawn::Texts(root, w->continueButton->gameObject());
        ASSERT_FALSE(texts.empty());
        for (const drawn::Box& t : texts) {
            if (t.object == "Title") {
                EXPECT_EQ(t.text, Locale::GetString("CHALLENGE_REWARD"));
                // If the text table lacked the key and the lookup gave the key back, the
                // comparison above would still pass; this one would not.
                EXPECT_NE(t.text, "CHALLENGE_REWARD");
                EXPECT_TRUE(t.Inside(ribbon)) << drawn::Describe({t, ribbon});
            } else {
                EXPECT_TRUE(t.Inside(inset)) << drawn::Describe({t, inset});
            }
        }
        // Starting j after i compares each pair once and no text with itself.
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i].Overlaps(texts[j])) << drawn::Describe({texts[i], texts[j]});
        w->Close();
        RunFrames(2);
    }
}

TEST_F(OfferWindowsTest, OffersAndNoticesDimTheWholeLandscapeView) {
    Open(1280, 720);
    for (int k = 0; k < 6; ++k) {
        UIWindowBase* w = nullptr;
        switch (k) {
            case 0: w = ui->ShowPromo(Offer(P::TSY), nullptr, nullptr); break;
            case 1: w = ui->ShowPromo(Offer(P::ballPackage), nullptr, nullptr); break;
            case 2: w = ui->ShowPromo(Offer(P::endlessPackage), nullptr, nullptr); break;
            case 3: w = ui->ShowWindow<TheBallCongrats>(); break;
            case 4: w = ui->ShowWindow<ProgressRestoreGiftPopUp>(); break;
            case 5: w = ui->ShowWindow<DynamicSale>(nullptr); break;
        }
        ASSERT_TRUE(w) << k;
        SCOPED_TRACE(w->ClassName());
        // Measured earlier, the dim and the panel would still be smaller than their final size.
        RunSeconds(1.5);   // grown in
        const drawn::Box dim = Picture(w->gameObject(), "DimMask");
        // Only the right and top edges are set; the other two keep the box's defaults. The view is
        // tested for lying inside the dim, not the reverse, because the dim may reach past the
        // screen.
        drawn::Box view;
        view.right = 1280;
        view.top = 720;
        EXPECT_TRUE(view.Inside(dim)) << drawn::Describe({dim});
        // The window itself is the smaller landscape fit.
        const drawn::Box panel = Picture(w->gameObject(), "Panel");
        // The panel's height must stay below 648, nine tenths of the view's 720.
        EXPECT_LT(panel.top - panel.bottom, 720 * 0.9f);
        dynamic_cast<UIWindow*>(w)->Close();
        RunFrames(2);
    }
}

TEST_F(OfferWindowsTest, OfferLinesAndTheCompanionsDustMarkAreDrawn) {
    Open(720, 1280);
    struct Case {
        P product;
        const char* line;
    };
    for (Case c : {Case{P::TSY, "POWER_UP_CLONE"}, Case{P::ballPackage, "PLAY_BLUE_DRESS"}}) {
        // The cast gives access to the promotion and the buy button, which the checks below need.
        auto* w = dynamic_cast<PromoSaleWindow*>(ui->ShowPromo(Offer(c.product), nullptr, nullptr));
        ASSERT_TRUE(w);
        RunSeconds(1.5);
        GameObject* root = w->gameObject();
        const drawn::Box panel = Picture(root, "Panel");
        const auto texts = drawn::Texts(root);
        EXPECT_TRUE(drawn::Has(texts, Locale::GetString(c.line))) << c.line << " " << drawn::Describe(texts);
        // The title is left out because it belongs to its ribbon, not to the panel.
        for (const drawn::Box& t : texts)
            if (t.object != "Title") {
                EXPECT_TRUE(t.Inside(panel)) << drawn::Describe({t, panel});
            }
        // Asked of the window's own promotion, since a price in money carries no dust bag to look
        // for.
        if (c.product == P::TSY && !w->promo.IsDolarsPriced()) {
            // The dust price wears the dust bag, clear of the price itself.
            const auto price = drawn::Texts(w->buyButton->gameObject());
            ASSERT_EQ(price.size(), 1u);
            const drawn::Box bag = Picture(root, "DustBag");
            EXPECT_FALSE(bag.Overlaps(price[0])) << drawn::Describe({bag, price[0]});
            // The gap runs from the price's right edge to the bag's left edge. A price ending at
            // 300 with a bag starting at 320 leaves 20, well within the limit of 80.
            EXPECT_LT(bag.left - price[0].right, 80);
        }
        w->Close();
        RunFrames(2);
    }
}

TEST_F(OfferWindowsTest, SecondSagaNoticeRestartsItsSparksAndReleasesTheBackdropOnGo) {
    Open(720, 1280);
    auto* w = ui->ShowWindow<TheBallCongrats>();
    ASSERT_TRUE(w);
    GameObject* sparks = w->gameObject()->FindChild("Sparks");
    ASSERT_TRUE(sparks);
    auto* ps = sparks->GetComponent<ParticleSystem>();
    RunFrames(1);
    EXPECT_FALSE(ps->isPlaying());   // stopped on the first frame
    RunSeconds(0.6);
    EXPECT_TRUE(ps->isPlaying());    // and running again
    // No frame runs after this call, so both the overlay flag and the closing state must be set by
    // the call itself.
    w->OnDefaultButtonPressed();
    EXPECT_TRUE(w->force_close_overlay);
    EXPECT_TRUE(w->IsClosing());
}

}  // namespace

namespace {
// Titles longer than their ribbon ("The endless map", "Anniversary Party") keep to it in every
// window shape, and so do the labels of the windows' buttons.
TEST_F(OfferWindowsTest, LongTitlesAndLabelsKeepToTheirRibbonsAndButtons) {
    // A portrait, a wide and a 4:3 view, because the windows are fitted differently to each shape
    // and a title that fits one may overrun another.
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1024, 768}})
        for (int k = 0; k < 4; ++k) {
            // Called for each window and not once per size, so that every window starts in a newly
            // opened dialog scene.
            Open(w, h);
            UIWindowBase* win = nullptr;
            switch (k) {
                case 0: win = ui->ShowPromo(Offer(P::endlessPackage), nullptr, nullptr); break;
                case 1: win = ui->ShowWindow<AnniversaryMenu>(); break;
                case 2: win = ui->ShowWindow<AnniversaryPopUp>(); break;
                case 3: win = ui->ShowWindow<AnniversaryFailQuestion>(); break;
            }
            ASSERT_TRUE(win) << k;
            SCOPED_TRACE(win->ClassName() + " at " + std::to_string(w) + "x" + std::to_string(h));
            RunSeconds(1.5);
            GameObject* root = win->gameObject();
            const auto ribbons = drawn::Sprites(root, "TitleRibbon");
            ASSERT_FALSE(ribbons.empty());
            // More than one ribbon sprite is allowed here, unlike in Picture; the last one in the
            // list is the one the title is held against.
            const drawn::Box ribbon = ribbons.back();
            // Without this flag a window that draws no title at all would pass, because the loop
            // would find nothing to compare.
            bool titled = false;
            for (const drawn::Box& t : drawn::Texts(root))
                if (t.object == "Title") {
                    titled = true;
                    EXPECT_TRUE(t.Inside(ribbon)) << drawn::Describe({t, ribbon});
                }
            EXPECT_TRUE(titled);
            for (UITextButton* b : root->GetComponentsInChildren<UITextButton>(false)) {
                // A button's face is the sprite drawn under the button object's own name. Buttons
                // without such a sprite have no edges to compare with and are skipped.
                const auto face = drawn::Sprites(root, b->gameObject()->name);
                if (face.empty()) continue;
                // Left and right edges decide here, as a label that is too long runs out sideways.
                for (const drawn::Box& t : drawn::Texts(b->gameObject()))
                    EXPECT_TRUE(t.left >= face[0].left && t.right <= face[0].right) << drawn::Describe({t, face[0]});
            }
            dynamic_cast<UIWindow*>(win)->Close();
            // Gives the window time to finish closing before the next round changes the view size
            // and opens another scene.
            RunSeconds(1);
        }
}
}  // namespace

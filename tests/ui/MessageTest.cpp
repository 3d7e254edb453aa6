/*
 * Opens message banners, a scrolling text and titled windows, then checks their timing, depth,
 * size and layout. A test opens something through the fixture's ui object or builds it by hand,
 * lets game time pass with RunSeconds or RunFrames, and reads the outcome. Sizes and positions
 * come either from the scene objects themselves, which can be read at once, or from the last
 * frame's draw list, which needs a frame drawn first. Tests about real glyph widths hold a
 * DrawnFontMeasure for their whole length, because the text measurer it replaces is shared by all
 * texts.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include <cmath>
#include "app/config/HollidaysManager.h"
#include "engine/Debug.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Canvas.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"
#include "ui/dialogs/ClocksToMOves.h"
#include "ui/messages/BannerFit.h"
#include "ui/messages/UIGlimriseMessage.h"
#include "ui/messages/UIScrollableText.h"
#include "ui/messages/UITimedMessage.h"
#include "ui/messages/UIWinMessage.h"
#include "UiFixture.h"
#include <string>
#include "app/text/Locale.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "ui/DrawnFont.h"
#include "ui/DrawnItems.h"
#include "ui/templates/WindowLook.h"

namespace {

class MessageTest : public UiFixture {};

TEST_F(MessageTest, ATimedMessageClosesAfterItsDurationAndRunsItsActionOnce) {
    ActionLog log;
    UITimedMessage* m = ui->ShowTimedMessage("Bought!", log.Record("closed"), "Default", 0, 1.0f);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(Debug::Contains("show timed message:Bought!"));
    EXPECT_TRUE(ui->HasActiveWindow());
    // Closing starts at duration + fade-in (1.25 s); the fade-out then takes 0.3 s.
    RunSeconds(1.2);
    // 1.2 s is just short of the 1.25 s at which closing starts, and the next step, to 1.35 s, is
    // just past it. A change of the fade-in time moves both checks.
    EXPECT_FALSE(m->IsClosing());
    RunSeconds(0.15);
    EXPECT_TRUE(m->IsClosing());
    // The action belongs to the end of the fade-out, not to its start, so the log is still empty
    // while the banner closes.
    EXPECT_TRUE(log.entries.empty());
    RunSeconds(0.4);
    EXPECT_FALSE(ui->HasActiveWindow());
    // The extra wait would show a second run of the action after the banner has gone.
    RunSeconds(2);
    EXPECT_EQ(log.Count("closed"), 1);
}

// The two openers differ in where the duration stands: last, where -1 means "leave the template's
// 2 s", or second, where 0 is taken literally. The type of the second argument picks the overload,
// so the 0.0f must stay a float.
TEST_F(MessageTest, TheDurationOfTheTwoOpeners) {
    UITimedMessage* keep = ui->ShowTimedMessage("a", nullptr, "Default", 0, -1);
    EXPECT_FLOAT_EQ(keep->duration, 2) << "0 or less keeps the template's";
    UITimedMessage* zero = ui->ShowTimedMessage("b", 0.0f, nullptr, "Default");
    EXPECT_FLOAT_EQ(zero->duration, 0) << "the other form always sets it";
}

TEST_F(MessageTest, TheBackKeyStartsTheClosingAndTheBannersOwnTimerAddsNothing) {
    ActionLog log;
    UITimedMessage* m = ui->ShowTimedMessage("Hint", log.Record("closed"), "Default", 0, 0.6f);
    // Its own closing falls due at 0.85 s, while the fade-out started by the key runs.
    RunSeconds(0.7);
    // The key comes at 0.7 s and its fade-out lasts until about 1.0 s, so the timer's 0.85 s falls
    // inside it. An earlier key press would let the banner vanish before its timer was due, and
    // the overlap would go untested.
    BackKey();
    EXPECT_TRUE(m->IsClosing());
    RunSeconds(2);
    EXPECT_EQ(log.Count("closed"), 1);
}

// A depth argument of 0 leaves the choice to the opener, which gives -20 for the first banner and
// -30 for the one on the DimingMask layer while the first is still open. Any other depth, as the
// -7 here, becomes the z as it stands. The layer has to reach the text's own object as well as the
// banner's root.
TEST_F(MessageTest, TheLayerAndDepthOfABanner) {
    UITimedMessage* alone = ui->ShowTimedMessage("x", nullptr, "Numbers", 0, -1);
    EXPECT_EQ(alone->gameObject()->layer, LayerMask::NameToLayer("Numbers"));
    EXPECT_EQ(alone->messageText->gameObject()->layer, LayerMask::NameToLayer("Numbers"));
    EXPECT_FLOAT_EQ(alone->transform()->position().z, -20);
    UITimedMessage* over = ui->ShowTimedMessage("y", nullptr, "DimingMask", 0, -1);
    EXPECT_FLOAT_EQ(over->transform()->position().z, -30);
    UIWinMessage* forced = ui->ShowWinMessage("z", nullptr, "Default", -7);
    EXPECT_FLOAT_EQ(forced->transform()->position().z, -7);
}

// The least scale of the timed banner is the fit's lower limit times its factor, 0.6 * 1.6 = 0.96;
// the round and win banners end at 0.9.
TEST_F(MessageTest, AShortTextKeepsTheBackgroundAtItsLeastSize) {
    struct Case {
        UIWindowBase* banner;
        float expected;
    };
    auto* timed = ui->ShowTimedMessage("Hi", nullptr, "Default", 0, -1);
    auto* round = ui->ShowRoundMessage("Hi", nullptr, "Default", 0);
    auto* win = ui->ShowWinMessage("Hi", nullptr, "Default", 0);
    for (Case c : {Case{timed, 0.96f}, Case{round, 0.9f}, Case{win, 0.9f}}) {
        SCOPED_TRACE(c.banner->ClassName());
        GameObject* back = c.banner->gameObject()->FindChild("Back");
        ASSERT_TRUE(back);
        EXPECT_FLOAT_EQ(back->transform()->localScale.x, c.expected);
        EXPECT_FLOAT_EQ(back->transform()->localScale.y, c.expected);
    }
    // A long text grows it past that.
    auto* longer = ui->ShowTimedMessage("A much longer text that takes more room than the plate", nullptr, "Default", 0, -1);
    EXPECT_GT(longer->gameObject()->FindChild("Back")->transform()->localScale.x, 0.96f);
}

// The plate grows from the text measured against the plate as it is worn: a plate worn at half
// its size grows twice as much for the same text.
TEST_F(MessageTest, ALongTextGrowsThePlateByItsMeasureAgainstThePlateAsWorn) {
    const std::string text = "A much longer text that takes more room than the plate";
    std::vector<float> grown;
    for (float worn : {1.0f, 0.5f}) {
        SCOPED_TRACE(worn);
        GameObject* banner = GameObject::Create("Banner");
        SpriteRenderer* back = WindowLook::AddSprite(banner, "Back", "ui_banner_back", {0, 0, 0});
        back->transform()->localScale = {worn, worn, 1};
        TextMesh* message = WindowLook::AddText(banner, "Message", text, {0, 0, -0.5f}, 0.5f, Color::white(), WindowLook::kTitleFont);
        // Both sizes are taken before the fit, which changes the plate's scale and with it the
        // plate's bounds.
        const Vector3 t = message->bounds().size(), p = back->bounds().size();
        // Half the text's size relative to the plate, on whichever axis needs more, but at least
        // 0.6. A text 3 wide on a plate 2 wide gives 3 / 4 = 0.75 and a scale of 1.2; the same
        // plate worn at half size is 1 wide, which gives 1.5 and a scale of 2.4.
        const float m = std::max({0.6f, t.x / (2 * p.x), t.y / (2 * p.y)});
        // At the lower limit both plates would end at 0.96 and the doubling checked after the loop
        // could not hold, so the text must be long enough to pass it.
        ASSERT_GT(m, 0.6f);
        FitBannerToText(banner, message, nullptr, text, kTimedBannerFactors);
        EXPECT_NEAR(back->transform()->localScale.x, m * 1.6f, 1e-4f);
        EXPECT_NEAR(back->transform()->localScale.y, m * 1.6f, 1e-4f);
        grown.push_back(back->transform()->localScale.x);
        Destroy(banner);
    }
    EXPECT_NEAR(grown[1], 2 * grown[0], 1e-3f);
}

// With a holiday on, the grown banner wears the theme's decoration at its measure, its garland
// and ornaments on the plate's rim and never over the text, however the text is shaped.
TEST_F(MessageTest, AHolidaysDecorationKeepsOffTheBannersTextAtEveryShape) {
    HollidaysManager::Instance()->LoadHollidaysText(
        "<hollydays><holliday name=\"Winter\" start_time=\"2026-03-01 00:00:00\" end_time=\"2026-03-20 00:00:00\" "
        "force_board=\"Snowfall\" disable_board_evolution=\"true\" force_environment=\"31\" window_decorator=\"SnowDecoration\" "
        "disable_window_evolution=\"true\" button_decorator=\"SnowCap\" /></hollydays>");
    // The decoration looked up below exists only through an active holiday, so the test stops here
    // if the one just loaded is not in force.
    ASSERT_TRUE(HollidaysManager::Instance()->GetFirstActiveHollyday());
    // The shapes pull the plate different ways: tiny, a wrapped block, one wide line, and a narrow
    // column of five lines.
    const char* texts[] = {"Hi", "Level 1\nBreak every sooty slot by\nclearing the tiles on top of\nit.",
                           "A much longer text that takes more room than the plate", "One\nTwo\nThree\nFour\nFive"};
    for (const char* text : texts) {
        // The list is built before the loop body runs, so all three banners are open together. The
        // casts give its elements the one type that a braced list needs.
        for (UIWindowBase* banner : {static_cast<UIWindowBase*>(ui->ShowTimedMessage(text, nullptr, "Default", 0, -1)),
                                     static_cast<UIWindowBase*>(ui->ShowRoundMessage(text, nullptr, "Default", 0)),
                                     static_cast<UIWindowBase*>(ui->ShowWinMessage(text, nullptr, "Default", 0))}) {
            SCOPED_TRACE(banner->ClassName() + ": " + text);
            GameObject* root = banner->gameObject();
            GameObject* decoration = root->FindChild("SnowDecoration");
            ASSERT_TRUE(decoration && decoration->activeSelf());
            // The decoration must take the plate's own scale, or its pieces would drift off the
            // rim as the plate grows.
            EXPECT_FLOAT_EQ(decoration->transform()->localScale.x, root->FindChild("Back")->transform()->localScale.x);
            const Bounds words = root->FindChild("Message")->GetComponent<TextMesh>()->bounds();
            const Bounds plate = root->FindChild("Back")->GetComponent<SpriteRenderer>()->bounds();
            for (const char* piece : {"Garland", "OrnamentLeft", "OrnamentRight"}) {
                SCOPED_TRACE(piece);
                const Bounds b = decoration->FindChild(piece)->GetComponent<SpriteRenderer>()->bounds();
                // Two boxes are apart as soon as one axis separates them, and touching edges count
                // as apart. Words reaching up to y 0.5 and a garland starting at y 0.5 are clear,
                // however much they share in x.
                const bool clear = b.min().x >= words.max().x || b.max().x <= words.min().x || b.min().y >= words.max().y ||
                                   b.max().y <= words.min().y;
                EXPECT_TRUE(clear) << "over the text";
                // On the plate's rim: its middle within the plate's width and no further than
                // its own size off the plate's top or bottom.
                EXPECT_LT(std::abs(b.center.x - plate.center.x), plate.extents.x);
                // Extents are half sizes, so extents.y * 2 is the piece's full height: a plate of
                // half height 1 and a piece of half height 0.2 allow the middle up to 1.4 from the
                // plate's.
                EXPECT_LT(std::abs(b.center.y - plate.center.y), plate.extents.y + b.extents.y * 2);
            }
        }
    }
}

TEST_F(MessageTest, TheWinBannerPlaysItsParticlesOnlyBetweenItsFadeInAndItsClosing) {
    UIWinMessage* m = ui->ShowWinMessage("Level complete!", nullptr, "Default", 0);
    RunFrames(2);
    ASSERT_FALSE(m->win_particles.empty());
    EXPECT_FALSE(m->win_particles[0]->gameObject()->activeSelf());
    RunSeconds(0.4);
    EXPECT_TRUE(m->win_particles[0]->isPlaying());
    // Together with the 0.4 s before, this must land inside the fade-out: late enough for the
    // closing to have stopped the particles, early enough for them still to exist and be read.
    RunSeconds(m->duration);
    ASSERT_TRUE(m->win_particles[0]);
    EXPECT_FALSE(m->win_particles[0]->isPlaying());
}

TEST_F(MessageTest, AScrollableTextScrollsWithinItsEndsAndABarClickJumps) {
    auto* w = ui->ShowWindow<UIScrollableText>();
    std::string text;
    for (int i = 0; i < 40; ++i) text += "Line " + std::to_string(i) + "\n";
    w->SetText(text);
    RunFrames(10);
    const float top = w->transform()->position().y + w->height / 2;
    const float bottom = w->transform()->position().y - w->height / 2;
    const float H = w->GetTextHeight();
    // A text shorter than the area would have nothing to scroll, and the two ends checked below
    // would not be distinct.
    ASSERT_GT(H, w->height);
    EXPECT_NEAR(w->textContainer->transform()->position().y, top, 1e-4f);

    // A fling far down the text stops with its end at the area's bottom.
    w->deltaY = 1000;
    RunFrames(2);
    // The container hangs from its top edge, so its highest position is the one that puts the
    // text's end on the area's bottom. With a height of 4 round y 0 and a text of 10, it rests at
    // 2 and stops at -2 + 10 = 8.
    EXPECT_NEAR(w->textContainer->transform()->position().y, bottom + H, 1e-3f);

    // A click at the bar's top shows the start again.
    Vector3 barTop = w->scrollBar->transform()->position() + Vector3{0, w->bar_height / 2 - 0.01f, 0};
    Vector3 screen = camera->WorldToScreenPoint(barTop);
    // Clears what is left of the fling, so that only the click moves the text.
    w->deltaY = 0;
    ScriptedPointer::Tap({screen.x, screen.y});
    RunFrames(4);
    // The tap is 0.01 below the bar's top to be sure of hitting it, hence a wider tolerance than
    // for the resting position above.
    EXPECT_NEAR(w->textContainer->transform()->position().y, top, 0.05f);
}

}  // namespace

namespace {
// The store's thank-you lines as drawn in every window shape: each keeps to its banner's plate.
TEST_F(MessageTest, TheStoresThankYouLinesKeepToTheirBanner) {
    Locale::LoadLocale("en_US");
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1024, 768}})
        for (const std::string& text : {Locale::GetWrappedString("BUY_CONFIRM", 32), Locale::GetWrappedString("STORE_PURCHASED_TEXT", 24),
                                        Locale::GetWrappedString("RESTORE_SUCCESS_TEXT", 24)}) {
            SCOPED_TRACE(text + " at " + std::to_string(w) + "x" + std::to_string(h));
            // The resize and its frames come before the opening, so the banner is laid out for the
            // new window shape from the start.
            ScriptedPointer::Resize(w, h);
            RunFrames(2);
            UIWindowBase* m = ui->ShowTimedMessage(text, nullptr, "DimingMask", 0, -1);
            ASSERT_TRUE(m);
            // One second is past the fade-in and within the template's 2 s, so the banner is fully
            // shown when the draw list is read.
            RunSeconds(1);
            const auto plate = drawn::Sprites(m->gameObject(), "Back");
            ASSERT_FALSE(plate.empty());
            const auto texts = drawn::Texts(m->gameObject());
            ASSERT_FALSE(texts.empty());
            // The comparison is with the whole string, line breaks included, so a line wrapped
            // anew on its way to the screen would fail here.
            EXPECT_TRUE(drawn::Has(texts, text)) << "the line is not the text table's";
            for (const drawn::Box& t : texts) EXPECT_TRUE(t.Inside(plate[0])) << drawn::Describe({t, plate[0]});
            ui->CloseAllWindows();
            RunSeconds(1);
        }
}
}  // namespace

namespace {
// A window's title, long or short, stands on the ribbon's face and not on the folds at its
// ends, measured in the face the window draws it with.
TEST_F(MessageTest, ATitleKeepsToItsRibbonsFaceInTheDrawnFont) {
    Locale::LoadLocale("en_US");
    drawn::DrawnFontMeasure measure;
    // Without a face the measurer returns a width of 0, and a title of any length would seem to
    // fit.
    ASSERT_TRUE(measure.ok());
    for (const char* key : {"CLOCKS_TO_MOVES_TITLE", "ABOUT_TITLE", "STARS_REWARD_TITLE", "FREE_GIFT_TITLE", "FREE_TITLE"}) {
        SCOPED_TRACE(key);
        GameObject* window = GameObject::Create("TitledWindow");
        WindowLook::AddPanel(window, WindowLook::PanelSize::Medium);
        WindowLook::AddTitle(window, WindowLook::PanelSize::Medium, Locale::GetString(key));
        RunFrames(1);
        const auto ribbon = drawn::Sprites(window, "TitleRibbon");
        const auto title = drawn::Texts(window);
        ASSERT_EQ(ribbon.size(), 1u);
        ASSERT_EQ(title.size(), 1u);
        drawn::Box face = ribbon[0];
        // The width is taken once, before either edge moves, so both folds are cut from the full
        // ribbon: 400 pixels lose 34 at each end and leave a face of 332.
        const float w = face.right - face.left;
        face.left += w * 0.085f;   // the folds take 8.5 % at either end
        face.right -= w * 0.085f;
        EXPECT_TRUE(title[0].Inside(face)) << drawn::Describe({title[0], face});
        Destroy(window);
        RunFrames(1);
    }
}

// A text laid out in world units (on a window's canvas, which the camera scales up to the
// screen: its em under a pixel) takes the room its glyphs take on the screen, not that of a
// one-pixel font.
TEST_F(MessageTest, ATextInWorldUnitsMeasuresAsItsGlyphsDrawInTheDrawnFont) {
    drawn::DrawnFontMeasure measure;
    ASSERT_TRUE(measure.ok());
    GameObject* canvas = GameObject::Create("WorldCanvas");
    canvas->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    GameObject* line = GameObject::Create("Line");
    line->transform()->SetParent(canvas->transform(), false);
    line->AddComponent<UIRect>()->size = {10.0f, 2.4f};
    auto* text = line->AddComponent<UIText>();
    text->font = "DejaVuSans-Bold";
    // The measurer rounds the em to whole pixels and never goes below 1, so asking it for 0.6
    // directly would measure a one-pixel font, about 1.67 times too large.
    text->fontSize = 0.6f;
    text->text = "New levels are on their way!";
    RunFrames(1);
    const DrawItem* drawn = nullptr;
    for (const DrawItem& d : Graphics::LastDrawList())
        if (d.kind == DrawKind::UIText && d.objectName == "Line") drawn = &d;
    ASSERT_NE(drawn, nullptr);
    // Shows that the item carries the em as scaled to the screen and not the 0.6 of the layout,
    // which makes it a fair yardstick for the size below.
    ASSERT_GT(drawn->fontPixels, 8.0f);
    const Vector2 onScreen = TextLayout::Measure(drawn->font, drawn->fontPixels, drawn->text);
    // The tolerances are shares of the size, as rounding the em shifts a measure in proportion:
    // 20.4 pixels measured at 20 is 2 % off.
    EXPECT_NEAR(drawn->size.x, onScreen.x, onScreen.x * 0.04f);
    EXPECT_NEAR(drawn->size.y, onScreen.y, onScreen.y * 0.1f);
    Destroy(canvas);
    RunFrames(1);
}
}  // namespace

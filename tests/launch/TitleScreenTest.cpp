// The title screen as drawn: the title logos keep to their place in every window shape, and
// the gold buttons' shine sweeps across their faces.
#include <algorithm>
#include <utility>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "effects/Anchor.h"
#include "engine/Screen.h"
#include "engine/render/Graphics.h"
#include "launch/LaunchFixture.h"
#include "ui/DrawnFont.h"
#include "ui/DrawnItems.h"
#include "ui/buttons/UITextButton.h"

namespace {
// What the last frame drew below an object (pictures and texts that show).
std::vector<drawn::Box> TitleDrawn(const GameObject* root) {
    std::vector<drawn::Box> out;
    for (const DrawItem& d : Graphics::LastDrawList())
        if ((d.kind == DrawKind::Sprite || d.kind == DrawKind::Text) && d.color.a > 0.05f && drawn::Under(d, root))
            out.push_back(drawn::BoxOf(d));
    return out;
}
}  // namespace

class TitleScreenTest : public LaunchFixture {
protected:
    void OpenTitle(int w, int h) {
        ScriptedPointer::Resize(w, h);
        Launch();
        RunFrames(2);   // the scene loads at the end of the frame
        RunToTitleMenu();
        RunSeconds(1.0);
    }
};

// The logos stand above the middle in landscape and higher the narrower a portrait window
// is, always whole in the view and clear of the maker's logo and the menu's buttons.
TEST_F(TitleScreenTest, TheLogosKeepToTheirPlaceInEveryWindowShape) {
    struct Shape {
        int w, h;
        float offsetY;   // the anchor's offset: 2.9 in landscape, 3.2 times that on a tall phone
    };
    for (Shape s : {Shape{1280, 720, 2.9f}, Shape{1024, 768, 2.9f}, Shape{720, 1280, 2.9f * 3.2f}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        OpenTitle(s.w, s.h);
        GameObject* logos = GameObject::Find("Logos");
        ASSERT_NE(logos, nullptr);
        auto* anchor = logos->GetComponent<Anchor>();
        ASSERT_NE(anchor, nullptr);
        EXPECT_NEAR(anchor->offset.y, s.offsetY, 1e-3f);
        std::vector<drawn::Box> title = TitleDrawn(logos);
        ASSERT_GE(title.size(), 2u) << "the logos are not drawn";
        drawn::Box all = drawn::Union(title);
        EXPECT_GE(all.left, 0);
        EXPECT_LE(all.right, s.w);
        EXPECT_LE(all.top, s.h);
        EXPECT_GT(all.bottom, s.h / 2.0f) << "the title sits in the upper half";
        ASSERT_NE(menu(), nullptr);
        ASSERT_TRUE(menu()->buttonPlay && menu()->buttonOptions);
        for (GameObject* other : {GameObject::Find("VessarLogo"), menu()->buttonPlay->gameObject(),
                                  menu()->buttonOptions->gameObject()}) {
            ASSERT_NE(other, nullptr);
            for (const drawn::Box& b : TitleDrawn(other)) EXPECT_FALSE(all.Overlaps(b)) << "over " << b.object;
        }
    }
}

// The game's name keeps to its plate, between the stars near either end of it, measured in
// the font the window draws it with (the headless run's fixed metrics are narrower than the
// bold capitals).
TEST_F(TitleScreenTest, TheNameKeepsBetweenThePlatesStarsInTheDrawnFont) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        OpenTitle(w, h);
        drawn::DrawnFontMeasure measure;   // after the launch, whose backend sets its own
        ASSERT_TRUE(measure.ok());
        RunFrames(2);
        GameObject* logos = GameObject::Find("Logos");
        GameObject* plate = GameObject::Find("LogoImage");
        ASSERT_TRUE(logos && plate);
        std::vector<drawn::Box> art = drawn::Sprites(logos, "LogoImage"), name = drawn::Texts(plate);
        ASSERT_EQ(art.size(), 1u);
        ASSERT_EQ(name.size(), 1u);
        drawn::Box between = art[0];
        const float width = between.right - between.left;
        between.left += width * 0.185f;   // the stars end 18.5 % in from either end
        between.right -= width * 0.185f;
        EXPECT_TRUE(name[0].Inside(between)) << "the name runs over the plate's stars: " << drawn::Describe({name[0], between});
    }
}

// The Play button's glint: drawn over the button's face, inside it, and on its way across.
TEST_F(TitleScreenTest, TheGoldButtonsShineSweepsAcrossItsFace) {
    OpenTitle(720, 1280);
    ASSERT_TRUE(menu() && menu()->buttonPlay);
    GameObject* play = menu()->buttonPlay->gameObject();
    const DrawItem* face = nullptr;
    std::vector<float> xs;
    for (int f = 0; f < 150; ++f) {
        RunFrames(1);
        face = nullptr;
        for (const DrawItem& d : Graphics::LastDrawList()) {
            if (d.kind != DrawKind::Sprite || !drawn::Under(d, play)) continue;
            if (d.objectName == "ButtonPlay") face = &d;
            if (d.objectName == "Sweep" && d.color.a > 0.05f) {
                ASSERT_NE(face, nullptr) << "the glint is drawn under the face";
                EXPECT_GE(d.clip.x, face->center.x - face->size.x / 2 - 1);
                EXPECT_LE(d.clip.x + d.clip.width, face->center.x + face->size.x / 2 + 1);
                xs.push_back(d.center.x);
            }
        }
    }
    ASSERT_GE(xs.size(), 10u) << "no glint in five seconds";
    // From right to left; a new pass starts again at the right after a rest.
    float travel = 0, run = 0;
    int restarts = 0;
    for (size_t i = 1; i < xs.size(); ++i) {
        if (xs[i] <= xs[i - 1]) {
            run += xs[i - 1] - xs[i];
        } else {
            ++restarts;
            run = 0;
        }
        travel = std::max(travel, run);
    }
    EXPECT_GT(travel, 150) << "the glint does not travel across";
    EXPECT_LE(restarts, 1) << "it sweeps one way per pass";
}

// The title logo's glint: while the wand passes, the shine layer draws a band inside the
// logo's box that moves across it from frame to frame.
TEST_F(TitleScreenTest, TheTitleLogosShineSweepsAcrossTheLogo) {
    ScriptedPointer::Resize(1280, 720);
    Launch();
    RunFrames(2);
    RunToLogoStart();
    ASSERT_TRUE(RunUntil([] { return intro()->shineLogoImage->activeSelf(); }, 200));
    std::vector<float> xs;
    for (int f = 0; f < 3; ++f) {
        RunFrames(f == 0 ? 1 : 3);   // a step lasts 0.05 s, longer than a frame
        const DrawItem* logo = nullptr;
        const DrawItem* band = nullptr;
        for (const DrawItem& d : Graphics::LastDrawList()) {
            if (d.kind != DrawKind::Sprite) continue;
            if (d.objectName == "LogoImage") logo = &d;
            if (d.objectName == "ShineLogoImage" && d.color.a > 0.05f) band = &d;
        }
        ASSERT_TRUE(logo && band) << "frame " << f << ": no shine drawn over the logo";
        EXPECT_LT(band->size.x, logo->size.x * 0.5f) << "a band, not the whole logo";
        EXPECT_GE(band->clip.x, logo->center.x - logo->size.x / 2 - 1);
        EXPECT_LE(band->clip.x + band->clip.width, logo->center.x + logo->size.x / 2 + 1);
        xs.push_back(band->center.x);
    }
    EXPECT_GT(xs[1], xs[0] + 1) << "the band moves across";
    EXPECT_GT(xs[2], xs[1] + 1);
}

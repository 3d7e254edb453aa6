/*
 * Checks how the board's look arranges itself when the window changes shape. The fixture lays a
 * default level and keeps pointers to the board and its look; a test then resizes the scripted
 * screen, runs a few frames so that the look can make its layout pass, and reads back cameras,
 * scales, parents and active flags. Landscape and Portrait are separate branches under "rama",
 * each with its own camera, move display and power-up bar, so much of the checking is about which
 * branch is live and what is carried over to it.
 */
#include <algorithm>
#include "board/look/OrinthavelCharacter.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "hud/HudFixture.h"
#include "play/PowerupManager.h"
#include "play/UIPowerup.h"
#include "play/UIPowerupManager.h"

namespace {

class LayoutTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        board = Lay(HudLevel{});
        look = board->boardVisuals.get();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use look without checking it.
        ASSERT_NE(look, nullptr);
    }

    // The look is not called directly; it has three frames to notice the new size by itself.
    void Resize(int w, int h) {
        ScriptedPointer::Resize(w, h);
        RunFrames(3);
    }

    Transform* Find(const std::string& path) { return look->transform()->Find(path); }

    // The look's frame width and height at scale 1 between a layout's markers.
    Vector2 MarkedSize(const std::string& layout) {
        Vector3 tl = Find("rama/" + layout + "/BoardTopLeft")->position();
        Vector3 br = Find("rama/" + layout + "/BoardBottomRight")->position();
        // The markers are scaled along with the look, so dividing takes its scale out again: 8
        // units apart at scale 2 means a frame of 4. The x scale serves for both axes, which
        // relies on uniform scaling.
        float s = look->transform()->localScale.x;
        return {(br.x - tl.x) / s, (tl.y - br.y) / s};
    }

    // Every drawn heads-up element of the layout lies inside the view.
    void ExpectHudInView(const std::string& layout) {
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        // The orthographic size is half the view's height; multiplying by the aspect gives half
        // its width.
        float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
        Vector3 c = cam->transform()->position();
        for (Renderer* r : look->transform()->Find("rama/" + layout)->gameObject()->GetComponentsInChildren<Renderer>()) {
            Bounds b = r->bounds();
            // Renderers without any extent, such as an empty text, have nothing to show and are
            // passed over.
            if (b.extents.x == 0 && b.extents.y == 0) continue;
            SCOPED_TRACE(r->gameObject()->name);
            EXPECT_GE(b.min().x, c.x - halfW - 0.05f);
            EXPECT_LE(b.max().x, c.x + halfW + 0.05f);
            EXPECT_GE(b.min().y, c.y - halfH - 0.05f);
            EXPECT_LE(b.max().y, c.y + halfH + 0.05f);
        }
    }

    HudBoard* board = nullptr;
    BoardVisuals* look = nullptr;
};

}  // namespace

TEST_F(LayoutTest, CameraSizeAndLookScaleFollowTheScreenShape) {
    struct Case { int w, h; bool landscape; };
    // The square window counts as portrait; of these shapes, the two wider than high use the
    // landscape layout.
    const Case cases[] = {{1280, 720, true}, {720, 1280, false}, {900, 900, false}, {1536, 2048, false}, {1024, 768, true}};
    float base = look->initialOrtoSize;
    ASSERT_GT(base, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Resize(c.w, c.h);
        float d = static_cast<float>(c.w) / static_cast<float>(c.h);
        // Portrait widens the view as the screen narrows, but the ratio is capped at 0.625.
        // 720x1280 uses its own 0.5625, while 900x900 and 1536x2048 both use 0.625 and get the
        // same camera size.
        float size = c.landscape ? base : look->referenceAspectRatio * base / std::min(d, 0.625f);
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        EXPECT_NEAR(cam->orthographicSize, size, 1e-3);
        EXPECT_EQ(cam, c.landscape ? look->landscapeCamera.get() : look->portraitCamera.get());

        std::string layout = c.landscape ? "Landscape" : "Portrait";
        Vector2 marked = MarkedSize(layout);
        float H = 2 * size, Wv = H * d;
        // The smaller ratio wins, so the whole marked frame fits in both directions.
        float s = std::min(Wv / marked.x, H / marked.y);
        // Among these cases this applies to the square alone: its ratio is 1, whereas 1536x2048 is
        // exactly 0.75 and stays out.
        if (!c.landscape && d > 0.75f) s /= d * look->referenceAspectRatio;
        EXPECT_NEAR(look->transform()->localScale.x, s, 1e-3);

        EXPECT_TRUE(Find("rama/" + layout)->gameObject()->activeSelf());
        EXPECT_FALSE(Find(std::string("rama/") + (c.landscape ? "Portrait" : "Landscape"))->gameObject()->activeSelf());
        EXPECT_EQ(look->CurrentMoveDisplay(), c.landscape ? look->moveDisplayLandscape.get() : look->moveDisplayPortrait.get());
        Transform* pause = Find(c.landscape ? "UI_PauseLandscape" : "UI_PausePortrait");
        // The pause button sits on the left edge, at screen height 0 in landscape and at the full
        // height in portrait.
        Vector3 corner = cam->ScreenToWorldPoint(Vector3(0, c.landscape ? 0.0f : static_cast<float>(c.h), 0));
        EXPECT_NEAR(pause->position().x, corner.x, 1e-3);
        EXPECT_NEAR(pause->position().y, corner.y, 1e-3);
        ExpectHudInView(layout);
        // The goal panel and the score bar stand in the layout shown.
        EXPECT_TRUE(Find("rama/" + layout + "/GoalsAnchor/Goals"));
        EXPECT_TRUE(Find("rama/" + layout + "/ProgressAnchor/Progress"));
    }
}

TEST_F(LayoutTest, APassAtTheSameSizeChangesNothingUnlessForced) {
    Resize(1280, 720);
    Vector3 rama = Find("rama")->position();
    // A scale no normal pass would leave here acts as a marker: if it survives, the pass did
    // nothing.
    look->transform()->localScale = Vector3(2, 2, 2);
    look->ScaleToScreen(false);
    EXPECT_EQ(look->transform()->localScale, Vector3(2, 2, 2));
    look->ScaleToScreen(true);
    EXPECT_NE(look->transform()->localScale, Vector3(2, 2, 2));
    Vector3 again = Find("rama")->position();
    EXPECT_NEAR(again.x, rama.x, 1e-3);
    EXPECT_NEAR(again.y, rama.y, 1e-3);
    // A second forced pass must start from the same base, not add its shift to the one before.
    look->ScaleToScreen(true);
    EXPECT_NEAR(Find("rama")->position().x, rama.x, 1e-3);
}

TEST_F(LayoutTest, TheHeroineStepsAsideOnWideScreensAndTakesHerPortraitPose) {
    GameObject* root = GameObject::Create("heroine");
    GameObject* model = GameObject::Create("model", root->transform());
    // The character and its root are wired up by hand, because the layout pass moves the one and
    // reparents the other.
    look->orinthavelCharacter = Ref<OrinthavelCharacter>(model->AddComponent<OrinthavelCharacter>());
    look->characterRoot = Ref<Transform>(root->transform());
    struct Case { int w, h; float x; };
    // The sideways step shrinks with the aspect ratio: about 1.78 gives 30, 1.5 gives 15 and 1.3
    // gives none.
    for (const Case& c : {Case{1280, 720, 30}, Case{1200, 800, 15}, Case{1040, 800, 0}}) {
        Resize(c.w, c.h);
        EXPECT_NEAR(model->transform()->localPosition.x, c.x, 1e-3) << c.w;
        EXPECT_EQ(root->transform()->parent(), look->characterRootLandscape.get());
    }
    struct Pose { const char* name; Vector3 at; Vector3 angles; };
    // "Childish" begins with "Child" but has a different pose, so a match on the first letters
    // would fail here.
    const Pose poses[] = {{"Child", {0, 55, 0}, {-2, 0, 0}}, {"PrinceCharming", {10, 20, 0}, {-5, 0, 0}},
                          {"Childish", {0, 25, 0}, {0, 0, -2}}};
    int h = 1280;
    for (const Pose& p : poses) {
        look->levelData->characterIndex = p.name;
        // The height grows by one pixel per pose, 1281 to 1283, because a pass at an unchanged
        // size would be skipped and leave the old pose.
        Resize(720, ++h);
        // The offset goes to the model, the tilt to its root.
        EXPECT_EQ(model->transform()->localPosition, p.at) << p.name;
        EXPECT_EQ(root->transform()->localEulerAngles, p.angles) << p.name;
        EXPECT_EQ(root->transform()->parent(), look->characterRootPortrait.get());
    }
}

TEST_F(LayoutTest, TheFairyDustButtonKeepsItsShownStateAcrossLayouts) {
    Resize(1280, 720);
    ASSERT_TRUE(look->buttonFairyDust);
    EXPECT_FALSE(look->buttonFairyDust->activeSelf());
    Resize(720, 1280);
    EXPECT_FALSE(look->buttonFairyDust->activeSelf());
    // Switched on while portrait is showing; the landscape button has to take the state over, and
    // the portrait one is switched off.
    look->buttonFairyDust->SetActive(true);
    Resize(1280, 720);
    // The field is pointed at the current layout's container, so it must be read again after a
    // resize.
    EXPECT_EQ(look->buttonFairyDust.get(), Find("rama/Landscape/DustContainer")->gameObject());
    EXPECT_TRUE(look->buttonFairyDust->activeSelf());
    EXPECT_FALSE(Find("rama/Portrait/DustContainer")->gameObject()->activeSelf());
}

TEST_F(LayoutTest, ThePortraitBarsThirdSlotStandsHighRightOfCentre) {
    Resize(720, 1280);
    UIPowerupManager* bar = look->powerupMenuPortrait.get();
    ASSERT_NE(bar, nullptr);
    Transform* slot = bar->transform()->Find("PowerupMenuContainer/Powerup3");
    // The expected place is a share of the view measured from the world origin. A view 16 high is
    // 9 wide here, which puts the slot at x 1.5 and y 6.4.
    float h = 2 * Camera::main()->orthographicSize, w = h * 720 / 1280;
    EXPECT_NEAR(slot->position().x, w / 6, 1e-3);
    EXPECT_NEAR(slot->position().y, 0.4f * h, 1e-3);
}

TEST_F(LayoutTest, ACurrentPowerUpMovesToTheSameButtonOnTheOtherBar) {
    // Bars are built when the look starts; build a pair for two fixed power-ups.
    PowerupManager::Instance()->SetFixedPowerups({"Moves", "Sword"});
    look->Start();
    Resize(1280, 720);
    UIPowerup* landscapeSword = look->powerupMenuLandscape->GetUiPowerUp(Powerup::Types::Sword);
    ASSERT_NE(landscapeSword, nullptr);
    board->currentPowerup = Ref<UIPowerup>(landscapeSword);
    // Raised as if in use, to see whether the raised state moves along with the reference.
    landscapeSword->ActivateIcon(true);
    Resize(720, 1280);
    UIPowerup* portraitSword = look->powerupMenuPortrait->GetUiPowerUp(Powerup::Types::Sword);
    EXPECT_EQ(board->currentPowerup.get(), portraitSword);
    EXPECT_TRUE(portraitSword->down);
    EXPECT_FALSE(landscapeSword->down);

    // A bar without that power-up drops it.
    PowerupManager::Instance()->SetFixedPowerups({"Moves"});
    look->Start();
    board->currentPowerup = Ref<UIPowerup>(look->powerupMenuPortrait->GetUiPowerUp(Powerup::Types::AddMoves));
    // Both bars are built from the same list, so the button is relabelled as a type that the
    // landscape bar does not hold; the lookup there then finds nothing.
    board->currentPowerup->powerupId = Powerup::Types::Arrows;
    Resize(1280, 720);
    EXPECT_FALSE(board->currentPowerup);
}

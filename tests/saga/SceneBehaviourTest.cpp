/*
 * Checks small scene components for alignment, aspect-based hiding, turning, text shadows and
 * lives badges, along with the hue conversion helper. The component tests build their objects by
 * hand and then drive them by stepping frames, by raising the screen-size event, or by calling a
 * method directly. World positions are worked out from the fixture's camera, so its size and the
 * screen size together fix the expected numbers. The expected directions for the turning tests
 * come from a separate rotation routine kept here, so the component is not judged by its own
 * maths.
 */
#include <cmath>
#include <gtest/gtest.h>
#include "app/player/UserData.h"
#include "app/screen/ScreenSizeListener.h"
#include "common/GameHarness.h"
#include "effects/Anchor.h"
#include "effects/CopyText.h"
#include "effects/FaceForward.h"
#include "effects/HSBColor.h"
#include "effects/HideByAspect.h"
#include "effects/LivesContainerScript.h"
#include "effects/LivesContainerShop.h"
#include "effects/RotateMe.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"

// Supplies a main camera of orthographic size 5, so the view is 10 world units high. On a 720 x
// 1280 screen that is 128 pixels per unit and a half width of 2.8125, the figures the anchor test
// relies on.
class SceneBehaviourTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->localPosition = {0, 0, -10};
        cam->AddComponent<Camera>()->orthographicSize = 5;
    }
};

TEST_F(SceneBehaviourTest, HideByAspectShowsOnlyInLandscape) {
    GameObject* go = GameObject::Create("Landscape only");
    auto* hide = go->AddComponent<HideByAspect>();
    // A square screen counts as not landscape. The last case repeats the first so that an object
    // already hidden has to come back: being inactive must not cut it off from the size event.
    struct Case { int w, h; bool shown; };
    for (Case c : {Case{1280, 720, true}, Case{720, 1280, false}, Case{800, 800, false}, Case{1280, 720, true}}) {
        ScreenSizeListener::Instance()->OnScreenSizeChanged.Invoke(c.w, c.h);
        EXPECT_EQ(go->activeSelf(), c.shown) << c.w << "x" << c.h;
    }
    // 720 / 1280 is 0.5625, just above the new minimum, so the portrait size that hid the object
    // in the loop now leaves it shown.
    hide->minimumAspect = 0.5f;
    ScreenSizeListener::Instance()->OnScreenSizeChanged.Invoke(720, 1280);
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(SceneBehaviourTest, AnchorPinsToScreenEdges) {
    GameObject* go = GameObject::Create("Pinned");
    auto* a = go->AddComponent<Anchor>();
    a->horizontalAlign = Anchor::HAlign::Right;
    a->verticalAlign = Anchor::VAlign::Top;
    a->offset = {-0.5f, -0.5f, 0};
    // The scale of 2 doubles the offset of -0.5 to a full world unit, giving x = 2.8125 - 1 and y
    // = 5 - 1.
    go->transform()->localScale = {2, 2, 1};
    a->DoAlign(720, 1280);
    // Top right is (2.8125, 5); the offset counts in the object's scale.
    EXPECT_NEAR(go->transform()->position().x, 2.8125f - 1, 1e-4f);
    EXPECT_NEAR(go->transform()->position().y, 4, 1e-4f);
    // The centre of an odd width uses the whole-number half.
    Screen::SetSize(1081, 1280);
    a->horizontalAlign = Anchor::HAlign::Center;
    a->verticalAlign = Anchor::VAlign::Center;
    a->offset = {};
    // Half of 1081 in whole numbers is 540, while the true middle is 540.5. Half a pixel at 128
    // pixels per unit is about -0.0039, well outside the tolerance, so an exact half would fail
    // here.
    a->DoAlign(1081, 1280);
    EXPECT_NEAR(go->transform()->position().x, (540 - 540.5f) / 128, 1e-4f);
}

TEST_F(SceneBehaviourTest, RotateMeTurnsPerFrameAndEases) {
    auto* r = GameObject::Create("Spinner")->AddComponent<RotateMe>();
    // The default speed is -1.5 degrees a frame, so ten frames give -15. The angle is read back as
    // it was accumulated, not wrapped to 345.
    RunFrames(10);
    EXPECT_NEAR(r->transform()->localEulerAngles.z, -15, 1e-3f);
    r->interpolate = true;
    // With interpolation on, RotationSpeed is a target: after one frame the current speed has left
    // -1.5 but has not yet reached 10.
    r->RotationSpeed = 10;
    RunFrames(1);
    EXPECT_GT(r->currentRotationSpeed, -1.5f);
    EXPECT_LT(r->currentRotationSpeed, 10);
}

// A vector turned by Euler degrees the way the engine composes them: z, then x, then y.
Vector3 Turned(Vector3 v, const Vector3& euler) {
    // Turns the pair (a, b) in place, positive degrees carrying a towards b. Both results are
    // computed before either is stored, because a and b are references and the second formula
    // still needs the old a.
    auto turn = [](float& a, float& b, float degrees) {
        float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
        float a2 = a * c - b * s, b2 = a * s + b * c;
        a = a2;
        b = b2;
    };
    turn(v.x, v.y, euler.z);
    turn(v.y, v.z, euler.x);
    // The pair is given as z then x because a positive turn about y carries z towards x: 90
    // degrees takes (0, 0, 1) to (1, 0, 0). Swapping the two would reverse the turn.
    turn(v.z, v.x, euler.y);
    return v;
}

TEST_F(SceneBehaviourTest, FaceForwardTurnsOnceMovesAddUp) {
    GameObject* go = GameObject::Create("Walker");
    auto* f = go->AddComponent<FaceForward>();
    // A starting angle that no move here would produce, so an unwanted turn shows up at once.
    go->transform()->localEulerAngles = Vector3(0, 0, 45);
    RunFrames(1);
    go->transform()->localPosition.x += 0.03f;
    RunFrames(1);
    EXPECT_EQ(go->transform()->localEulerAngles, Vector3(0, 0, 45)) << "a small move alone turns nothing";
    // The second step is as small as the first, yet the total of 0.06 is enough to turn. This
    // works only if the remembered position stays put on frames that do not turn.
    go->transform()->localPosition.x += 0.03f;
    RunFrames(1);
    Vector3 e = go->transform()->localEulerAngles;
    Vector3 forward = Turned(Vector3(0, 0, 1), e);
    EXPECT_NEAR(forward.x, 1, 1e-4f) << "faces along the move";
    // Once the object has turned, the remembered position catches up, and the next move is
    // measured from there.
    EXPECT_NEAR(f->lastPos.x, 0.06f, 1e-5f);
}

// The forward axis points along the move and the up axis to the world's back, whichever way
// the object goes; a masked component takes no part.
TEST_F(SceneBehaviourTest, FaceForwardLooksAlongTheMoveWithItsUpToTheBack) {
    // The list covers both directions on each screen axis, where an angle formula is most likely
    // to flip, then diagonals. The last move has a z part that the mask must drop, so it should
    // face the same way as the first.
    const Vector3 moves[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {1, 1, 0}, {-2, 1, 0}, {0.3f, -1, 0}, {1, 0, 1}};
    for (const Vector3& m : moves) {
        SCOPED_TRACE(std::to_string(m.x) + "," + std::to_string(m.y) + "," + std::to_string(m.z));
        // A new object for each move, so that no rotation or remembered position carries over from
        // the one before.
        GameObject* go = GameObject::Create("Walker");
        auto* f = go->AddComponent<FaceForward>();
        f->mask = Vector3(1, 1, 0);
        RunFrames(1);
        go->transform()->localPosition += m;
        RunFrames(1);
        Vector3 e = go->transform()->localEulerAngles;
        Vector3 want = Vector3(m.x, m.y, 0).normalized();
        Vector3 forward = Turned(Vector3(0, 0, 1), e), up = Turned(Vector3(0, 1, 0), e);
        EXPECT_NEAR(forward.x, want.x, 1e-4f);
        EXPECT_NEAR(forward.y, want.y, 1e-4f);
        EXPECT_NEAR(forward.z, 0, 1e-4f);
        EXPECT_NEAR(up.z, -1, 1e-4f);
        // Angles must come back within 0 up to but not including 360, so a negative result has to
        // be wrapped.
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0);
            EXPECT_LT(a, 360);
        }
        Destroy(go);
    }
}

TEST(HSBColorTest, Conversions) {
    // Hue is a fraction of the full circle: yellow lies at 60 of 360 degrees, hence 1/6.
    HSBColor yellow = HSBColor::FromColor({1, 1, 0, 1});
    EXPECT_NEAR(yellow.h, 1.0f / 6, 1e-5f);
    EXPECT_FLOAT_EQ(yellow.s, 1);
    EXPECT_FLOAT_EQ(yellow.b, 1);
    // Grey has equal channels, so there is no spread to derive a hue from; hue and saturation must
    // be 0 rather than the result of a division by zero.
    HSBColor grey = HSBColor::FromColor({0.5f, 0.5f, 0.5f, 0.3f});
    EXPECT_FLOAT_EQ(grey.h, 0);
    EXPECT_FLOAT_EQ(grey.s, 0);
    EXPECT_FLOAT_EQ(grey.b, 0.5f);
    EXPECT_FLOAT_EQ(grey.a, 0.3f);
    // The largest channel is blue, then red, then green, so each branch of the hue choice is
    // taken. In the red case green is below blue, which puts the hue just under a full circle
    // instead of just above 0.
    for (Color c : {Color(0.2f, 0.6f, 0.9f, 1), Color(0.9f, 0.1f, 0.4f, 0.5f), Color(0.3f, 0.8f, 0.2f, 1)}) {
        Color back = HSBColor::FromColor(c).ToColor();
        EXPECT_NEAR(back.r, c.r, 1e-4f);
        EXPECT_NEAR(back.g, c.g, 1e-4f);
        EXPECT_NEAR(back.b, c.b, 1e-4f);
        EXPECT_FLOAT_EQ(back.a, c.a);
    }
}

TEST_F(SceneBehaviourTest, CopyTextMakesADimmedPlainCopy) {
    EXPECT_EQ(CopyText::removeRichText("a <color=#ff0000>red</color> b"), "a red b");
    EXPECT_EQ(CopyText::removeRichText("plain"), "plain");
    // A tag that is never closed is still removed.
    EXPECT_EQ(CopyText::removeRichText("<color=red>open"), "open");

    GameObject* parent = GameObject::Create("Label");
    GameObject* source = GameObject::Create("Text", parent->transform());
    auto* src = source->AddComponent<TextMesh>();
    src->text = "<color=#ffcc00>Gold</color>!";
    src->color = Color(1, 1, 1, 0.5f);
    source->transform()->localScale = {2, 2, 1};
    GameObject* shadow = GameObject::Create("Shadow", parent->transform());
    auto* own = shadow->AddComponent<TextMesh>();
    // Black against the source's white: the checks below can then tell that the copy takes the
    // text and scale but keeps its own colour, with only the alpha lowered.
    own->color = Color(0, 0, 0, 1);
    auto* copy = shadow->AddComponent<CopyText>();
    copy->copyFrom = source;
    copy->disableRichText = true;
    RunFrames(2);
    EXPECT_EQ(own->text, "Gold!");
    EXPECT_NEAR(own->color.a, 0.3f, 1e-5f);
    EXPECT_EQ(own->color.r, 0);
    EXPECT_EQ(shadow->transform()->localScale, source->transform()->localScale);
}

TEST_F(SceneBehaviourTest, LivesBadges) {
    // 1445 seconds is 24 x 60 + 5. Minutes and seconds are both padded to two digits, even when
    // the minutes are 0.
    EXPECT_EQ(LivesContainerShop::FormatTime(1445), "24:05");
    EXPECT_EQ(LivesContainerShop::FormatTime(599), "09:59");
    EXPECT_EQ(LivesContainerShop::FormatTime(5), "00:05");

    GameObject* shop = GameObject::Create("Shop");
    GameObject* circle = GameObject::Create("Circle", shop->transform());
    auto* count = GameObject::Create("LivesText", circle->transform())->AddComponent<TextMesh>();
    GameObject* timerBox = GameObject::Create("TimerContainer", shop->transform());
    GameObject::Create("Timer", timerBox->transform())->AddComponent<TextMesh>();
    // The component goes on last, when the circle, count and timer objects already exist below it.
    shop->AddComponent<LivesContainerShop>();
    RunFrames(2);
    EXPECT_EQ(count->text, "555");
    EXPECT_FALSE(timerBox->activeSelf());   // full lives: no countdown

    GameObject* button = GameObject::Create("Lives");
    GameObject* c2 = GameObject::Create("Circle", button->transform());
    auto* infinity = GameObject::Create("LivesText", c2->transform())->AddComponent<TextMesh>();
    auto* lives = button->AddComponent<LivesContainerScript>();
    int pressed = 0;
    lives->OnPress.Add([&] { ++pressed; });
    RunFrames(1);
    EXPECT_EQ(infinity->text, "\xE2\x88\x9E");
    const Vector3 scale = button->transform()->localScale;
    lives->OnDown();
    lives->OnPressed();
    // Ten frames give a press animation time to show. The badge must neither raise OnPress nor
    // change its scale, although a listener is attached.
    RunFrames(10);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(button->transform()->localScale, scale);
}

/*
 * Checks the screen size listener and the components that lay themselves out by it. Scripted
 * resizes and turns are seen when the next frame runs; the listener then raises its primary event
 * early in that frame and its secondary one after the late updates. Tests on order write both
 * events and a late-update marker into one shared log, each stamped with the frame number. The
 * layout tests read scales, sizes and active flags instead, and need the main camera that the
 * fixture creates, since its visible height sets the scale.
 */
#include <string>
#include <vector>
#include "app/screen/AutoSizeByContent.h"
#include "app/screen/PortraitDeactivator.h"
#include "app/screen/ScaleToScreen.h"
#include "app/screen/ScaleToScreenOnEvent.h"
#include "app/screen/ScreenDebug.h"
#include "app/screen/ScreenSizeListener.h"
#include "common/GameHarness.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIRect.h"

namespace {
std::vector<std::string> g_log;

// Marks where in the frame it runs, so the order of the two events can be read.
class LateMarker : public Behaviour {
public:
    void LateUpdate() override { g_log.push_back("late@" + std::to_string(Time::frameCount)); }
};

class ScreenSizeListenerTest : public GameHarness {
protected:
    void SetUp() override {
        // The log outlives a test, so it is emptied before anything can write to it.
        g_log.clear();
        GameHarness::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->orthographicSize = 10;   // visible height 20
    }
    // Subscribes to both events, writing entries such as "primary@3:1280x720": event, frame, new
    // size.
    ScreenSizeListener* Listen() {
        ScreenSizeListener* l = ScreenSizeListener::Instance();
        l->OnScreenSizeChanged.Add([](int w, int h) {
            g_log.push_back("primary@" + std::to_string(Time::frameCount) + ":" + std::to_string(w) + "x" + std::to_string(h));
        });
        l->OnScreenSizeChangedSecondary.Add([](int w, int h) {
            g_log.push_back("secondary@" + std::to_string(Time::frameCount) + ":" + std::to_string(w) + "x" + std::to_string(h));
        });
        return l;
    }
};
}  // namespace

TEST_F(ScreenSizeListenerTest, ResizeRaisesPrimaryAtOnceAndSecondaryAfterTheFrame) {
    Listen();
    GameObject::Create("marker")->AddComponent<LateMarker>();
    RunFrames(2);
    // Drops the marker's entries from the first two frames, so the log starts with frame 3, the
    // one that sees the resize.
    g_log.clear();
    ScriptedPointer::Resize(1280, 720);
    RunFrames(2);
    // Frame 4 holds just the marker: one resize raises each event once.
    EXPECT_EQ(g_log, (std::vector<std::string>{"primary@3:1280x720", "late@3", "secondary@3:1280x720", "late@4"}));
}

TEST_F(ScreenSizeListenerTest, HalfTurnBetweenLandscapeSidesRaisesBothWithTheSameSize) {
    // The size is settled before the listener exists, and the empty log a frame later shows that
    // its creation raises nothing by itself.
    ScriptedPointer::Resize(1280, 720);
    RunFrames(1);
    ScreenSizeListener* l = Listen();
    RunFrames(1);
    EXPECT_TRUE(g_log.empty());
    ScriptedPointer::TurnTo(ScreenOrientation::LandscapeRight);
    RunFrames(1);
    // The size is the same as before, so the change of orientation alone has to trigger both
    // events.
    EXPECT_EQ(g_log, (std::vector<std::string>{"primary@3:1280x720", "secondary@3:1280x720"}));
    EXPECT_EQ(l->lastScreenOrientation, ScreenOrientation::LandscapeRight);
}

TEST_F(ScreenSizeListenerTest, ListenerSurvivesSceneLoadsAndHandlesRotationMessages) {
    ScreenSizeListener* l = ScreenSizeListener::Instance();
    SceneManager::Register("Test/Empty", [] {});
    SceneManager::LoadScene("Test/Empty");
    RunFrames(1);
    EXPECT_TRUE(ScreenSizeListener::HasInstance());
    EXPECT_EQ(ScreenSizeListener::Instance(), l);

    // The message "1" lets the screen turn freely, while "0" requests Portrait, which is also the
    // orientation last seen here. The first leaves lastScreenOrientation as it was.
    l->HandleLockRotation("1");
    EXPECT_EQ(Screen::requestedOrientation(), ScreenOrientation::AutoRotation);
    EXPECT_EQ(l->lastScreenOrientation, ScreenOrientation::Portrait);
    l->HandleLockRotation("0");
    EXPECT_EQ(Screen::requestedOrientation(), ScreenOrientation::Portrait);
    EXPECT_TRUE(Debug::Contains("ScreenSizeListener HandleLockRotation 0"));
}

TEST_F(ScreenSizeListenerTest, ScaleToScreenFitsTheReferenceArea) {
    // Visible height 20; width 20 x aspect.
    struct Case { int w, h; bool landscapeOnly; float scale; };
    // The scale is the smaller of the width and height ratios, so the reference area fits whole.
    // At 1280x720 the view is 35.56 by 20: 1.736 against 1.302 gives 1.302. At 720x1280 it is
    // 11.25 wide, and the area is turned to 15.36 by 20.48: 0.732 against 0.977 gives 0.732. With
    // landscapeOnly the area is not turned: 0.549 against 1.302 gives 0.549.
    for (Case c : {Case{1280, 720, false, std::min(20 * 1280.0f / 720 / 20.48f, 20 / 15.36f)},
                   Case{720, 1280, false, std::min(20 * 720.0f / 1280 / 15.36f, 20 / 20.48f)},
                   Case{720, 1280, true, std::min(20 * 720.0f / 1280 / 20.48f, 20 / 15.36f)}}) {
        // Each case starts on a fresh engine, so the fixture's camera is gone and has to be made
        // again.
        Reboot();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->orthographicSize = 10;
        ScriptedPointer::Resize(c.w, c.h);
        GameObject* go = GameObject::Create("fit");
        go->AddComponent<ScaleToScreen>()->landscapeOnly = c.landscapeOnly;
        RunFrames(1);
        EXPECT_NEAR(go->transform()->localScale.x, c.scale, 1e-5) << c.w << "x" << c.h << " " << c.landscapeOnly;
        EXPECT_EQ(go->transform()->localScale.z, 1);
    }
}

TEST_F(ScreenSizeListenerTest, ScaleToScreenOnEventFollowsItsEventOnly) {
    GameObject* go = GameObject::Create("fit");
    {
        Engine::BuildScope scope;   // fields set before it wakes, as a scene would
        go->AddComponent<ScaleToScreenOnEvent>()->rescaleLevel = ScreenSizeListener::RescaleLevel::SECONDARY;
    }
    RunFrames(1);
    float portrait = go->transform()->localScale.x;
    // 7 is a value no fit would give, so it shows whether the component has written the scale
    // again.
    go->transform()->localScale = {7, 7, 1};
    RunFrames(1);
    EXPECT_EQ(go->transform()->localScale.x, 7);   // no event, no fitting
    ScriptedPointer::Resize(1280, 720);
    RunFrames(1);
    EXPECT_NEAR(go->transform()->localScale.x, std::min(20 * 1280.0f / 720 / 20.48f, 20 / 15.36f), 1e-5);
    EXPECT_NE(go->transform()->localScale.x, portrait);
    Destroy(go);
    RunFrames(1);
    // A destroyed component must have left the event, or the next resize would call into it.
    EXPECT_EQ(ScreenSizeListener::Instance()->OnScreenSizeChangedSecondary.Count(), 0);
}

TEST_F(ScreenSizeListenerTest, PortraitDeactivatorShowsItsObjectsOnlyInLandscape) {
    GameObject* extra = GameObject::Create("extra");
    GameObject* holder = GameObject::Create("holder");
    {
        // The scope holds back waking until hideObj is filled; when it closes, the component wakes
        // and hides the object at once, with no frame run.
        Engine::BuildScope scope;
        holder->AddComponent<PortraitDeactivator>()->hideObj = {extra};
    }
    EXPECT_FALSE(extra->activeSelf());
    ScriptedPointer::Resize(1280, 720);
    RunFrames(1);
    EXPECT_TRUE(extra->activeSelf());
    ScriptedPointer::Resize(900, 900);   // square counts as portrait
    RunFrames(1);
    EXPECT_FALSE(extra->activeSelf());
}

TEST_F(ScreenSizeListenerTest, AutoSizeByContentWrapsActiveChildRectangles) {
    GameObject* box = GameObject::Create("box");
    box->AddComponent<UIRect>()->size = {1, 1};
    auto addChild = [&](Vector3 at, Vector2 size, bool active) {
        GameObject* c = GameObject::Create("c", box->transform());
        c->transform()->localPosition = at;
        c->AddComponent<UIRect>()->size = size;
        c->SetActive(active);
    };
    addChild({10, 20, 0}, {20, 10}, true);    // x 0..20, y 15..25
    addChild({40, 20, 0}, {10, 30}, true);    // x 35..45, y 5..35
    addChild({500, 500, 0}, {10, 10}, false); // ignored
    // Added after the children, because the box is measured on creation. The active ones span x 0
    // to 45 and y 5 to 35, so 45 by 30. Both margins come from the height: 45 + 13.5 = 58.5 wide
    // and 30 + 15 = 45 high.
    auto* fit = box->AddComponent<AutoSizeByContent>();
    UIRect* r = box->GetComponent<UIRect>();
    EXPECT_NEAR(r->size.x, 45 + 30 * 0.45f, 1e-4);
    EXPECT_NEAR(r->size.y, 30 * 1.5f, 1e-4);

    // Nothing active with a rectangle: the size stays.
    for (Transform* c : box->transform()->children()) c->gameObject()->SetActive(false);
    fit->Compute();
    EXPECT_NEAR(r->size.y, 45, 1e-4);
}

TEST_F(ScreenSizeListenerTest, ScreenDebugKeepsTheLastThirtyLines) {
    GameObject* panel = GameObject::Create("debug");
    panel->AddComponent<TextMesh>();
    panel->AddComponent<ScreenDebug>();
    EXPECT_TRUE(Debug::Contains("Screen debug init"));
    for (int i = 1; i <= 31; ++i) ScreenDebug::Log("line " + std::to_string(i));
    std::string text = panel->GetComponent<TextMesh>()->text;
    EXPECT_EQ(text.find(">line 1\n"), std::string::npos);
    EXPECT_EQ(text.rfind(">line 2\n", 0), 0u);
    EXPECT_NE(text.find(">line 31\n"), std::string::npos);

    GameObject* fresh = GameObject::Create("debug2");
    fresh->AddComponent<TextMesh>();
    auto* d = fresh->AddComponent<ScreenDebug>();
    d->Append("one");
    std::string expected = ">one\n";
    // The panel shows 30 rows from the start, filled from the top; unused ones appear as a bare
    // ">".
    for (int i = 0; i < 29; ++i) expected += ">\n";
    EXPECT_EQ(fresh->GetComponent<TextMesh>()->text, expected);
}

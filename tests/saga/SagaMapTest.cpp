#include <gtest/gtest.h>
#include "app/input/UIInputManager.h"
#include "app/startup/GlobalVars.h"
#include "common/GameHarness.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "saga/SagaMap.h"

// The map against an orthographic camera of size 5 at the origin: 720 x 1280 shows
// 5.625 x 10 world units (128 pixels per unit).
class SagaMapTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->localPosition = {0, 0, -10};
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
        map = GameObject::Create("SagaMap")->AddComponent<SagaMap>();
    }

    // Half of the screen in world units.
    Vector2 HalfView() const {
        float h = camera->orthographicSize;
        return {h * Screen::width() / Screen::height(), h};
    }
    // The map's half extents in world units.
    Vector2 HalfMap() const {
        Vector3 s = map->transform()->lossyScale();
        return {s.x * SagaMap::mapWidth / 2, s.y * SagaMap::mapHeight / 2};
    }
    void ExpectCovers() const {
        Vector3 p = map->transform()->position();
        Vector2 view = HalfView(), half = HalfMap();
        EXPECT_LE(p.x - half.x, -view.x + 1e-3f);
        EXPECT_GE(p.x + half.x, view.x - 1e-3f);
        EXPECT_LE(p.y - half.y, -view.y + 1e-3f);
        EXPECT_GE(p.y + half.y, view.y - 1e-3f);
    }
    // One frame of wheel zoom at a screen point, read as the map screen reads it.
    void Wheel(Vector2 at, float notches) {
        ScriptedPointer::MoveTo(at);
        ScriptedPointer::Scroll(notches);
        RunFrames(1);
        UIInputManager::UpdateInput();
        map->UpdateZoom();
    }
    Vector3 WorldUnder(Vector2 screen) const { return camera->ScreenToWorldPoint({screen.x, screen.y, 0}); }

    Camera* camera = nullptr;
    SagaMap* map = nullptr;
};

TEST_F(SagaMapTest, CoverFitInPortraitAndLandscape) {
    // Portrait: the width is what the map must cover.
    EXPECT_NEAR(SagaMap::CoverScale(5, 720, 1280), 5.625f / 20.48f, 1e-4f);
    // Landscape: still the width, now much wider than the height.
    EXPECT_NEAR(SagaMap::CoverScale(5, 1280, 720), (10.0f * 1280 / 720) / 20.48f, 1e-4f);
    // A very tall screen is covered by the height.
    EXPECT_NEAR(SagaMap::CoverScale(5, 300, 1600), 10 / 40.96f, 1e-4f);
    EXPECT_FLOAT_EQ(map->transform()->localScale.x, SagaMap::CoverScale(5, 720, 1280));
    ExpectCovers();
}

TEST_F(SagaMapTest, RepositionKeepsTheScreenInsideTheMap) {
    for (Vector3 target : {Vector3(100, 100, 3), Vector3(-100, -100, 0), Vector3(0.01f, 3, 0)}) {
        map->Reposition(target);
        EXPECT_EQ(map->transform()->position().z, 0);
        ExpectCovers();
    }
    map->Reposition({0, 1000, 0});
    EXPECT_NEAR(map->transform()->position().y, HalfMap().y - HalfView().y, 1e-3f);
    // Centring on a point near the top edge stops at the bound.
    map->CenterOnPoint({0, 5, 0});
    ExpectCovers();
}

TEST_F(SagaMapTest, WheelZoomsAboutThePointerAndStopsAtTheLimits) {
    const Vector2 at{500, 900};
    const Vector3 before = map->transform()->InverseTransformPoint(WorldUnder(at));
    Wheel(at, 3);   // +0.3
    EXPECT_NEAR(map->zoomLevel, 1.3f, 1e-4f);
    EXPECT_NEAR(map->transform()->localScale.x, SagaMap::CoverScale(5, 720, 1280) * 1.3f, 1e-4f);
    const Vector3 after = map->transform()->InverseTransformPoint(WorldUnder(at));
    EXPECT_NEAR(after.x, before.x, 1e-3f);   // the map point under the pointer stays put
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_EQ(UIInputManager::GetZoomEvent(), nullptr);   // consumed

    Wheel(at, 10);   // would reach 2.3
    EXPECT_FLOAT_EQ(map->zoomLevel, 2);
    Wheel(at, -40);
    EXPECT_FLOAT_EQ(map->zoomLevel, 1);
    ExpectCovers();

    // A zoom left above the range (the chapter opening) comes back in with the next pinch.
    map->Zoom(2.4f);
    Wheel(at, 1);
    EXPECT_FLOAT_EQ(map->zoomLevel, 2);
}

TEST_F(SagaMapTest, PinchOfTwoFingersZoomsIn) {
    ScriptedPointer::TouchDown(0, {300, 600});
    ScriptedPointer::TouchDown(1, {420, 600});
    ScriptedPointer::NextFrame();
    ScriptedPointer::TouchMove(0, {250, 600});
    ScriptedPointer::TouchMove(1, {470, 600});
    RunFrames(2);
    UIInputManager::UpdateInput();
    map->UpdateZoom();
    EXPECT_GT(map->zoomLevel, 1);
}

TEST_F(SagaMapTest, TurningTheScreenResetsTheZoomButResizingDoesNot) {
    map->Zoom(1.7f);
    Screen::SetSize(720, 1200);   // still portrait
    map->DoScale();
    EXPECT_FLOAT_EQ(map->zoomLevel, 1.7f);
    Screen::SetSize(1280, 720);
    map->DoScale();
    EXPECT_FLOAT_EQ(map->zoomLevel, map->zoomMin);
    EXPECT_NEAR(map->transform()->localScale.x, SagaMap::CoverScale(5, 1280, 720), 1e-4f);
    ExpectCovers();
}

TEST_F(SagaMapTest, DragMovesTheMapAndItGlidesOn) {
    map->Zoom(2);
    map->Reposition({0, 0, 0});
    ScriptedPointer::Press({360, 640});
    RunFrames(1);
    UIInputManager::UpdateInput();
    map->UpdateDrag();
    ScriptedPointer::MoveTo({360, 704});   // half a unit up
    RunFrames(1);
    UIInputManager::UpdateInput();
    map->UpdateDrag();
    EXPECT_NEAR(map->transform()->position().y, 0.5f, 1e-3f);
    ScriptedPointer::Release();
    RunFrames(1);
    UIInputManager::UpdateInput();
    map->UpdateDrag();   // the release frame glides: 0.45 more
    EXPECT_NEAR(map->transform()->position().y, 0.95f, 1e-3f);
    map->UpdateDrag();
    EXPECT_NEAR(map->inertia.y, 0.405f, 1e-4f);
}

TEST_F(SagaMapTest, ZoomIsCarriedAcrossScenes) {
    GlobalVars::mapZoom = 1.5f;
    auto* second = GameObject::Create("Other")->AddComponent<SagaMap>();
    EXPECT_FLOAT_EQ(second->zoomLevel, 1.5f);
    GlobalVars::mapZoom = 1;
}

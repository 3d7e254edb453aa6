/*
 * Runs small camera, transform and material components on objects built by hand, without loading a
 * scene. Each test sets a component's public fields, steps a few frames so that it can act, and
 * reads the result from the transform, camera or material it drives. RotateAccelerometer is the
 * exception: its angle is asked for directly, with no frame between. Frames last a thirtieth of a
 * second, which turns the frame counts below into blend times.
 */
#include <gtest/gtest.h>
#include "app/screen/CameraManager.h"
#include "app/screen/CameraOffset.h"
#include "app/screen/ForcePosition.h"
#include "app/screen/RotateAccelerometer.h"
#include "app/screen/VertexAnimation.h"
#include "common/GameHarness.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/Time.h"

using SceneBehavioursTest = GameHarness;

namespace {
Camera* MakeCamera(const std::string& name, Vector3 at, float size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->localPosition = at;
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = size;
    return cam;
}
}  // namespace

// The manager sits on the third camera and moves that one; the other two only lend their position
// and size and end up disabled.
TEST_F(SceneBehavioursTest, CameraManagerBlendsToItsTargetAndToViewpointsByNumberKey) {
    Camera* a = MakeCamera("A", {4, 0, -10}, 3);
    Camera* b = MakeCamera("B", {-6, 2, -10}, 8);
    Camera* own = MakeCamera("Own", {0, 0, -10}, 5);
    auto* mgr = own->gameObject()->AddComponent<CameraManager>();
    mgr->target = a;
    mgr->targets = {a, b};
    RunFrames(2);
    // The first blend is near instant.
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(b->enabled());
    EXPECT_NEAR(own->transform()->position().x, 4, 1e-4);
    EXPECT_NEAR(own->orthographicSize, 3, 1e-4);

    // A target changed from outside blends over one second.
    mgr->target = b;
    // 15 frames are 0.5 s, half of the blend. The size bounds only keep it away from both ends, 3
    // and 8, so the easing curve stays free.
    RunFrames(15);
    EXPECT_NEAR(mgr->t, 0.5f, 0.05f);
    EXPECT_GT(own->orthographicSize, 3.5f);
    EXPECT_LT(own->orthographicSize, 7.5f);
    // Makes 35 frames since the change, about 1.17 s, so the one-second blend is over.
    RunFrames(20);
    EXPECT_NEAR(own->transform()->position().x, -6, 1e-3);
    EXPECT_NEAR(own->orthographicSize, 8, 1e-3);

    // Key 1 picks the first viewpoint; key 3 with two viewpoints does nothing.
    ScriptedPointer::KeyPress(KeyCode::Alpha3);
    RunFrames(3);
    EXPECT_EQ(mgr->target.get(), b);
    ScriptedPointer::KeyPress(KeyCode::Alpha1);
    RunFrames(40);
    EXPECT_EQ(mgr->target.get(), a);
    EXPECT_NEAR(own->transform()->position().x, 4, 1e-3);
}

TEST_F(SceneBehavioursTest, CameraOffsetShiftsOnlyTheProjectionCentre) {
    Camera* cam = MakeCamera("Cam", {0, 0, -10}, 5);
    // In a perspective matrix the third column is multiplied by depth and then divided by it, so
    // an entry there moves the whole picture by the same amount at every distance.
    cam->orthographic = false;
    auto* off = cam->gameObject()->AddComponent<CameraOffset>();
    RunFrames(2);
    EXPECT_EQ(CameraProjection::Get(cam), CameraProjection::Standard(*cam));
    off->disp = {0.2f, -0.1f};
    RunFrames(1);
    Matrix4x4 p = CameraProjection::Get(cam);
    Matrix4x4 s = CameraProjection::Standard(*cam);
    EXPECT_FLOAT_EQ(p(0, 2), 0.2f);
    EXPECT_FLOAT_EQ(p(1, 2), -0.1f);
    // The diagonal holds the zoom, which the shift must leave alone.
    EXPECT_FLOAT_EQ(p(0, 0), s(0, 0));
    EXPECT_FLOAT_EQ(p(1, 1), s(1, 1));
}

TEST_F(SceneBehavioursTest, RotateAccelerometerKeepsWithinItsLimits) {
    GameObject* go = GameObject::Create("Panorama");
    auto* r = go->AddComponent<RotateAccelerometer>();
    r->offset = 10;
    struct Case { float lower, upper, tilt, angle; };
    // Limits from min + fovX x leftFactor and max - fovX x rightFactor; fovX 0 here.
    const Case cases[] = {{-5, 5, 0.1f, 5}, {-5, 30, 0.2f, 14}, {-5, 30, -1, -5}, {20, 0, 0.4f, 20}, {20, 0, 2, 0}};
    for (const Case& c : cases) {
        r->min = c.lower;
        r->max = c.upper;
        r->previousX = c.tilt;
        EXPECT_FLOAT_EQ(r->AngleFor(0), c.angle) << c.lower << " " << c.upper << " " << c.tilt;
    }
    // Limits 20 and 0 and tilt 2 carry over from the last row. In landscape the result is the
    // lower limit, 20, where that row gave 0.
    r->landscape = true;
    EXPECT_FLOAT_EQ(r->AngleFor(60), 20);
    r->leftFactor = 0.5f;
    // The lower limit is now 20 + 60 x 0.5 = 50.
    EXPECT_FLOAT_EQ(r->AngleFor(60), 50);
}

TEST_F(SceneBehavioursTest, ForcePositionUndoesMovesBeforeDrawing) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = GameObject::Create("Pinned", parent->transform());
    go->transform()->localPosition = {1, 2, 0};
    auto* pin = go->AddComponent<ForcePosition>();
    pin->keepOriginalPosition = true;
    // This frame lets the component note where it stands before the parent moves. Unpinned, the
    // child would then be at (6, 7, 0).
    RunFrames(1);
    parent->transform()->localPosition = {5, 5, 0};
    RunFrames(1);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 0));
    pin->keepOriginalPosition = false;
    // The parent is still at (5, 5, 0), so the forced position is a world position, not a local
    // one.
    pin->position = {-3, 0, 1};
    RunFrames(1);
    EXPECT_EQ(go->transform()->position(), Vector3(-3, 0, 1));
}

TEST_F(SceneBehavioursTest, VertexAnimationFeedsItsMaterial) {
    GameObject* go = GameObject::Create("Grass");
    auto* sr = go->AddComponent<SpriteRenderer>("x");
    sr->sharedMaterial = Material::Create("Waves");
    go->AddComponent<VertexAnimation>();
    RunFrames(3);
    Material* m = sr->material();
    EXPECT_EQ(m->GetVector("_Offsets"), Vector4(0.001f, 0, 0, 0));
    // The time fed to the material runs at a fifth of real time: 5 s give 1.
    EXPECT_NEAR(m->GetFloat("_TimePassed"), Time::realtimeSinceStartup * 0.2f, 1e-4);
    // Without a material nothing is added.
    GameObject* plain = GameObject::Create("Plain");
    auto* psr = plain->AddComponent<SpriteRenderer>("x");
    plain->AddComponent<VertexAnimation>();
    RunFrames(1);
    EXPECT_FALSE(psr->HasMaterial());
}

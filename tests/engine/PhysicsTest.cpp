/*
 * Checks 2D physics queries against boxes and circles placed by hand: layer numbers and masks,
 * point queries, shapes under transforms, and rays. The colliders are queried straight after they
 * are created or changed, mostly without running a frame, so the queries must read the current
 * transforms and fields. Point hits are ordered by z with the smallest first, ray hits by
 * distance.
 */
#include <vector>
#include "common/GameHarness.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"

namespace {
class PhysicsTest : public GameHarness {
protected:
    BoxCollider2D* Box(const char* name, Vector3 pos, Vector2 size = {1, 1}, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->localPosition = pos;
        auto* c = go->AddComponent<BoxCollider2D>();
        c->size = size;
        return c;
    }
};
}  // namespace

TEST_F(PhysicsTest, LayerNamesMapToFixedNumbers) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_GE(LayerMask::NameToLayer("Powers"), 8);
    EXPECT_GE(LayerMask::NameToLayer("DimingMask"), 8);
    EXPECT_NE(LayerMask::NameToLayer("Powers"), LayerMask::NameToLayer("DimingMask"));
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    // An unknown name adds no bit to the mask, so the result is 1 + 32 = 33. Shifting by the -1
    // that NameToLayer returns for it would be undefined.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "Nope"}), (1 << 0) | (1 << 5));
    int added = LayerMask::AddLayer("Tiles");
    EXPECT_GE(added, 8);
    // Adding a known name again returns its existing number and uses up no further layer.
    EXPECT_EQ(LayerMask::AddLayer("Tiles"), added);
    EXPECT_EQ(LayerMask::NameToLayer("Tiles"), added);
}

TEST_F(PhysicsTest, OverlapPointAllListsFrontMostFirstAndFiltersByMask) {
    int ui = LayerMask::NameToLayer("UI");
    auto* back = Box("back", {0, 0, 5}, {4, 4});
    auto* front = Box("front", {0, 0, -2}, {2, 2}, ui);
    auto* mid = Box("mid", {0.5f, 0, 0});
    // Its z of -9 would put it first in the list, so its absence shows that position is tested
    // before depth is sorted.
    Box("far", {10, 10, -9});

    auto hits = Physics2D::OverlapPointAll({0.2f, 0.2f});
    EXPECT_EQ(hits, (std::vector<Collider2D*>{front, mid, back}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}), front);
    // Clearing the UI bit drops front, so mid becomes the first hit. At (1.9, 1.9) only back
    // reaches far enough, as its half size is 2.
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}, ~(1 << ui)), mid);
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 1.9f}), back);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), nullptr);
}

TEST_F(PhysicsTest, DisabledInactiveAndDestroyedCollidersAreNotFound) {
    auto* a = Box("a", {0, 0, 0});
    auto* b = Box("b", {0, 0, 1});
    auto* c = Box("c", {0, 0, 2});
    a->SetEnabled(false);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), c);
    Destroy(c->gameObject());
    // No frame has run yet, so c still exists, but a collider waiting for its destruction must
    // already be left out.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    RunFrames(1);
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
}

TEST_F(PhysicsTest, ShapesFollowOffsetScaleRotationAndParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->localPosition = {10, 0, 0};
    parent->transform()->localScale = {2, 2, 1};
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->localEulerAngles = {0, 0, 90};
    auto* box = child->AddComponent<BoxCollider2D>();
    // The world size is 8 x 2 before the turn and 2 x 8 after it, so the box reaches 1 to either
    // side of x = 10 and 4 up and down: 10.9 is inside and 11.5 outside.
    box->size = {4, 1};        // turned upright by the rotation, doubled by the parent's scale
    box->offset = {0, 0};
    EXPECT_TRUE(box->OverlapPoint({10, 3.9f}));
    EXPECT_FALSE(box->OverlapPoint({11.5f, 0}));
    EXPECT_TRUE(box->OverlapPoint({10.9f, 0}));
    Bounds bb = box->bounds();
    EXPECT_NEAR(bb.extents.x, 1, 1e-4);
    EXPECT_NEAR(bb.extents.y, 4, 1e-4);

    GameObject* round = GameObject::Create("round");
    round->transform()->localScale = {3, 1, 1};
    auto* circle = round->AddComponent<CircleCollider2D>();
    circle->radius = 0.5f;
    // The scale of 3 moves the centre to x = 3 and makes the radius 0.5 * 3 = 1.5, so 1.45 is
    // inside and 1.55 outside. The last check looks upward, where the scale is only 1, and shows
    // that the shape stays a circle and does not become an ellipse.
    circle->offset = {1, 0};
    // The radius takes the larger scale, the offset is scaled like a point.
    EXPECT_TRUE(circle->OverlapPoint({3 + 1.45f, 0}));
    EXPECT_FALSE(circle->OverlapPoint({3 + 1.55f, 0}));
    EXPECT_TRUE(circle->OverlapPoint({3, 1.45f}));
}

TEST_F(PhysicsTest, RaycastAtAPointWithZeroDirectionIsAPointQuery) {
    auto* a = Box("a", {0, 0, 1});
    auto* b = Box("b", {0, 0, -1});
    int ignore = LayerMask::NameToLayer("Ignore Raycast");
    // This box has the smallest z and would win, but a ray without an explicit mask passes over
    // its layer. That is why RaycastAll finds two hits and not three.
    Box("ignored", {0, 0, -5})->gameObject()->layer = ignore;

    RaycastHit2D hit = Physics2D::Raycast({0.1f, 0.1f}, {0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, b);
    EXPECT_EQ(hit.gameObject(), b->gameObject());
    EXPECT_FLOAT_EQ(hit.distance, 0);
    EXPECT_EQ(Physics2D::RaycastAll({0.1f, 0.1f}, {0, 0}).size(), 2u);
    EXPECT_FALSE(Physics2D::Raycast({5, 5}, {0, 0}));
    (void)a;
}

TEST_F(PhysicsTest, RaycastAlongADirectionReportsNearestFirst) {
    auto* near = Box("near", {3, 0, 0});
    auto* far = Box("far", {6, 0, 0});
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->localPosition = {-4, 0, 0};
    // The ball lies behind the first ray, so it must not appear among that ray's two hits.
    ball->AddComponent<CircleCollider2D>()->radius = 1;

    auto hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, near);
    // A box of size 1 at x = 3 has its near side at 2.5, which is also why a ray limited to 2.0
    // finds nothing.
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4);
    EXPECT_EQ(hits[1].collider, far);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.0f));

    RaycastHit2D back = Physics2D::Raycast({0, 0}, {-1, 0});
    ASSERT_TRUE(back);
    // The ball's near edge is at -4 + 1 = -3, and the distance stays positive although the ray
    // runs towards negative x.
    EXPECT_NEAR(back.distance, 3, 1e-4);
    EXPECT_NEAR(back.point.x, -3, 1e-4);
}

TEST_F(PhysicsTest, InstantiatedCopiesCarryTheirOwnCollider) {
    auto* box = Box("orig", {1, 1, 0}, {2, 2});
    GameObject* copy = Instantiate(box->gameObject());
    // The copy is moved away so that the two boxes don't overlap and a point can only belong to
    // one of them.
    copy->transform()->localPosition = {20, 0, 0};
    auto* copied = copy->GetComponent<BoxCollider2D>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->size, (Vector2{2, 2}));
    EXPECT_EQ(Physics2D::OverlapPoint({20.5f, 0.5f}), copied);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), box);
}

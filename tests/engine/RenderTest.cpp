/*
 * Builds small scenes with cameras, sprites, texts and canvases, runs a frame and checks the
 * resulting draw list. The tests find draw items by kind or object name and compare their order,
 * position, size and colour. Others ask cameras, texts and materials directly and need no frame.
 * The fixture provides one sprite of 2 x 1 units and a main camera at z = -10, on which the pixel
 * numbers rest.
 */
#include <algorithm>
#include <string>
#include <vector>
#include "common/GameHarness.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphics.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace {
class RenderTest : public GameHarness {
protected:
    void SetUp() override {
        // The harness is set up first, since the sprite and camera made below need a running game.
        GameHarness::SetUp();
        SpriteDesc d;
        d.size = {2, 1};
        SpriteLibrary::Register("Test/Box", d);
        cam = MakeCamera("Main Camera", 0);
        // Camera::main() is expected to return this camera, and the tag marks it as the main one.
        cam->gameObject()->tag = "MainCamera";
    }
    Camera* MakeCamera(const std::string& name, float depth) {
        GameObject* go = GameObject::Create(name);
        go->transform()->localPosition = {0, 0, -10};
        auto* c = go->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
    SpriteRenderer* MakeSprite(const std::string& name, Vector3 at, std::string layer = "Default", int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->localPosition = at;
        // The renderer takes its sprite name as an argument of AddComponent; layer and order are
        // set on it afterwards.
        auto* r = go->AddComponent<SpriteRenderer>("Test/Box");
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }
    // The names come in the order of the last draw list, so comparing the result checks which
    // sprite covers which.
    std::vector<std::string> DrawnNames(DrawKind kind) {
        std::vector<std::string> out;
        for (auto* d : Graphics::Find(kind)) out.push_back(d->objectName);
        return out;
    }
    Camera* cam = nullptr;
};
}  // namespace

TEST_F(RenderTest, CameraConvertsBetweenScreenAndWorld) {
    // 720 x 1280 screen, orthographic size 5: 128 pixels per unit, centre (360, 640).
    cam->transform()->localPosition = {1, 0, -10};
    // The camera sits at x = 1, so the point is 1 unit right and 2 up: 128 and 256 pixels from the
    // centre. The returned z is the distance from the camera, 0 - (-10) = 10.
    Vector3 s = cam->WorldToScreenPoint({2, 2, 0});
    EXPECT_FLOAT_EQ(s.x, 360 + 128);
    EXPECT_FLOAT_EQ(s.y, 640 + 256);
    EXPECT_FLOAT_EQ(s.z, 10);
    // The way back needs that distance as z: 10 in front of a camera at -10 gives a world z of 0.
    // The screen's lower left corner lies 640 / 128 = 5 units below the centre.
    Vector3 w = cam->ScreenToWorldPoint({0, 0, 10});
    EXPECT_FLOAT_EQ(w.x, 1 - 360.0f / 128);
    EXPECT_FLOAT_EQ(w.y, -5);
    EXPECT_FLOAT_EQ(w.z, 0);
    EXPECT_EQ(Camera::main(), cam);
}

TEST_F(RenderTest, DrawOrderIsCameraDepthThenLayerThenOrderThenNearerLast) {
    SortingLayer::Add("Front");
    // The order of -100 would draw it first if layers did not outrank orders. The sprites are also
    // created in an order unlike the expected one, so creation order can't pass the test.
    MakeSprite("front-layer", {0, 0, 5}, "Front", -100);
    MakeSprite("order-2", {0, 0, 0}, "Default", 2);
    MakeSprite("far", {0, 0, 3}, "Default", 1);
    MakeSprite("near", {0, 0, -3}, "Default", 1);
    MakeSprite("first", {0, 0, 9}, "Default", 0);
    RunFrames(1);
    EXPECT_EQ(DrawnNames(DrawKind::Sprite),
              (std::vector<std::string>{"first", "far", "near", "order-2", "front-layer"}));

    // A deeper camera draws all of its picture after the main one.
    Camera* top = MakeCamera("Top", 5);
    top->clearFlags = CameraClearFlags::Depth;
    // Only layer 8 is visible to this camera, and the main camera's mask drops the same layer
    // below. Without that second mask "on-top" would be drawn by both cameras and counted twice.
    top->cullingMask = 1 << 8;
    MakeSprite("on-top", {0, 0, 0})->gameObject()->layer = 8;
    cam->cullingMask = ~(1 << 8);
    RunFrames(1);
    auto names = DrawnNames(DrawKind::Sprite);
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names.back(), "on-top");
    EXPECT_EQ(std::count(names.begin(), names.end(), "on-top"), 1);
}

TEST_F(RenderTest, ASortingGroupDrawsItsTreeAsOnePieceByItsOwnRank) {
    // Two windows of high inner orders and a scene piece above both by its order: the
    // windows' groups rank them by their z, the scene below them on a lower layer.
    SortingLayer::Add("GroupWindows");
    auto window = [&](const std::string& name, float z) {
        GameObject* root = GameObject::Create(name);
        root->transform()->localPosition = {0, 0, z};
        SortingGroup* g = root->AddComponent<SortingGroup>();
        g->sortingLayerName = "GroupWindows";
        // The higher order is created first, so the expected "0, 9" must come from sorting inside
        // the group.
        for (int order : {9, 0}) {
            SpriteRenderer* part = MakeSprite(name + "-" + std::to_string(order), {0, 0, 0}, "Default", order);
            // Passing false keeps the local values instead of the world placement, and the next
            // line sets the local position anyway.
            part->transform()->SetParent(root->transform(), false);
            part->transform()->localPosition = {0, 0, 0.5f};   // behind its window's origin
        }
        return g;
    };
    // Its order and z beat the window parts on their own, but the group's layer ranks above
    // "Default", so both windows still cover it.
    MakeSprite("scene-high", {0, 0, -50}, "Default", 500);
    window("near", -20);
    SortingGroup* far = window("far", -10);
    RunFrames(1);
    EXPECT_EQ(DrawnNames(DrawKind::Sprite),
              (std::vector<std::string>{"scene-high", "far-0", "far-9", "near-0", "near-9"}));

    // A disabled group leaves its parts to rank on their own.
    far->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(DrawnNames(DrawKind::Sprite),
              (std::vector<std::string>{"far-0", "far-9", "scene-high", "near-0", "near-9"}));
}

TEST_F(RenderTest, SpriteItemAndBoundsFollowTheTransform) {
    SpriteRenderer* r = MakeSprite("s", {1, -1, 0});
    // A negative scale must show up as flipX while the size stays positive: 2 x 1 units become 4 x
    // 1, or 512 x 128 pixels. The item keeps the unrotated size and holds the angle separately,
    // whereas bounds() gives the box after the turn.
    r->transform()->localScale = {-2, 1, 1};
    r->transform()->localEulerAngles = {0, 0, 90};
    r->color = Color(1, 0, 0, 0.5f);
    r->sharedMaterial = Material::Create("tint");
    r->sharedMaterial->SetColor("_Color", Color(1, 1, 1, 0.5f));
    Bounds b = r->bounds();
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4);   // 4 x 1, turned a quarter
    EXPECT_NEAR(b.extents.y, 2.0f, 1e-4);
    RunFrames(1);
    auto items = Graphics::FindByObject("s");
    ASSERT_EQ(items.size(), 1u);
    const DrawItem& d = *items[0];
    EXPECT_EQ(d.center, Vector2(360 + 128, 640 - 128));
    EXPECT_EQ(d.size, Vector2(512, 128));
    EXPECT_FLOAT_EQ(d.rotation, 90);
    EXPECT_TRUE(d.flipX);
    // The renderer's alpha is multiplied by that of the material's _Color: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(d.color.a, 0.25f);
    EXPECT_EQ(d.source.get(), r);
}

TEST_F(RenderTest, MissingSpriteDrawsPlaceholderAndLogsOnce) {
    auto* r = MakeSprite("ghost", {0, 0, 0});
    r->sprite = "Test/NoSuchSprite";
    // Three frames look up the missing name three times, yet the message may appear only once. The
    // list holds just the last frame, hence a single item.
    RunFrames(3);
    auto items = Graphics::FindByObject("ghost");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0]->missingSprite);
    auto& lines = Debug::Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Sprite not found: Test/NoSuchSprite"), 1);
}

TEST_F(RenderTest, TextMeshMeasuresWithFixedMetricsAroundItsAnchor) {
    GameObject* go = GameObject::Create("label");
    auto* t = go->AddComponent<TextMesh>();
    t->text = "Hello\nHi";
    t->characterSize = 0.5f;              // em 0.8 units
    t->anchor = TextAnchor::UpperLeft;
    Bounds b = t->bounds();
    // The longest line sets the width: 5 characters of 0.6 em give 2.4 units. The height counts
    // both lines at 1.15 em, which makes 1.84.
    EXPECT_NEAR(b.size().x, 5 * 0.6f * 0.8f, 1e-4);
    EXPECT_NEAR(b.size().y, 2 * 1.15f * 0.8f, 1e-4);
    EXPECT_NEAR(b.min().x, 0, 1e-4);      // box hangs right and down from the anchor
    EXPECT_NEAR(b.max().y, 0, 1e-4);
}

// A text longer than its box is drawn smaller to keep within; a short one keeps its size, and
// the box is in the object's own units, so a scaled parent scales both alike.
TEST_F(RenderTest, TextMeshShrinksToItsWidestAllowed) {
    GameObject* parent = GameObject::Create("panel");
    parent->transform()->localScale = {2, 2, 1};
    GameObject* go = GameObject::Create("label", parent->transform());
    auto* t = go->AddComponent<TextMesh>();
    t->characterSize = 0.5f;   // em 0.8 units: 0.48 a character
    t->maxWidth = 4.8f;        // ten characters
    struct Case { const char* text; float width; };
    for (Case c : {Case{"Short", 5 * 0.48f}, Case{"Exactly10!", 4.8f}, Case{"Twenty characters...", 4.8f},
                   Case{"Two\nlines, the longer twenty", 4.8f}}) {
        SCOPED_TRACE(c.text);
        // One component is reused for all the texts, so a size shrunk for a long text must not
        // linger when the text changes. Twenty characters would need 9.6 units and are halved to
        // 4.8, which the parent's scale turns into 9.6 in the world. With a line break the longest
        // line alone decides.
        t->text = c.text;
        EXPECT_NEAR(t->bounds().size().x, 2 * c.width, 1e-3);
        EXPECT_LE(t->EmWorldSize(), t->NaturalEmWorldSize());
    }
    t->maxWidth = 0;
    t->text = "Twenty characters...";
    EXPECT_NEAR(t->bounds().size().x, 2 * 20 * 0.48f, 1e-3) << "no limit, no shrinking";
}

TEST_F(RenderTest, MaterialValuesAndCopiesOwnTheirMaterial) {
    auto* r = MakeSprite("a", {0, 0, 0});
    r->sharedMaterial = Material::Create("m");
    r->sharedMaterial->SetFloat("_Saturation", 1);
    GameObject* copy = Instantiate(r->gameObject());
    auto* rc = copy->GetComponent<SpriteRenderer>();
    // Instantiate shares the material between the two renderers. Asking the copy for material()
    // then gives it one of its own, so writing 0.2 there leaves the original at 1.
    EXPECT_EQ(rc->sharedMaterial, r->sharedMaterial);
    rc->material()->SetFloat("_Saturation", 0.2f);
    EXPECT_FLOAT_EQ(r->material()->GetFloat("_Saturation"), 1);
    EXPECT_TRUE(rc->material()->HasProperty("_Saturation"));
    EXPECT_FALSE(rc->material()->HasProperty("_EmissiveColor"));
    rc->material()->SetVector("_EmissiveColor", {1, 2, 3, 0});
    EXPECT_EQ(rc->material()->GetVector("_EmissiveColor"), Vector4(1, 2, 3, 0));
}

TEST_F(RenderTest, OverlayCanvasDrawsLastWithGroupAlpha) {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* panel = GameObject::Create("panel", root->transform());
    panel->transform()->localPosition = {100, 50, 0};
    auto* img = panel->AddComponent<UIImage>();
    img->color = Color(1, 1, 1, 0.8f);
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* label = GameObject::Create("caption", panel->transform());
    label->AddComponent<UIText>()->text = "Go";
    // The high order would win among sprites, but the overlay canvas is drawn after the cameras'
    // picture whatever the orders are.
    MakeSprite("world", {0, 0, 0}, "Default", 1000);
    RunFrames(1);
    auto& list = Graphics::LastDrawList();
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[list.size() - 3].objectName, "world");
    const DrawItem& p = list[list.size() - 2];
    EXPECT_EQ(p.kind, DrawKind::UIImage);
    // Canvas positions are already pixels, so the 128 pixels per unit of the camera don't apply
    // here.
    EXPECT_EQ(p.center, Vector2(100, 50));
    // The alphas of nested groups multiply: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(p.color.a, 0.8f * 0.25f);
    EXPECT_EQ(list.back().kind, DrawKind::UIText);
    EXPECT_EQ(list.back().text, "Go");
}

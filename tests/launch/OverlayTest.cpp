/*
 * Drives the loading overlay through MainController and reads back its flags, its alpha and the
 * moment its callbacks run. The fixture registers the content, adds a camera and keeps a raw
 * pointer to the overlay the controller holds; a test then starts a transition, steps frames and
 * compares Time::time before and after. Unless a wait is asked for, flags change inside the call,
 * while alpha and callbacks follow over later frames, so it matters which checks stand before the
 * first frame step. The BranchGrow test uses no overlay and boots and shuts down the engine
 * itself.
 */
#include <gtest/gtest.h>
#include "app/fx/FloatingText.h"
#include "app/fx/ObjectPoolManager.h"
#include "app/startup/IntroScene.h"
#include "app/text/Locale.h"
#include "effects/BranchGrow.h"
#include "engine/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tint.h"
#include "engine/tween/TweenService.h"
#include "launch/LaunchFixture.h"

namespace {
// Gives the alpha of the first part whose colour can be read, standing for the whole object. With
// no such part it gives -1, which no fade reaches, so a check for 0 or 1 fails instead of passing
// by chance.
float AlphaOf(GameObject* go) {
    Color c;
    for (const Tint::Part& p : Tint::Collect(go, true))
        if (Tint::Get(p.component, c)) return c.a;
    return -1;
}
}  // namespace

// The controller and its overlay, with a camera, outside any scene.
class OverlayTest : public GameHarness {
protected:
    // Length of one frame. Upper time bounds allow two of these, since a callback can only run on
    // a frame and so lands a little after its exact due time.
    static constexpr double kFrame = 1.0 / 30.0;
    // The overlay is fetched only once the harness is up. A null overlay is a fatal failure here,
    // so gtest skips the test body and no test dereferences it.
    void SetUp() override {
        RegisterGameContent();
        GameHarness::SetUp();
        CreateMainCamera();
        cloud = MainController::Instance()->loadingOverlay.get();
        ASSERT_NE(cloud, nullptr);
        RunFrames(2);
    }
    std::string Caption() { return cloud->loadingText->GetComponentInChildren<TextMesh>(true)->text; }
    CloudSpawn* cloud = nullptr;
};

TEST_F(OverlayTest, IsCreatedHiddenAndSurvivesSceneLoads) {
    EXPECT_TRUE(cloud->gameObject()->IsPersistent());
    EXPECT_FALSE(cloud->visible || cloud->pause || cloud->isOverlayVisible);
    EXPECT_FLOAT_EQ(AlphaOf(cloud->gameObject()), 0);
    EXPECT_FALSE(cloud->hintBox->activeSelf());
    SceneManager::LoadScene("saga");
    RunFrames(2);
    EXPECT_EQ(MainController::LoadingOverlay(), cloud);
}

TEST_F(OverlayTest, CaptionShowsOneDotThenCyclesItsDots) {
    cloud->StartTransitionIn(nullptr);
    std::string base = Locale::GetString("LOADING");
    // Cuts the table's text before its dots. If it has none, find gives npos and substr keeps the
    // whole text.
    base = base.substr(0, base.find("..."));
    EXPECT_EQ(Caption(), base + ".");
    std::vector<std::string> seen;
    // Records a caption only when it differs from the last one, so the result does not depend on
    // how many frames each stays up.
    for (int i = 0; i < 30 && seen.size() < 5; ++i) {
        RunFrames(1);
        if (seen.empty() || seen.back() != Caption()) seen.push_back(Caption());
    }
    ASSERT_GE(seen.size(), 5u);
    // After the opening single dot, each caption is padded with spaces to three characters.
    EXPECT_EQ(seen, (std::vector<std::string>{base + ".", base + ".. ", base + "...", base + " ..", base + ".  "}));
}

TEST_F(OverlayTest, ASceneChangeWaitsFadeInPlusOnePointOneAndAFrame) {
    double asked = Time::time;
    bool ran = false;
    double at = 0;
    cloud->StartTransitionIn([&] { ran = true; at = Time::time; });
    EXPECT_TRUE(cloud->isOverlayVisible);
    EXPECT_TRUE(cloud->callActionDelayedStarted);
    ASSERT_TRUE(RunUntil([&] { return ran; }, 200));
    // With a fade of 0.5 s, for example, the action must run between 1.6 s and about 1.667 s after
    // the request. The 1e-4 absorbs rounding.
    EXPECT_GE(at - asked, cloud->transitionInTime + 1.1 - 1e-4);
    EXPECT_LT(at - asked, cloud->transitionInTime + 1.1 + 2 * kFrame);
    EXPECT_FLOAT_EQ(AlphaOf(cloud->gameObject()), 1);
    EXPECT_FALSE(cloud->callActionDelayedStarted);
}

TEST_F(OverlayTest, WithZeroTimesEveryDelayedActionStillWaitsATenthAndAFrame) {
    // Without the fades only the fixed tenth of a second is left to measure.
    cloud->transitionInTime = 0;
    cloud->transitionOutTime = 0;
    for (int kind = 0; kind < 2; ++kind) {
        double asked = Time::time;
        // Starts negative so that any real time, even 0, counts as having run.
        double at = -1;
        auto action = [&] { at = Time::time; };
        if (kind == 0) cloud->StartPauseTransitionIn(action);
        else cloud->StartPauseTransitionOut(action);
        ASSERT_TRUE(RunUntil([&] { return at >= 0; }, 30));
        EXPECT_GE(at - asked, 0.1 - 1e-4) << kind;
        EXPECT_LT(at - asked, 0.1 + 2 * kFrame) << kind;
    }
}

TEST_F(OverlayTest, RemovingTheOverlayStopsEveryTweenButPooledTextsStillGoHome) {
    GameObject* mover = GameObject::Create("Mover");
    // Lasts 3 s, but only about 2.1 s pass before the removal (3 frames, then 2 s), so the tween
    // cannot have ended by itself when it is checked.
    TweenHandle move = TweenService::MoveBy(mover, {5, 0, 0}, 3);
    // A score text rising from a tile: it returns to its pool when its rise completes.
    Templates::Register("Test/FloatingText", [] {
        GameObject* g = GameObject::Create("FloatingText");
        g->AddComponent<TextMesh>();
        g->AddComponent<FloatingText>()->timer = 1;
        return g;
    });
    ObjectPool* pool = ObjectPoolManager::Instance()->CreatePool(PoolId::FloatingText, "Test/FloatingText", 1);
    GameObject* text = ObjectPoolManager::Instance()->Spawn(PoolId::FloatingText, {0, 0, 0}, {0, 0, 0}, false);
    ASSERT_NE(text, nullptr);
    text->GetComponent<FloatingText>()->StartAnim("+40", Color::white());
    RunFrames(3);

    cloud->StartTransitionIn(nullptr);
    RunSeconds(2);
    // No frame is stepped between this call and the checks, so the tween must be stopped and the
    // text put back before the call returns.
    MainController::RemoveLoadingOverlay(nullptr, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(text->activeSelf());
    // The pool hands it out again.
    EXPECT_EQ(pool->Spawn({0, 0, 0}, {0, 0, 0}, false), text);
}

TEST_F(OverlayTest, TransitionOutFadesAndRunsItsActionAfterTheFadeAndATenth) {
    cloud->StartTransitionIn(nullptr);
    RunSeconds(2);
    double asked = Time::time;
    double at = -1;
    MainController::RemoveLoadingOverlay([&] { at = Time::time; }, 0);
    EXPECT_FALSE(cloud->isOverlayVisible);   // at once, while the fade runs
    ASSERT_TRUE(RunUntil([&] { return at >= 0; }, 100));
    EXPECT_GE(at - asked, cloud->transitionOutTime + 0.1 - 1e-4);
    EXPECT_LT(at - asked, cloud->transitionOutTime + 0.1 + 2 * kFrame);
    EXPECT_FLOAT_EQ(AlphaOf(cloud->gameObject()), 0);
    EXPECT_FALSE(cloud->loadingText->activeSelf());
    EXPECT_FALSE(cloud->background->activeSelf());
}

TEST_F(OverlayTest, RemovalWithATimeWaitsItFirst) {
    cloud->StartTransitionIn(nullptr);
    RunSeconds(2);
    // The wait is shorter than a frame (0.01 s against 0.033 s): the overlay is still up right
    // after the call and gone one frame later.
    MainController::RemoveLoadingOverlay(nullptr, 0.01f);
    EXPECT_TRUE(cloud->isOverlayVisible);
    RunFrames(1);
    EXPECT_FALSE(cloud->isOverlayVisible);
}

TEST_F(OverlayTest, ABackdropAlreadyUpDoesNotFadeAgainButStillWaits) {
    cloud->StartPauseTransitionIn(nullptr);
    EXPECT_TRUE(cloud->visible && cloud->pause);
    EXPECT_FALSE(cloud->loadingText->activeSelf());
    RunSeconds(1);
    ASSERT_FLOAT_EQ(AlphaOf(cloud->gameObject()), 1);
    bool ran = false;
    cloud->StartPauseTransitionIn([&] { ran = true; });
    // Alpha is already 1, so no tween starts, yet the action must not run inside the call either.
    EXPECT_FALSE(TweenService::IsTweening(cloud->gameObject()));
    EXPECT_FALSE(ran);
    ASSERT_TRUE(RunUntil([&] { return ran; }, 60));
    cloud->StartPauseTransitionOut(nullptr);
    // Both flags drop at once; the alpha needs the following second to reach 0.
    EXPECT_FALSE(cloud->visible || cloud->pause);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(AlphaOf(cloud->gameObject()), 0);
}

TEST_F(OverlayTest, FitsTheScreenInBothOrientations) {
    struct Case { int w, h; float scale; };
    // The orthographic size is half the view's height. It is read once, so both cases rely on the
    // camera keeping its size through the resizes.
    const float h = 2 * Camera::main()->orthographicSize;
    // The smaller of the width and height ratios wins, so the overlay fits both ways, and the two
    // design sides swap in portrait. With h = 10, landscape gives min(17.78 / 18.432, 10 / 13.824)
    // = 0.723 and portrait min(5.625 / 13.824, 10 / 18.432) = 0.407.
    const Case cases[] = {{1920, 1080, std::min(h * 1920.0f / 1080 / 18.432f, h / 13.824f)},
                          {720, 1280, std::min(h * 720.0f / 1280 / 13.824f, h / 18.432f)}};
    for (const Case& c : cases) {
        ScriptedPointer::Resize(c.w, c.h);
        RunFrames(3);
        EXPECT_NEAR(cloud->transform()->localScale.x, c.scale, 1e-4) << c.w;
        // The backdrop covers the whole visible area.
        auto* bg = cloud->background->GetComponent<SpriteRenderer>();
        // No transition has run in this test, so the backdrop is switched on by hand before its
        // bounds are read.
        cloud->background->SetActive(true);
        Bounds b = bg->bounds();
        EXPECT_GE(b.extents.y * 2, h - 1e-3) << c.w;
        EXPECT_GE(b.extents.x * 2, h * c.w / c.h - 1e-3) << c.w;
    }
}

TEST(BranchGrowTest, PiecesGrowInTurnAndACutGrowthComesBackWhole) {
    Engine::Boot({});
    GameObject* root = GameObject::Create("Branch");
    std::vector<GameObject*> pieces;
    BranchGrow* grow = nullptr;
    {
        Engine::BuildScope scope;
        for (int i = 0; i < 3; ++i) {
            GameObject* p = GameObject::Create("Piece" + std::to_string(i), root->transform());
            p->AddComponent<SpriteRenderer>("x");
            // A size other than 1 shows that growth ends at the piece's own scale and not at a
            // default.
            p->transform()->localScale = {2, 2, 1};
            pieces.push_back(p);
        }
        grow = root->AddComponent<BranchGrow>();
        // The chain is filled before the build scope closes; the check after the scope expects the
        // pieces to be hidden already.
        grow->growChain = {pieces[0], nullptr, pieces[2]};
    }
    EXPECT_FALSE(pieces[0]->GetComponent<SpriteRenderer>()->enabled());
    grow->StartGrowthAnim();
    EXPECT_TRUE(pieces[0]->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_EQ(pieces[2]->transform()->localScale, Vector3::zero());
    // The empty entry keeps its place: piece 2 waits 0.9 x 2 x 0.5 = 0.9 s.
    for (int i = 0; i < 24; ++i) Engine::Step();   // 0.8 s
    EXPECT_NEAR(pieces[0]->transform()->localScale.x, 2, 1e-4);
    EXPECT_EQ(pieces[2]->transform()->localScale, Vector3::zero());
    // Brings the total to 30 steps, 1.0 s, just past the 0.9 s at which piece 2 starts.
    for (int i = 0; i < 6; ++i) Engine::Step();
    EXPECT_GT(pieces[2]->transform()->localScale.x, 0);
    // Every tween cancelled mid-growth (as the overlay's fade-out does): the next growth
    // still reaches the full size.
    TweenService::CancelAll();
    float cut = pieces[2]->transform()->localScale.x;
    EXPECT_LT(cut, 2);
    // A growth that took the current scale as its goal would stop at the cut size. The 60 steps
    // are 2 s: 0.9 s of waiting and 1.1 s for piece 2 to grow.
    grow->StartGrowthAnim();
    for (int i = 0; i < 60; ++i) Engine::Step();
    EXPECT_NEAR(pieces[2]->transform()->localScale.x, 2, 1e-4);
    Engine::Shutdown();
}

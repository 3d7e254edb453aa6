/*
 * Checks the small visual pieces of the board through their state after a set number of frames,
 * without opening a level: the chain's end marker, the shine sweep, the break burst and the
 * heroine's idle timing. The first three are driven by calling their setters and start methods,
 * then reading renderers, offsets, particle counts and pool counts. The heroine is built bare,
 * with a one-state animator, so that the triggers she raises stay readable until the test clears
 * them.
 */
#include <map>
#include "app/fx/ObjectPoolManager.h"
#include "app/startup/GameSetup.h"
#include "board/look/OrinthavelCharacter.h"
#include "board/look/SelectionHint.h"
#include "board/look/ShineMask.h"
#include "board/look/TileBreakColors.h"
#include "common/GameHarness.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "play/PlayContent.h"

namespace {

class LookTest : public GameHarness {
protected:
    // The tests instantiate and pool game content by its id, so it is registered once the base
    // harness stands.
    void SetUp() override {
        GameHarness::SetUp();
        RegisterGameContent();
    }
    // Visibility is judged by the sprite renderer being enabled, not by the object being active. A
    // missing marker or renderer counts as hidden.
    static bool Shown(const Ref<GameObject>& marker) {
        auto* sr = marker ? marker->GetComponent<SpriteRenderer>() : nullptr;
        return sr && sr->enabled();
    }
};

// ---- the chain's end marker ----

TEST_F(LookTest, MarkerSettersShowOnlyTheirMarkers) {
    GameObject* go = Instantiate(PlayContent::kSelectionHint);
    RunFrames(1);
    auto* hint = go->GetComponent<SelectionHint>();
    ASSERT_NE(hint, nullptr);
    for (auto& a : hint->arrowMarkers) EXPECT_FALSE(Shown(a)) << "all off before the first frame";

    // The two inputs are the vertical and horizontal flags of SetLine, followed by the arrows
    // expected for them: vertical lights down and up, horizontal lights left and right.
    struct Case {
        bool v, h;
        bool left, right, down, up;
    };
    // All cases run on one hint in turn, so they also check that arrows lit by an earlier call go
    // out. The third, for example, must drop the up and down arrows of the second.
    for (const Case& k : {Case{true, false, false, false, true, true}, Case{true, true, true, true, true, true},
                          Case{false, true, true, true, false, false}, Case{false, false, false, false, false, false}}) {
        hint->SetLine(k.v, k.h);
        EXPECT_EQ(Shown(hint->arrowMarkers[0]), k.left);
        EXPECT_EQ(Shown(hint->arrowMarkers[1]), k.right);
        EXPECT_EQ(Shown(hint->arrowMarkers[2]), k.down);
        EXPECT_EQ(Shown(hint->arrowMarkers[3]), k.up);
        EXPECT_FALSE(Shown(hint->circleMarkers));
    }
    hint->SetHeart();
    EXPECT_TRUE(Shown(hint->heartMarkers));
    EXPECT_FALSE(Shown(hint->arrowMarkers[0]));
    hint->SetCircle();
    EXPECT_TRUE(Shown(hint->circleMarkers));
    EXPECT_FALSE(Shown(hint->heartMarkers));
}

TEST_F(LookTest, MarkerPulsesOnlyWhileShown) {
    GameObject* go = Instantiate(PlayContent::kSelectionHint);
    RunFrames(1);
    auto* hint = go->GetComponent<SelectionHint>();
    hint->SetLine(false, true);
    // Ten frames are a third of a second at 30 frames a second, enough for the pulse clock to pass
    // 0.3.
    RunFrames(10);
    float t = hint->t;
    EXPECT_GT(t, 0.3f);
    float x = hint->arrowMarkers[1]->transform()->localPosition.x;
    EXPECT_GE(x, 1.5f);
    EXPECT_LE(x, 2.5f);
    hint->SetDisabled();
    RunFrames(10);
    // Disabling freezes the clock and the arrow where they are; neither is put back to its start.
    EXPECT_FLOAT_EQ(hint->t, t);
    EXPECT_FLOAT_EQ(hint->arrowMarkers[1]->transform()->localPosition.x, x);
}

// ---- the shine ----

TEST_F(LookTest, ShineStartsHiddenAndRestartsItsSweep) {
    GameObject* go = GameObject::Create("shine");
    auto* sr = go->AddComponent<SpriteRenderer>("Board/Glow");
    sr->sharedMaterial = Material::Create("Shine");
    // The renderer is added first because the mask switches it off as soon as it is attached,
    // before any frame runs.
    auto* mask = go->AddComponent<ShineMask>();
    EXPECT_FALSE(sr->enabled());
    mask->StartShine();
    EXPECT_TRUE(sr->enabled());
    EXPECT_NEAR(mask->offset.x, 0.5f, 1e-5);   // the first step is taken at once
    // The sweep moves the offset down from 0.5, so a value below 0.3 shows it is under way and
    // lets the next call reveal an unwanted restart.
    RunSeconds(0.3);
    EXPECT_LT(mask->offset.x, 0.3f);
    mask->StartShine();                         // a second start does not restart
    EXPECT_LT(mask->offset.x, 0.3f);
    mask->StopShine();
    EXPECT_FALSE(sr->enabled());
    // After a stop, unlike during a running sweep, a start begins again from the first offset.
    mask->StartShine();
    EXPECT_NEAR(mask->offset.x, 0.5f, 1e-5);
    EXPECT_NEAR(mask->offset.y, -0.5f, 1e-5);
    // The offset has to reach the material as well as the field: x goes into z and y into w of the
    // shine texture's vector.
    Vector4 v = sr->material()->GetVector(SpriteRenderer::kShineTexture);
    EXPECT_NEAR(v.z, 0.5f, 1e-5);
    EXPECT_NEAR(v.w, -0.5f, 1e-5);
}

// ---- the break burst ----

TEST_F(LookTest, BurstEmitsByColourAndGoesBackToItsPool) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    pools->CreatePool(PoolId::NormalTileExplosion, PlayContent::kTileExplosion, 4);
    GameObject* go = pools->Spawn(PoolId::NormalTileExplosion, Vector3(0, 0, -2), Vector3(0, 0, 0), true);
    ASSERT_NE(go, nullptr);
    auto* burst = go->GetComponent<TileBreakColors>();
    ASSERT_NE(burst, nullptr);
    // None and Total have no chips of their own and share the psChipsOrinth system, while a real
    // colour such as Red has its own.
    EXPECT_EQ(burst->getParticleSystem(TileColors::None), burst->psChipsOrinth.get());
    EXPECT_EQ(burst->getParticleSystem(TileColors::Total), burst->psChipsOrinth.get());
    EXPECT_EQ(burst->getParticleSystem(TileColors::Red), burst->psChipsRed.get());
    // Counted while the burst is out of the pool, so its return must raise the number by exactly
    // one.
    int before = pools->GetPool(PoolId::NormalTileExplosion)->availableCount();
    burst->StartEffect(TileColors::None);
    EXPECT_EQ(burst->psChipsOrinth->particleCount(), 20);
    EXPECT_EQ(burst->psChipsRed->particleCount(), 0);
    EXPECT_EQ(burst->psBeams->particleCount(), 15);
    EXPECT_EQ(burst->psFlash->particleCount(), 1);
    // The burst is still active after 0.5 seconds and back in its pool by 0.7, so its life ends
    // between the two checks.
    RunSeconds(0.5);
    EXPECT_TRUE(go->activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(pools->GetPool(PoolId::NormalTileExplosion)->availableCount(), before + 1);
}

// ---- the heroine ----

class HeroineTest : public LookTest {
protected:
    OrinthavelCharacter* heroine = nullptr;
    Animator* animator = nullptr;

    void Make() {
        auto controller = std::make_shared<AnimatorController>();
        // With idle as the sole state and no transitions, nothing consumes a trigger, and Watch
        // can find it still raised after the frame.
        controller->AddState("idle", 1, true);
        GameObject* go = GameObject::Create("heroine");
        animator = go->AddComponent<Animator>();
        animator->controller = controller;
        heroine = go->AddComponent<OrinthavelCharacter>();
        RunFrames(1);
    }

    // Steps frame by frame and notes each trigger the heroine fires, with the time since the start.
    std::vector<std::pair<float, std::string>> Watch(float seconds) {
        static const char* kNames[] = {"idle1", "idle2", "move_eyes", "thinking", "point_powerup"};
        std::vector<std::pair<float, std::string>> fired;
        // Adding a half rounds to the nearest frame, so 13.5 seconds become 405 frames and 10.1
        // become 303.
        int frames = static_cast<int>(seconds * 30 + 0.5f);
        for (int f = 1; f <= frames; ++f) {
            RunFrames(1);
            for (const char* n : kNames)
                if (animator->GetBool(n)) {
                    fired.emplace_back(static_cast<float>(f) / 30.0f, n);
                    // Cleared by hand so that one firing is noted once and not again in every
                    // later frame.
                    animator->ResetTrigger(n);
                }
        }
        return fired;
    }
    static bool IsLong(const std::string& n) { return n == "thinking" || n == "point_powerup"; }
};

// Short idles fall at 3, 6 and 9 seconds and the long one at 10. The next short one comes at 13,
// not 12, because the long idle restarts the short wait as well. The watch stops at 13.5, before a
// sixth can fire.
TEST_F(HeroineTest, ShortIdlesEveryThreeSecondsLongOneAtTen) {
    Make();
    auto fired = Watch(13.5f);
    ASSERT_GE(fired.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(IsLong(fired[static_cast<size_t>(i)].second));
        EXPECT_NEAR(fired[static_cast<size_t>(i)].first, 3.0f * static_cast<float>(i + 1), 0.15f);
    }
    EXPECT_TRUE(IsLong(fired[3].second));
    EXPECT_NEAR(fired[3].first, 10.0f, 0.15f);
    ASSERT_EQ(fired.size(), 5u);
    EXPECT_FALSE(IsLong(fired[4].second));
    EXPECT_NEAR(fired[4].first, 13.0f, 0.15f);
}

TEST_F(HeroineTest, TutorialModeAlwaysThinks) {
    Make();
    heroine->SetTutorialMode(true);
    for (int round = 0; round < 3; ++round) {
        // Each round lasts just over the ten-second long wait, so the long idle is the last thing
        // fired in it. Repeating the round makes it unlikely that a free choice between the two
        // long idles would pass by luck.
        auto fired = Watch(10.1f);
        ASSERT_FALSE(fired.empty());
        EXPECT_EQ(fired.back().second, "thinking");
    }
}

TEST_F(HeroineTest, EmptyListAndMissingAnimatorDoNothing) {
    Make();
    // An empty list leaves nothing to pick from and must raise no trigger.
    heroine->PlayRandomAnim({});
    EXPECT_FALSE(animator->GetBool("idle1"));
    GameObject* bare = GameObject::Create("bare");
    // This heroine has no Animator beside her, so merely getting past PlayAnim is the result being
    // tested.
    auto* lone = bare->AddComponent<OrinthavelCharacter>();
    RunFrames(1);
    lone->PlayAnim("wave");   // no state machine: ignored
    SUCCEED();
}

}  // namespace

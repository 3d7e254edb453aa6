/*
 * Steps a particle system by whole frames and checks its emission rate, particle cap, lifetimes
 * and drawn positions. Tests build the system through one helper and then either let it play by
 * itself or emit by hand.
 */
#include <algorithm>
#include "common/GameHarness.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"

namespace {
class ParticleSystemTest : public GameHarness {
protected:
    ParticleSystem* Make(bool autoPlay) {
        GameObject* go = GameObject::Create("sparks");
        go->transform()->localPosition = {2, 3, 0};
        auto* ps = go->AddComponent<ParticleSystem>();
        // This is set after AddComponent has returned, so it only counts because playing begins on
        // the first frame.
        ps->playOnAwake = autoPlay;
        ps->startLifetime = 1;
        ps->emissionRate = 30;
        return ps;
    }
};
}  // namespace

TEST_F(ParticleSystemTest, PlaysOnItsFirstFrameEmitsAtTheRateAndParticlesDie) {
    ParticleSystem* ps = Make(true);
    EXPECT_FALSE(ps->isPlaying());
    RunFrames(1);
    EXPECT_TRUE(ps->isPlaying());
    RunFrames(14);                       // 0.5 s at 30 per second
    EXPECT_NEAR(ps->particleCount(), 15, 1);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    int live = ps->particleCount();
    RunFrames(1);
    EXPECT_LE(ps->particleCount(), live);
    EXPECT_GT(ps->particleCount(), 0);   // stopping keeps live particles
    // A particle lives 1 s, or 30 frames, so 31 more frames outlast even the newest one.
    RunFrames(31);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, EmitRespectsTheCapAndLifetimesCanBeCut) {
    ParticleSystem* ps = Make(false);
    ps->maxParticles = 5;
    ps->Emit(8);
    EXPECT_EQ(ps->particleCount(), 5);
    // One frame takes about 0.033 s and leaves 0.017 s, so the particle survives the first frame
    // and dies in the second, while the other four still have most of their 1 s.
    ps->GetParticles()[0].remainingLifetime = 0.05f;
    RunFrames(1);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_FALSE(ps->isPlaying());       // emitting by hand does not start the system
    RunFrames(1);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleSystemTest, LiveParticlesAreDrawnAroundTheSystem) {
    GameObject::Create("cam")->AddComponent<Camera>();
    ParticleSystem* ps = Make(false);
    // Without speed the particles stay where the system is, which allows an exact comparison of
    // the centre.
    ps->startSpeed = 0;
    ps->Emit(3);
    RunFrames(1);
    auto items = Graphics::Find(DrawKind::Particle);
    ASSERT_EQ(items.size(), 3u);
    // (2, 3) with a camera at the origin: 128 pixels per unit from the centre (360, 640).
    EXPECT_EQ(items[0]->center, Vector2(360 + 256, 640 + 384));
}

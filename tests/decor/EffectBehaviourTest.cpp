// The small effect behaviours of the effect templates: particle switches, spawners, the
// white flash, the material feeds and the facet split.
#include <cmath>
#include <gtest/gtest.h>
#include "app/startup/GameSetup.h"
#include "common/GameHarness.h"
#include "effects/CustomLight.h"
#include "effects/ParticleScaler2.h"
#include "effects/ParticleSwitches.h"
#include "effects/SplitTriangles.h"
#include "effects/WhiteFlash.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/pool/GameObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "saga/SagaTemplates.h"

// Runs effect components inside the game harness, on objects instantiated from the saga templates
// or on bare objects built in the test, and checks what they leave behind. Each test begins with
// the game content registered and one main camera in the scene. It then acts on a component or
// lets simulated time pass, and reads the result from the particle systems, sprites, transforms,
// materials or meshes the component works on. Timed behaviour is pinned by checks on both sides of
// the moment it should happen.
class EffectBehaviourTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        RegisterGameContent();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        // The camera matrix checks in the material test depend on this position: its view matrix
        // must carry (0, 0, -10) to the origin.
        cam->transform()->localPosition = {0, 0, -10};
        cam->AddComponent<Camera>()->orthographicSize = 5;
    }
    static ParticleSystem* System(const char* name, bool playing) {
        auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
        // With playOnAwake off, the explicit Play() decides the state, so an idle system stays
        // idle until the switch under test starts it.
        ps->playOnAwake = false;
        if (playing) ps->Play();
        return ps;
    }
};

TEST_F(EffectBehaviourTest, WhiteFlashRestartsItsWholeFlashEachTimeItIsEnabled) {
    GameObject* flash = Instantiate(SagaTemplates::kWhiteFlash);
    ASSERT_TRUE(flash && flash->GetComponent<WhiteFlash>());
    GameObject* glows = flash->FindChild("FrontGlows");
    ParticleSystem* snow = flash->FindChild("Snow")->GetComponent<ParticleSystem>();
    auto* sprite = glows->GetComponent<SpriteRenderer>();
    RunFrames(1);
    EXPECT_FALSE(snow->isPlaying());
    RunSeconds(0.5);   // bright and still swelling; the snow has begun
    EXPECT_GT(sprite->color.r, 0.95f);
    EXPECT_GT(glows->transform()->localScale.x, 30);
    EXPECT_LT(glows->transform()->localScale.x, 80);
    EXPECT_TRUE(snow->isEmitting());
    EXPECT_FLOAT_EQ(glows->transform()->position().z, -60);
    RunSeconds(1.6);   // 2.1 s: full size and dark again
    EXPECT_FLOAT_EQ(glows->transform()->localScale.x, 90);
    EXPECT_LT(sprite->color.r, 0.02f);

    // No frame runs between the switch off and on and the scale check, so enabling itself has to
    // reset the glow. The scale stood at 90 before, far outside the 0.02 tolerance.
    flash->SetActive(false);
    flash->SetActive(true);
    EXPECT_NEAR(glows->transform()->localScale.x, 0.01f, 0.02f);
    EXPECT_FALSE(snow->isEmitting());
    // The snow waits again after the restart. It is still silent at 0.2 s, while the first run had
    // it emitting by about 0.5 s, so its delay lies between the two.
    RunSeconds(0.2);
    EXPECT_FALSE(snow->isEmitting());
    RunSeconds(0.3);
    EXPECT_GT(sprite->color.r, 0.95f);
    EXPECT_LT(glows->transform()->localScale.x, 80);
}

TEST_F(EffectBehaviourTest, ParticleSwitchesLeavePlayingSystemsAndLetLiveParticlesPlayOut) {
    ParticleSystem* playing = System("playing", true);
    // A playing system with emission off shows whether StartEmission skips it: if it were handled
    // like the idle one, its emission would come on.
    playing->emissionEnabled = false;
    ParticleSystem* idle = System("idle", false);
    idle->emissionEnabled = false;
    auto* switches = GameObject::Create("switches")->AddComponent<StartStopParticles>();
    // The last entry is an empty reference, which both StartEmission and StopEmission have to pass
    // over.
    switches->particles = {Ref<ParticleSystem>(playing), Ref<ParticleSystem>(idle), Ref<ParticleSystem>()};
    switches->StartEmission();
    EXPECT_FALSE(playing->emissionEnabled);   // untouched
    EXPECT_TRUE(idle->isEmitting());
    RunSeconds(0.5);
    ASSERT_GT(idle->particleCount(), 0);
    // Stopping cuts only the emission. The system must keep playing, or the particles already in
    // the air would freeze or vanish instead of living out their time.
    switches->StopEmission();
    EXPECT_FALSE(idle->emissionEnabled);
    EXPECT_TRUE(idle->isPlaying());
    EXPECT_GT(idle->particleCount(), 0);

    auto* trail = GameObject::Create("trail")->AddComponent<LineDestroyTrail>();
    // Emission was left off by the steps above, so it is turned on here; otherwise the check after
    // StopAll would pass without StopAll doing anything.
    playing->emissionEnabled = true;
    trail->particles = {Ref<ParticleSystem>(playing)};
    trail->StopAll();
    EXPECT_FALSE(playing->emissionEnabled);

    // The wand burst and the dust pair switch their objects with the systems.
    ParticleSystem* wand = System("wand", false);
    // Starting from an inactive object makes the activation prove two things, that the object is
    // switched on and that its system plays.
    wand->gameObject()->SetActive(false);
    auto* tsy = GameObject::Create("tsy")->AddComponent<TSYFXSpawn>();
    tsy->wandExplode = Ref<ParticleSystem>(wand);
    tsy->ActivateWandExplosion();
    EXPECT_TRUE(wand->gameObject()->activeSelf());
    EXPECT_TRUE(wand->isPlaying());
    tsy->DeactivateWandExplosion();
    EXPECT_FALSE(wand->gameObject()->activeSelf());
    EXPECT_FALSE(wand->isPlaying());
    auto* fx = GameObject::Create("fx")->AddComponent<ActivateFX>();
    fx->dustFX = Ref<ParticleSystem>(System("dust", false));
    fx->dustMagic = Ref<ParticleSystem>(System("magic", false));
    // One object starts active and the other inactive, so ActivatingFX is checked from both
    // states.
    fx->dustMagic->gameObject()->SetActive(false);
    fx->ActivatingFX();
    EXPECT_TRUE(fx->dustFX->isPlaying());
    EXPECT_TRUE(fx->dustMagic->isPlaying());
    EXPECT_TRUE(fx->dustMagic->gameObject()->activeSelf());
}

TEST_F(EffectBehaviourTest, SpawnersPlaceTheirCopiesAndTakeThemBackInTime) {
    GameObject* host = GameObject::Create("host");
    host->transform()->localPosition = {1, 1, 0};
    auto* spawn = host->AddComponent<SpawnExplosion>();
    spawn->explosion = SagaTemplates::kUnlockBurst;
    // The Ref reads as false once its object is destroyed, which lets the test ask about the burst
    // after its lifetime has ended.
    Ref<GameObject> boom(spawn->InstantiateExplosion());
    ASSERT_TRUE(boom);
    // The host stands at (1, 1, 0), so the burst appears offset from it by (0, 2, -2).
    EXPECT_EQ(boom->transform()->position(), Vector3(1, 3, -2));
    RunSeconds(1.9);
    EXPECT_TRUE(boom);
    RunSeconds(0.3);
    EXPECT_FALSE(boom);

    auto* pooling = host->AddComponent<SimpleDelayedPooling>();
    pooling->Prefab = SagaTemplates::kUnlockBurst;
    pooling->DespawnDelay = 0.5f;
    GameObject* copy = pooling->SpawnPrefab();
    ASSERT_TRUE(copy);
    const Vector3 at = copy->transform()->position();
    // The distance is measured from the world origin, not from the host at (1, 1, 0), and the
    // small excess over 6 absorbs float rounding.
    EXPECT_LE(Vector2(at.x, at.y).magnitude(), 6.0001f);
    EXPECT_FLOAT_EQ(at.z, 0);
    EXPECT_FALSE(copy->transform()->parent());
    // The checks at 0.4 s and 0.6 s straddle the 0.5 s DespawnDelay. The copy is only deactivated,
    // so the raw pointer stays usable for the comparison that follows.
    RunSeconds(0.4);
    EXPECT_TRUE(copy->activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(pooling->SpawnPrefab(), copy);   // the copy given back is taken again
    EXPECT_EQ(pooling->pool()->totalCount(), 1);
}

TEST_F(EffectBehaviourTest, MaterialFeedsFollowTheCameraAndTheLight) {
    GameObject* go = GameObject::Create("scaled");
    go->transform()->localPosition = {1, 2, 3};
    go->transform()->localScale = {2, 2, 2};
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->sharedMaterial = Material::Create("Scaled");
    go->AddComponent<ParticleScaler2>();
    // A scaler without a particle system beside it must come through the frame build without harm.
    GameObject::Create("no system")->AddComponent<ParticleScaler2>();
    // No RunFrames comes first, so the values have to reach the material by the time the frame is
    // built.
    Graphics::BuildFrame(720, 1280);
    Material* m = ps->sharedMaterial.get();
    EXPECT_EQ(m->GetVector("_Center"), Vector4(1, 2, 3, 0));
    EXPECT_EQ(m->GetVector("_Scaling"), Vector4(2, 2, 2, 0));
    const Matrix4x4 view = m->GetMatrix("_Camera");
    EXPECT_EQ(view.MultiplyPoint({0, 0, -10}), Vector3(0, 0, 0));   // the camera sits at its own origin
    // A matrix times its inverse is the identity; the tolerance allows for float error in the
    // inversion.
    const Matrix4x4 back = view * m->GetMatrix("_CameraInv");
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(back(i, j), i == j ? 1 : 0, 1e-5f);

    GameObject* lamp = GameObject::Create("lamp");
    lamp->transform()->localPosition = {3, 4, 5};
    auto* light = lamp->AddComponent<Light>();
    light->range = 2;
    light->intensity = 0.5f;
    light->color = {1, 0.5f, 0, 1};
    GameObject* lit = GameObject::Create("lit");
    auto* sprite = lit->AddComponent<SpriteRenderer>("Saga/Slipper");
    sprite->sharedMaterial = Material::Create("Lit");
    auto* feed = lit->AddComponent<CustomLight>();
    RunFrames(1);
    EXPECT_FALSE(sprite->sharedMaterial->HasProperty("lightColor"));   // no light set: nothing
    // The light is assigned after a frame has already run, so the feed must notice it later and
    // not only at its start.
    feed->light = Ref<Light>(light);
    RunFrames(1);
    Material* lm = sprite->sharedMaterial.get();
    EXPECT_EQ(lm->GetVector("worldSpaceLightPosition"), Vector4(3, 4, 5, 0));
    EXPECT_EQ(lm->GetVector("lightAttenuation"), Vector4(1, 0, 0.25f, 0));
    // Each colour channel is scaled by the intensity: 1 * 0.5 = 0.5, 0.5 * 0.5 = 0.25 and 0 stays
    // 0.
    EXPECT_EQ(lm->GetVector("lightColor"), Vector4(0.5f, 0.25f, 0, 0));
}

TEST_F(EffectBehaviourTest, SplitTrianglesGivesEachTriangleItsOwnVerticesAndNormal) {
    auto square = [] {
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // The two triangles share corners 0 and 2, so four vertices serve six corners until the
        // split.
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        return mesh;
    };
    struct Case { float perturb; };
    for (Case c : {Case{0}, Case{0.5f}}) {
        SCOPED_TRACE(c.perturb);
        GameObject* go = GameObject::Create("facets");
        auto* filter = go->AddComponent<MeshFilter>();
        filter->sharedMesh = square();
        go->AddComponent<SplitTriangles>()->perturb = c.perturb;
        RunFrames(1);
        const Mesh& m = *filter->sharedMesh;
        ASSERT_EQ(m.vertices.size(), 6u);
        EXPECT_EQ(m.GetTriangles(0), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        // Slot 4 is the second corner of the second triangle (0, 2, 3), so it holds old vertex 2.
        // Slot 5 likewise takes the uv of old vertex 3.
        EXPECT_EQ(m.vertices[4], Vector3(1, 1, 0));
        EXPECT_EQ(m.uv[5], Vector2(0, 1));
        ASSERT_EQ(m.normals.size(), 6u);
        // Triangle k owns slots 3k to 3k + 2. Its three normals must be equal and of unit length,
        // with or without perturbation.
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(m.normals[3 * k], m.normals[3 * k + 1]);
            EXPECT_EQ(m.normals[3 * k], m.normals[3 * k + 2]);
            EXPECT_NEAR(m.normals[3 * k].magnitude(), 1, 1e-5f);
        }
        // The exact direction is checked only without perturbation: the edges (1, 0, 0) and (1, 1,
        // 0) of the first triangle have the cross product (0, 0, 1).
        if (c.perturb == 0) {
            EXPECT_EQ(m.normals[0], Vector3(0, 0, 1));
            EXPECT_EQ(m.normals[3], Vector3(0, 0, 1));
        }
    }
}

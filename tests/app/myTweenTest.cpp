/*
 * Checks timed fades, delayed switches and particle control by stepping frames of a thirtieth of a
 * second and reading the components in between. With no delay, a fade takes its first step inside
 * the call and one more in each later frame, so N frames after the call it has done step N + 1.
 * Delays are counted in the same frames: 0.5 s is 15 of them. The tests share one object with a
 * sprite, and those that need children, groups or particles add their own. The last test drives
 * ParticleScaler by itself, without the tween.
 */
#include <cmath>
#include <vector>
#include "app/fx/myTween.h"
#include "common/GameHarness.h"
#include "effects/ParticleScaler.h"
#include "engine/Engine.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIImage.h"

namespace {
class myTweenTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        fx = myTween::Instance();
        obj = GameObject::Create("faded");
        sprite = obj->AddComponent<SpriteRenderer>("tile");
    }
    // Play on awake is off so that a system seen playing was started by the call under test or by
    // the test itself.
    ParticleSystem* AddParticles(GameObject* go) {
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        return ps;
    }
    myTween* fx = nullptr;
    GameObject* obj = nullptr;
    SpriteRenderer* sprite = nullptr;
};
}  // namespace

// A step lasts about 0.033 s, slightly less than a frame: 0.7 / 0.033 = 21.2 gives 22, and 1.0 /
// 0.033 = 30.3 gives 31. A time of zero still gives one step, the one that sets the final value.
TEST_F(myTweenTest, StepCountIsTimeOverAStepRoundedUp) {
    struct Case { float time; int steps; };
    for (Case c : {Case{0.7f, 22}, Case{1.0f, 31}, Case{0.033f, 1}, Case{0.0001f, 1}, Case{0, 1}, Case{0.5f, 16}})
        EXPECT_EQ(myTween::StepCount(c.time), c.steps) << c.time;
}

TEST_F(myTweenTest, AlphaFadeTakesTwentyTwoStepsOverPointSevenSeconds) {
    GameObject* child = GameObject::Create("child", obj->transform());
    auto* group = child->AddComponent<CanvasGroup>();
    auto* text = child->AddComponent<TextMesh>();
    sprite->color = Color(0.2f, 0.4f, 0.6f, 1);

    fx->SpriteAlphaFade(obj, 0, 0.7f, 0);
    std::vector<float> alphas{sprite->color.a};   // the first step ran within the call
    std::vector<float> groups{group->alpha};
    for (int f = 0; f < 25; ++f) {
        RunFrames(1);
        alphas.push_back(sprite->color.a);
        groups.push_back(group->alpha);
    }
    // Starts at 1 for the step made inside the call, which came before the first sample and so
    // shows up in no comparison.
    int changes = 1;
    for (size_t i = 1; i < alphas.size(); ++i) changes += alphas[i] != alphas[i - 1];
    EXPECT_EQ(changes, 22);
    EXPECT_GT(alphas[20], 0);            // step 21
    EXPECT_EQ(alphas[21], 0);            // step 22, 21 frames after the first, lands exactly
    EXPECT_EQ(text->color.a, 0);
    // Every step starts from the present value: squared factor for renderers, plain for groups.
    EXPECT_NEAR(alphas[4], 0.89f, 0.01f);
    EXPECT_NEAR(alphas[10], 0.32f, 0.01f);
    EXPECT_NEAR(alphas[15], 0.02f, 0.01f);
    // Step 5 multiplies what is left by 1 - 5/22. With the four steps before it that makes 0.47,
    // where the squared factor, 1 - 25/484 at that step, leaves the sprite at 0.89.
    EXPECT_NEAR(groups[4], 0.47f, 0.01f);
    EXPECT_NEAR(groups[10], 0.02f, 0.01f);
    EXPECT_EQ(sprite->color.r, 0.2f);   // only the alpha moves
}

TEST_F(myTweenTest, ZeroTimeFadesSetAtOnceOrAfterTheirDelay) {
    fx->SpriteAlphaFade(obj, 0, 0, 0);
    EXPECT_EQ(sprite->color.a, 0);
    // The last two arguments are the time and the delay. The colour must hold for 29 frames and
    // change in the 30th, one second after the call.
    fx->SpriteColorFade(obj, Color(0, 1, 0, 1), 0, 1.0f);
    RunFrames(29);
    EXPECT_EQ(sprite->color, Color(1, 1, 1, 0));
    RunFrames(1);
    EXPECT_EQ(sprite->color, Color(0, 1, 0, 1));
}

TEST_F(myTweenTest, CanvasGroupFadeFollowsTheSquaredFactor) {
    auto* group = obj->AddComponent<CanvasGroup>();
    fx->CanvasGroupAlphaFade(obj, 0, 0.7f, 0);
    EXPECT_NEAR(group->alpha, 1 - 1.0f / 484, 1e-5);   // step 1 of 22
    RunFrames(4);
    // Step 5. Each step starts from the present value, which gives 0.89; measured from the start
    // value it would be 1 - 25/484 = 0.95.
    EXPECT_NEAR(group->alpha, 0.89f, 0.01f);
}

TEST_F(myTweenTest, FadesSkipInactivePartsAndEndWhenTheirObjectIsGone) {
    GameObject* hidden = GameObject::Create("hidden", obj->transform());
    auto* hiddenSprite = hidden->AddComponent<SpriteRenderer>("x");
    hidden->SetActive(false);
    fx->SpriteAlphaFade(obj, 0, 0.7f, 0);
    RunFrames(5);
    // Six steps have passed the hidden child by. The seventh finds it active and takes it from 1
    // to about 0.9.
    hidden->SetActive(true);   // taken in from the next step on
    RunFrames(1);
    EXPECT_LT(hiddenSprite->color.a, 1);
    Destroy(obj);
    // Runs well past the 15 steps that were left, so the fade has to cope with its object
    // disappearing midway.
    RunFrames(30);
    EXPECT_EQ(Engine::FindObjectsOfType<SpriteRenderer>().size(), 0u);
}

TEST_F(myTweenTest, SaturationAndEmissiveTouchOnlyMaterialsThatHaveThem) {
    sprite->sharedMaterial = Material::Create("lit");
    sprite->sharedMaterial->SetFloat("_Saturation", 1);
    sprite->sharedMaterial->SetVector("_EmissiveColor", {0.5f, 0.5f, 0.5f, 1});
    GameObject* plain = GameObject::Create("plain", obj->transform());
    auto* plainSprite = plain->AddComponent<SpriteRenderer>("y");
    plainSprite->sharedMaterial = Material::Create("unlit");

    fx->FadeEmissive(obj, 1, 0, 0.25f, 0, 0);
    // The fourth component goes from 1 to 0 as well, although the call names just three.
    EXPECT_EQ(sprite->sharedMaterial->GetVector("_EmissiveColor"), Vector4(1, 0, 0.25f, 0));
    // Setting a vector on a material creates the property, as the lines above do for the lit one.
    // The fade must therefore check for it first, or the plain material would gain one.
    EXPECT_FALSE(plainSprite->sharedMaterial->HasProperty("_EmissiveColor"));

    fx->FadeEmissive(obj, 0, 0, 0, 0.7f, 0);
    RunFrames(10);
    // An ease-in from the start value: (11/22)^2 of the way after step 11.
    EXPECT_NEAR(sprite->sharedMaterial->GetVector("_EmissiveColor").x, 1 - 0.25f, 1e-4);

    // Starts while the emissive fade still has half its steps to go; the two work on different
    // properties of the same material.
    fx->FadeSaturation(obj, 0, 0.7f, 0);
    RunFrames(25);
    EXPECT_EQ(sprite->sharedMaterial->GetFloat("_Saturation"), 0);
    EXPECT_FALSE(plainSprite->sharedMaterial->HasProperty("_Saturation"));
}

TEST_F(myTweenTest, ImageColorFadeTintsTheMaterialWhenThereIsOne) {
    GameObject* ui = GameObject::Create("ui");
    auto* withMaterial = ui->AddComponent<UIImage>();
    withMaterial->material = Material::Create("ui");
    withMaterial->material->SetColor("_Color", Color::white());
    GameObject* ui2 = GameObject::Create("ui2", ui->transform());
    auto* plain = ui2->AddComponent<UIImage>();
    // One call covers the object and its child. Where the material has the tint, the image's own
    // colour stays white; without a material, the image's colour takes it.
    fx->ImageColorFade(ui, Color(1, 0, 0, 1), 0);
    EXPECT_EQ(withMaterial->material->GetColor("_Color"), Color(1, 0, 0, 1));
    EXPECT_EQ(withMaterial->color, Color::white());
    EXPECT_EQ(plain->color, Color(1, 0, 0, 1));
}

TEST_F(myTweenTest, DelayedSwitchActsAfterItsDelay) {
    fx->Activate(obj, false, 0);
    EXPECT_FALSE(obj->activeSelf());
    // The object is off during the wait, and the switch still comes on time, in the 15th frame.
    fx->Activate(obj, true, 0.5f);
    RunFrames(14);
    EXPECT_FALSE(obj->activeSelf());
    RunFrames(1);
    EXPECT_TRUE(obj->activeSelf());
}

// Nothing calls a started hide off: a show asked for while it is under way finds the object
// still on and does nothing, and a later delayed show does not stop an earlier hide either.
TEST_F(myTweenTest, AStartedHideIsNotCalledOffByAShow) {
    fx->SpriteAlphaFade(obj, 0, myTween::kFadeTime, 0);
    fx->Activate(obj, false, myTween::kFadeTime);
    RunFrames(5);
    // The object is still active at this point, so the show counts as already done and changes
    // nothing; the hide then runs to its end.
    fx->ActivateFade(obj, true, 0);
    RunFrames(40);
    EXPECT_FALSE(obj->activeSelf()) << "the object ends hidden";
    EXPECT_FLOAT_EQ(sprite->color.a, 0);

    obj->SetActive(true);
    // The show falls due at frame 6, when the object is already on, and the hide at frame 15. The
    // order of the calls does not matter, just the moments.
    fx->Activate(obj, false, 0.5f);
    fx->Activate(obj, true, 0.2f);
    RunFrames(30);
    EXPECT_FALSE(obj->activeSelf()) << "each switch acts at its own moment; the hide came last";
}

TEST_F(myTweenTest, HideWithFadeStartsPointSevenBeforeItsDelay) {
    // The delay is when the object goes off, so the fade has to begin 0.7 s earlier: at 1.3 s,
    // frame 39. Its 22nd step then falls on frame 60, the frame of the switch.
    fx->ActivateFade(obj, false, 2.0f, false);
    RunFrames(38);
    EXPECT_EQ(sprite->color.a, 1);
    RunFrames(1);   // 1.3 s
    EXPECT_LT(sprite->color.a, 1);
    RunFrames(20);
    EXPECT_TRUE(obj->activeSelf());
    RunFrames(1);   // 2.0 s
    EXPECT_FALSE(obj->activeSelf());

    GameObject* other = GameObject::Create("other");
    // No delay leaves no room for a fade, so the object goes off within the call.
    fx->ActivateFade(other, false, 0, false);
    EXPECT_FALSE(other->activeSelf());
}

TEST_F(myTweenTest, ShowWithFadeSwitchesOnAfterTheDelayAndStartsParticlesLater) {
    obj->SetActive(false);
    ParticleSystem* ps = AddParticles(obj);
    fx->ActivateFade(obj, true, 1.0f, false);
    RunFrames(29);
    EXPECT_FALSE(obj->activeSelf());
    RunFrames(1);   // 1.0 s: on, from alpha 0
    EXPECT_TRUE(obj->activeSelf());
    // The first step is made in the frame of the switch, so alpha is already 1/484, about 0.002,
    // rather than exactly zero.
    EXPECT_LT(sprite->color.a, 0.01f);
    RunFrames(2);
    EXPECT_FALSE(ps->isPlaying());
    // The particles wait a further 0.1 s after the object comes on, which is three frames.
    RunFrames(1);   // 1.1 s
    EXPECT_TRUE(ps->isPlaying());
    RunFrames(20);
    EXPECT_EQ(sprite->color.a, 1);

    // Asking for the state it is already in does nothing, particles included.
    ps->Stop();
    fx->ActivateFade(obj, true, 0, false);
    RunFrames(5);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(myTweenTest, AdditiveShowAndHideFadeThroughWhiteAndBlack) {
    sprite->color = Color(0.5f, 0.5f, 0.5f, 1);
    // The additive variant fades the colour to black and leaves alpha at 1. The fade starts at 0.3
    // s, frame 9, so that its 22nd step falls on frame 30 with the switch.
    fx->ActivateFade(obj, false, 1.0f, true);
    RunFrames(30);
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_NEAR(sprite->color.r, 0, 1e-3);   // switched off in the frame of the last step
    EXPECT_EQ(sprite->color.a, 1);
    fx->ActivateFade(obj, true, 0, true);
    RunFrames(22);
    // The show ends at plain white, not at the grey the sprite had before it was hidden.
    EXPECT_EQ(sprite->color, Color::white());
}

TEST_F(myTweenTest, StoppingParticlesCutsLongLivesToTheDuration) {
    ParticleSystem* ps = AddParticles(obj);
    // With no emission, the three particles set below stay the only ones, and the count can be
    // checked afterwards.
    ps->emissionEnabled = false;
    ps->Play();
    std::vector<ParticleSystem::Particle> list(3);
    list[0].remainingLifetime = 0.3f;
    list[1].remainingLifetime = 0.8f;
    list[2].remainingLifetime = 2.0f;
    for (auto& p : list) p.startLifetime = 3;
    ps->SetParticles(list);
    fx->ActivateParticleSystem(obj, false, 0, 0.5f);
    float before[3];
    for (int i = 0; i < 3; ++i) before[i] = ps->particles()[i].remainingLifetime;
    RunFrames(1);
    ASSERT_EQ(ps->particleCount(), 3);
    float dt = before[0] - ps->particles()[0].remainingLifetime;   // what the frame itself took
    // Holds only if the call itself left the short life at 0.3, since the frame's own share is
    // taken off separately. The longer two read 0.5 with nothing taken off, so they are cut after
    // the frame has aged them.
    EXPECT_NEAR(ps->particles()[0].remainingLifetime, 0.3f - dt, 1e-4);
    EXPECT_NEAR(ps->particles()[1].remainingLifetime, 0.5f, 1e-4);
    EXPECT_NEAR(ps->particles()[2].remainingLifetime, 0.5f, 1e-4);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->emissionEnabled);
    (void)before;
}

TEST_F(myTweenTest, DirectRestartReappliesTheParticleScale) {
    obj->transform()->localScale = {2, 2, 2};
    ParticleSystem* ps = AddParticles(obj);
    ps->startSize = 0.5f;
    ps->startSpeed = 3;
    auto* scaler = obj->AddComponent<ParticleScaler>();
    scaler->SetEnabled(false);   // only the restart applies it here
    fx->ActivateParticleSystemDirect(obj, true);
    EXPECT_TRUE(ps->isPlaying());
    // The restart works within the call, with no frame run: world scale 2 makes size 0.5 into 1
    // and speed 3 into 6.
    EXPECT_FLOAT_EQ(ps->startSize, 1.0f);
    EXPECT_FLOAT_EQ(ps->startSpeed, 6.0f);
    fx->ActivateParticleSystemDirect(obj, false);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(myTweenTest, ParticleScalerFollowsTheWorldScaleOnlyWhenItMoved) {
    ParticleSystem* ps = AddParticles(obj);
    ps->startSize = 0.4f;
    ps->startSpeed = 2;
    auto* scaler = obj->AddComponent<ParticleScaler>();
    scaler->scaleMultiplier = 2;
    RunFrames(2);
    EXPECT_FLOAT_EQ(ps->startSize, 0.8f);   // scale 1 x multiplier 2
    EXPECT_FALSE(ps->isPlaying());           // a stopped system stays stopped

    ps->Play();
    // A change of 0.00005 is too small to count. Had it been applied, the size would be 0.80004
    // and the check below would fail.
    obj->transform()->localScale = {1.00005f, 1, 1};   // below the threshold
    RunFrames(1);
    EXPECT_FLOAT_EQ(ps->startSize, 0.8f);
    obj->transform()->localScale = {3, 1, 1};
    RunFrames(1);
    // Stretching x alone is enough to be followed: 0.4 x 3 x 2 = 2.4, and the speed 2 x 3 x 2 =
    // 12. The system was playing before the change and must still be playing after it.
    EXPECT_FLOAT_EQ(ps->startSize, 2.4f);
    EXPECT_FLOAT_EQ(ps->startSpeed, 12.0f);
    EXPECT_TRUE(ps->isPlaying());

    GameObject* bare = GameObject::Create("bare");
    bare->AddComponent<ParticleScaler>()->ForceValues();   // no particle system: nothing to do
    RunFrames(1);
}

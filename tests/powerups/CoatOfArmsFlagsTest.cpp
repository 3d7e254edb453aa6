// The scenery's flags that the coat of arms raises.
#include "effects/CoatOfArmsFlags.h"
#include "powerups/PowerupFixture.h"

namespace {

// Takes one set of flags through its whole life: hidden models, raised copies, copies thrown
// upward, copies destroyed. Activate is called by hand and frames are run between the checks.
class CoatOfArmsFlagsTest : public PowerupFixture {};

TEST_F(CoatOfArmsFlagsTest, RaisedOnceBlownAwayAndGoneTwoSecondsLater) {
    GameObject* env = GameObject::Create("Environment05");
    CoatOfArmsFlags* flags = CoatOfArmsFlags::AddTo(env);
    RunFrames(2);
    ASSERT_EQ(flags->interactiveCloths.size(), 2u);
    for (const auto& c : flags->interactiveCloths) EXPECT_FALSE(c->gameObject()->activeSelf()) << "the models stay hidden";
    // Lowering flags that were not raised has to leave isActivated false.
    flags->Activate(false);
    EXPECT_FALSE(flags->isActivated);

    flags->Activate(true);
    std::vector<Ref<GameObject>> first = flags->newCloths;
    flags->Activate(true);
    EXPECT_EQ(flags->newCloths, first) << "one set of copies";
    for (const auto& c : first) ASSERT_TRUE(c && c->activeSelf());
    EXPECT_TRUE(flags->attachedColliders[0]->activeSelf());

    flags->Activate(false);
    EXPECT_FALSE(flags->attachedColliders[0]->activeSelf());
    // Read straight after Activate(false), before a frame runs, so the copies still exist.
    for (const auto& c : first) {
        float up = c->GetComponent<FlagCloth>()->externalAcceleration.y;
        EXPECT_GE(up, 450);
        EXPECT_LE(up, 550);
    }
    RunSeconds(1.5);
    for (const auto& c : first) EXPECT_TRUE(c) << "still flying off";
    // Now 1.5 + 0.7 = 2.2 s have passed, and the references to destroyed copies read as false.
    RunSeconds(0.7);
    for (const auto& c : first) EXPECT_FALSE(c);
}

}  // namespace

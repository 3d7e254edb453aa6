/*
 * Runs a dust counter, built by hand, against the player's fairyDust balance and checks the number
 * it shows and the scale of its bag. Set-up gives a balance of 100 and runs one frame, so a test
 * starts from a settled counter, then changes the balance, runs frames and reads the result. With
 * sync on the number jumps to the balance; with sync off it walks there over several frames.
 */
#include <gtest/gtest.h>
#include "app/player/UserData.h"
#include "common/GameHarness.h"
#include "effects/DustContainer.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/TextMesh.h"

class DustContainerTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        UserData::Instance()->fairyDust = 100;
        GameObject* go = GameObject::Create("DustContainer");
        counter = go->AddComponent<DustContainer>();
        counter->text = GameObject::Create("Text", go->transform())->AddComponent<TextMesh>();
        counter->button = GameObject::Create("Button", go->transform());
        counter->bag = GameObject::Create("Bag", go->transform());
        GameObject::Create("Arrow", go->transform())->SetActive(false);
        GameObject::Create("BackGlow", go->transform())->SetActive(false);
        RunFrames(1);
    }
    std::string Shown() const { return counter->text->text; }
    float Bag() const { return counter->bag->transform()->localScale.x; }
    // The values shown as the counter runs until it settles.
    std::vector<std::string> Count(int frames) {
        // Repeats in a row are folded, so frames between two steps add nothing: 100, 100, 150 is
        // kept as 100, 150.
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            if (seen.empty() || seen.back() != Shown()) seen.push_back(Shown());
        }
        return seen;
    }
    DustContainer* counter = nullptr;
};

TEST_F(DustContainerTest, SyncJumpsToTheBalance) {
    EXPECT_EQ(Shown(), "100");
    UserData::Instance()->fairyDust = 600;
    RunFrames(1);
    EXPECT_EQ(Shown(), "600");
    EXPECT_FLOAT_EQ(Bag(), 1);
}

TEST_F(DustContainerTest, CountingRiseStepsAndBumpsTheBag) {
    counter->sync = false;
    UserData::Instance()->fairyDust = 600;
    float biggest = 1;
    std::vector<std::string> seen;
    // The bag grows and shrinks again during the count, so its peak has to be sampled on every
    // frame.
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        biggest = std::max(biggest, Bag());
        if (seen.empty() || seen.back() != Shown()) seen.push_back(Shown());
    }
    // A rise of 500 is walked in ten steps of 50.
    const std::vector<std::string> expected{"100", "150", "200", "250", "300", "350", "400", "450", "500", "550", "600"};
    EXPECT_EQ(seen, expected);
    EXPECT_GT(biggest, 1.1f);
    EXPECT_LE(biggest, 1.5f + 1e-4f);
    RunFrames(90);
    EXPECT_NEAR(Bag(), 1, 0.01f);   // settled back
    EXPECT_EQ(counter->dustToAdd, 0);
}

TEST_F(DustContainerTest, SmallRiseCountsOneAFallCountsDown) {
    counter->sync = false;
    UserData::Instance()->fairyDust = 103;
    // A rise of 3 is too small for ten whole steps, so it moves by 1 each time.
    EXPECT_EQ(Count(60), (std::vector<std::string>{"100", "101", "102", "103"}));
    UserData::Instance()->fairyDust = 78;   // -2.5 a step
    auto seen = Count(120);
    // The size is asserted first because the next checks index the second and third values. Ten
    // steps of -2.5 lead from 103 to 78.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[1], "100");   // 100.5 truncated
    EXPECT_EQ(seen[2], "98");
    EXPECT_EQ(seen.back(), "78");
    EXPECT_NEAR(Bag(), 1, 1e-4f);   // a fall does not bump
}

TEST_F(DustContainerTest, StopTutorialRestoresTheLook) {
    counter->ActivateTutorial();
    EXPECT_TRUE(counter->gameObject()->FindChild("Arrow")->activeSelf());
    // The scale is knocked off by hand so that its return to one can be seen.
    counter->transform()->localScale = {1.4f, 1.4f, 1};
    counter->StopTutorial();
    EXPECT_FALSE(counter->gameObject()->FindChild("Arrow")->activeSelf());
    EXPECT_FALSE(counter->gameObject()->FindChild("BackGlow")->activeSelf());
    EXPECT_EQ(counter->transform()->localScale, Vector3::one());
}

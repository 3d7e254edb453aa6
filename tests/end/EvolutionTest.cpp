#include <gtest/gtest.h>
#include <vector>
#include "EndFixture.h"
#include "effects/BoardEvolution.h"
#include "effects/BranchGrow.h"
#include "engine/render/SpriteRenderer.h"

namespace {

class EvolutionTest : public EndFixture {};

TEST_F(EvolutionTest, TheThreeStepsGrowAtZeroPointEightAndOnePointSixSecondsAndOnlyOnce) {
    GameObject* frame = GameObject::Create("Frame");
    std::vector<SpriteRenderer*> pieces;
    std::vector<BranchGrow*> branches;
    for (int i = 0; i < 3; ++i) {
        GameObject* b = GameObject::Create("Branch" + std::to_string(i), frame->transform());
        GameObject* piece = GameObject::Create("Piece", b->transform());
        pieces.push_back(piece->AddComponent<SpriteRenderer>("end_ornament"));
        auto* grow = b->AddComponent<BranchGrow>();
        grow->growChain.emplace_back(piece);
        branches.push_back(grow);
    }
    auto* evolution = frame->AddComponent<BoardEvolution>();
    evolution->step1Sprites = {branches[0]};
    evolution->step2Sprites = {branches[1]};
    evolution->step3Sprites = {branches[2]};
    evolution->Awake();   // as the template's creation step runs it, with the lists set
    auto shown = [&] {
        int n = 0;
        for (SpriteRenderer* sr : pieces) n += sr->enabled();
        return n;
    };
    EXPECT_EQ(shown(), 0);
    evolution->EvolveAll();
    EXPECT_EQ(shown(), 1);
    RunSeconds(0.7);
    EXPECT_EQ(shown(), 1);
    RunSeconds(0.2);
    EXPECT_EQ(shown(), 2);
    RunSeconds(0.8);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(evolution->step, 3);
    evolution->Reset();
    EXPECT_EQ(shown(), 0);
    evolution->EvolveAll();
    RunSeconds(3);
    EXPECT_EQ(shown(), 3);
    for (BranchGrow* b : branches) b->Reset();
    evolution->EvolveAll();   // no reset of the steps: nothing grows
    RunSeconds(3);
    EXPECT_EQ(shown(), 0);
}

}  // namespace

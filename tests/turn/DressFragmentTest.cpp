// Dress fragments: revealed once every hiding slot of their block is broken, through the turn;
// their jump turns them upright; collected with or without a goal icon.
#include "board/kinds/DressFragment.h"
#include "board/objects/HidingSlot.h"
#include "turn/StoryKindFixture.h"

namespace {

class DressTest : public StoryKindFixture {
protected:
    // A 4 x 4 all-red board (the refill too) with the given hiding slots and fragments.
    ConnectGame* OpenDress(const std::string& slots, const std::string& fragments, int goal) {
        TurnLevel L;
        L.slots = slots;
        L.tiles = std::string(16 * 2, ' ');
        for (int i = 0; i < 16; ++i) L.tiles[static_cast<size_t>(2 * i)] = '3';
        L.rule = "R|R|R|R";
        if (goal > 0) L.props = "  " + Prop("TargetRibbons", std::to_string(goal)) + "\n";
        return OpenWith(L, ExtraLayer(L, "DressFragments", fragments));
    }
    DressFragment* At(uint32_t type) const {
        for (const auto& f : game->dressFragments)
            if (f && f->type == type) return f.get();
        return nullptr;
    }
};

// A spool under four one-hit slots at the bottom left, a ribbon standing at the top right.
const std::string kSlots = "18 18 18 66   18 18 18 66   66 66 18 18   66 66 18 18";
const std::string kFragments = "0 0 0 71   0 0 0 71   69 69 0 0   69 69 0 0";

}  // namespace

TEST_F(DressTest, TheLastBrokenSlotOfItsBlockRevealsItAndItIsCollected) {
    ConnectGame* g = OpenDress(kSlots, kFragments, 2);
    DressFragment* spool = At(LevelData::DRESS_SPOOL);
    ASSERT_TRUE(spool);
    EXPECT_EQ(spool->slots.size(), 4u);
    EXPECT_TRUE(spool->spool->activeSelf());
    EXPECT_FALSE(spool->ribbon->activeSelf());
    Ref<DressFragment> ref(spool);
    Play({{3, 0}, {3, 1}, {3, 2}});
    ASSERT_TRUE(FinishTurn());
    EXPECT_FALSE(spool->Revealed()) << "two of four slots broken";
    Play({{2, 0}, {2, 1}, {2, 2}});
    ASSERT_TRUE(RunUntil([&ref] { return ref && ref->Revealed(); }, 120));
    EXPECT_GT(g->lockCount, 0) << "the reveal holds the turn";
    ASSERT_TRUE(FinishTurn());
    EXPECT_EQ(Goal(BoardObjectKind::DressFragment)->currentAmount, 1);
    EXPECT_EQ(g->dressFragments.size(), 1u);
    RunSeconds(1.1);
    EXPECT_FALSE(ref) << "the behaviour goes a second later";
}

TEST_F(DressTest, EverySlotMustRunOutOfHitsAndItIsCollectedWithoutAnIcon) {
    // The spool's top-left slot takes three hits; no ribbon goal: no icon to fly to.
    ConnectGame* g = OpenDress("18 18 18 18   18 18 18 18   68 66 18 18   66 66 18 18", "0 0 0 0   0 0 0 0   69 69 0 0   69 69 0 0", 0);
    DressFragment* spool = At(LevelData::DRESS_SPOOL);
    ASSERT_TRUE(spool);
    spool->AddSlot(spool->slots[0].get());
    EXPECT_EQ(spool->slots.size(), 4u) << "a slot it holds is not added again";
    for (int i = 1; i < 4; ++i) spool->slots[static_cast<size_t>(i)]->Brake();
    HidingSlot* tough = B().SlotAt<HidingSlot>(2, 0);
    ASSERT_TRUE(tough);
    tough->Brake();
    tough->Brake();
    EXPECT_FALSE(spool->Revealed());
    tough->Brake();
    EXPECT_TRUE(spool->Revealed());
    EXPECT_EQ(g->lockCount, 1);
    ASSERT_TRUE(Released());
    EXPECT_TRUE(g->dressFragments.empty()) << "reported destroyed";
    EXPECT_FALSE(spool->spool->activeSelf());
}

struct TurnCase {
    const char* fragments;
    float laid, after;
};
class DressTurnTest : public DressTest, public ::testing::WithParamInterface<TurnCase> {};

// A ribbon laid standing turns during its jump; laid lying (already turned) it does not; cloth
// and spool the other way round.
TEST_P(DressTurnTest, TurnsUprightForItsFlight) {
    const TurnCase k = GetParam();
    OpenDress("66 66 66 18   66 66 66 18   66 66 66 18   18 18 18 18", k.fragments, 0);
    ASSERT_EQ(game->dressFragments.size(), 1u);
    DressFragment* f = game->dressFragments[0].get();
    Ref<GameObject> go(f->gameObject());
    EXPECT_EQ(go->transform()->localEulerAngles.z, k.laid);
    std::vector<Ref<HidingSlot>> slots = f->slots;
    for (const auto& s : slots) s->Brake();
    ASSERT_TRUE(f->Revealed());
    RunSeconds(0.5);
    ASSERT_TRUE(go);
    EXPECT_FLOAT_EQ(go->transform()->localEulerAngles.z, k.after);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DressTurnTest,
                         ::testing::Values(TurnCase{"71 0 0 0   71 0 0 0", 0, -90}, TurnCase{"71 71 0 0", -90, -90},
                                           TurnCase{"69 69 0 0   69 69 0 0", 0, 0},
                                           TurnCase{"70 70 70 0   70 70 70 0", -90, -180}));

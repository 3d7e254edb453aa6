/*
 * Feeds promotion XML to the promotion manager and checks which entries it keeps and when it
 * offers them, then checks how a burst of trails reports its arrivals. The promotion tests load
 * the catalogue, replace the promo list through Read, and query the singleton again after moving
 * the clock or changing user data and stored preferences. The burst test stands apart: it builds
 * an object with five children and explodes it twice, running simulated seconds after both calls.
 */
#include <gtest/gtest.h>
#include "StoreFixture.h"
#include "effects/ExplodeWithGravityPull.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "store/PromoManager.h"

namespace {

class PromoTest : public StoreFixture {
protected:
    PromoManager* Promos() { return PromoManager::Instance(); }
    // The list is emptied after the catalogue is loaded, so the indices used by the tests count
    // just the accepted entries of the fragment passed in.
    void Read(const std::string& promos) {
        Store()->LoadProducts();
        Promos()->promos.clear();
        Promos()->ReadPromos("<store><promos>" + promos + "</promos></store>");
    }
};

TEST_F(PromoTest, DatesReadInOneFormAndABadDateSkipsItsPromotion) {
    // The harness clock stands at 2026-03-10 12:00.
    Read(R"(<promo sale_title="A" percentage="10" level="1" tab="bundles" active="true" start_time="2026-03-11 00:00:00" product="ball"/>
            <promo sale_title="B" percentage="10" level="1" tab="lives" active="true" start_time="3/9/2026 1:00:00 PM"/>
            <promo sale_title="C" percentage="x" level="1" tab="lives" active="true"/>
            <promo sale_title="D" percentage="20" level="1" tab="submenu" active="true" not_dust="true" start_time="2026-03-01 00:00:00" end_time="2026-03-20 00:00:00" product="endlessMap"/>)");
    // A lands at index 0 and D at index 1. A promotion that has not started is kept but inactive,
    // whereas B and C leave no entry behind.
    ASSERT_EQ(Promos()->promos.size(), 2u) << "the US date and the bad number are skipped";
    EXPECT_FALSE(Promos()->promos[0].active) << "starts tomorrow";
    EXPECT_EQ(Promos()->promos[0].product, P::invalid);
    EXPECT_EQ(Promos()->GetBallPromo(), nullptr);
    const PromoEntry& d = Promos()->promos[1];
    EXPECT_EQ(d.tab, 2);
    EXPECT_TRUE(d.IsDolarsPriced());
    EXPECT_EQ(Promos()->GetEndlessSagaPromo(), nullptr) << "money-priced now";
    // Eleven days on it is 2026-03-21 12:00, past D's end on 2026-03-20. The same entry changes
    // its answer without being read again, so the price kind follows the clock at the time of the
    // call.
    Clock::Advance(TimeSpan::FromDays(11));
    EXPECT_FALSE(d.IsDolarsPriced());
    EXPECT_EQ(Promos()->GetEndlessSagaPromo(), &d);
}

TEST_F(PromoTest, OwnedContentIsNotOffered) {
    User()->SetTSYAvailable(true);
    Store()->LoadProducts();
    Read(R"(<promo sale_title="T" percentage="10" level="1" tab="bundles" active="true" product="TSY"/>)");
    ASSERT_EQ(Promos()->promos.size(), 1u);
    EXPECT_FALSE(Promos()->promos[0].active);
    User()->store_tutorial1 = true;
    EXPECT_EQ(Promos()->GetTSYPromo(), nullptr);
}

// Once a day: shown while its last view lies more than a day back, however far the stored
// moment is (a damaged one at either end of the range included).
TEST_F(PromoTest, OnceADayCountsFromTheStoredLastView) {
    User()->store_tutorial1 = true;
    User()->lastLevelUnlocked_Base = 5;
    Read(R"(<promo sale_title="V" percentage="10" level="1" tab="lives" active="true"/>)");
    ASSERT_EQ(Promos()->promos.size(), 1u);
    // Last views are stored as decimal tick counts under the sale title. The smallest 64-bit value
    // is the delicate one: subtracting it from now would overflow. The largest lies in the future
    // and counts as recently seen.
    const int64_t now = Clock::Now().ticks, hour = TimeSpan::FromSeconds(3600).ticks;
    const struct {
        std::string stored;
        bool shown;
    } cases[] = {
        {"", true},
        {std::to_string(now - hour), false},
        {std::to_string(now - 25 * hour), true},
        {"-9223372036854775808", true},
        {"9223372036854775807", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetString(Promos()->promos[0].sale_title, c.stored);
        EXPECT_EQ(Promos()->GetFirstActivePromo(true) != nullptr, c.shown);
        // Passing false ignores the stored view, which shows that a null above comes from the
        // daily limit alone.
        EXPECT_NE(Promos()->GetFirstActivePromo(false), nullptr);
    }
}

class BurstTest : public StoreFixture {};

TEST_F(BurstTest, EachTrailArrivesOncePerBurstAtItsTarget) {
    GameObject* go = GameObject::Create("Burst");
    auto* burst = go->AddComponent<ExplodeWithGravityPull>();
    for (int i = 0; i < 5; ++i) GameObject::Create("Trail", go->transform());
    burst->bigMassObjectPosition = {3, 4, 0};
    int events = 0, first = 0, second = 0;
    // This subscription outlives the first burst and hears both, 5 + 5 = 10 arrivals, while a
    // handler given to Explode belongs to that one call.
    burst->OnHitTarget.Add([&](Vector3 at) {
        ++events;
        EXPECT_NEAR(at.x, 3, 1e-4);
        EXPECT_NEAR(at.y, 4, 1e-4);
    });
    burst->Explode([&](Vector3) { ++first; });
    RunSeconds(3);
    burst->Explode([&](Vector3) { ++second; });
    RunSeconds(6);
    EXPECT_EQ(events, 10);
    EXPECT_EQ(first, 5) << "a burst's handler hears only its own trails";
    EXPECT_EQ(second, 5);
    for (Transform* t : go->transform()->children()) EXPECT_FALSE(t->gameObject()->activeSelf()) << "faded out";
}

}  // namespace

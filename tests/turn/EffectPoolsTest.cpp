// The board's ten effect pools are filled when the level scene starts; a turn that uses an
// effect takes its copies from them and makes no object of its own.
#include <algorithm>
#include <array>
#include <map>
#include "app/fx/ObjectPool.h"
#include "app/fx/ObjectPoolManager.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "turn/TurnFixture.h"

namespace {

constexpr std::array<PoolId, 10> kBoardPools = {
    PoolId::FloatingText,      PoolId::ButterflyTrail,      PoolId::NormalTileExplosion,
    PoolId::LineDestroyer,     PoolId::SelectionSegment,    PoolId::ColorBombArrow,
    PoolId::LineDestroyerEffect, PoolId::BigFloatingText, PoolId::TemporarySubstitutionEffect,
    PoolId::Butterfly};

int PoolCapacity(PoolId id) { return id == PoolId::BigFloatingText ? 1 : 64; }

ObjectPool* BoardPool(PoolId id) { return ObjectPoolManager::Instance()->GetPool(id); }

class EffectPoolsTest : public TurnFixture {
protected:
    // A chain drawn through the cells with the pointer, a frame per cell, then released.
    void DrawChain(const std::vector<At>& cells) {
        auto screenOf = [this](At at) {
            BaseTile* t = Tile(at.r, at.c);
            Vector3 s = t && Camera::main() ? Camera::main()->WorldToScreenPoint(t->transform()->position()) : Vector3::zero();
            return Vector2(s.x, s.y);
        };
        ScriptedPointer::Press(screenOf(cells[0]));
        for (size_t i = 1; i < cells.size(); ++i) {
            RunFrames(1);
            ScriptedPointer::MoveTo(screenOf(cells[i]));
        }
        RunFrames(1);
        ScriptedPointer::Release();
    }
};

TEST_F(EffectPoolsTest, EveryPoolIsFullWhenTheLevelStarts) {
    Open(TurnLevel{});
    for (PoolId id : kBoardPools) {
        ObjectPool* pool = BoardPool(id);
        ASSERT_TRUE(pool) << PoolIdName(id);
        EXPECT_EQ(static_cast<int>(pool->allObjects().size()), PoolCapacity(id)) << PoolIdName(id);
        EXPECT_EQ(pool->availableCount(), PoolCapacity(id)) << PoolIdName(id);
    }
}

// Each case's turn uses its effect; no pool grows, none is made, and no copy of a pool's
// template appears beside the pools' own.
TEST_F(EffectPoolsTest, ATurnWithEachEffectTakesItsCopiesFromThePools) {
    struct Case {
        const char* name;
        PoolId effect;
        TurnLevel level;
        std::vector<At> chain;
    };
    TurnLevel destroyer;
    destroyer.tiles = "8 8 8 8   8 8 8 8   8 8 8 8   3 3 3 8";
    destroyer.specials = "0 0 0 0   0 0 0 0   0 0 0 0   0 26 0 0";   // a horizontal destroyer on (3,1)
    TurnLevel bomb;
    bomb.tiles = "3 8 8 3   8 8 8 8   8 8 8 8   3 11 3 8";
    TurnLevel prince;
    prince.rows = 4;
    prince.cols = 5;
    prince.tiles = "8 8 8 8 8   8 8 8 8 8   61 3 5 5 4   8 8 8 8 8";
    prince.specials = "0 0 0 0 0   0 0 0 0 0   0 26 0 0 0   0 0 0 0 0";
    prince.rule = "O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B|O.P.G.B";
    // A scrolling level: the goal in view used up, the window moves down and the destroyer
    // of row 1 is lifted onto a tile of the new window by a butterfly.
    TurnLevel scroll;
    scroll.rows = 12;
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 4; ++c) {
            scroll.slots += (r == 7 || r == 10) && c == 0 ? "19 " : "18 ";
            scroll.tiles += r == 7 && c < 3 ? "3 " : (r + c) % 2 ? "1 " : "4 ";
            scroll.specials += r == 1 && c == 3 ? "25 " : "0 ";
        }
    scroll.props = "  <property name=\"TargetSlotBreaks\" value=\"1\"/>\n  <property name=\"ScrollRows\" value=\"6\"/>\n";

    const Case cases[] = {
        {"line destroyer smoke", PoolId::LineDestroyerEffect, destroyer, {{3, 0}, {3, 1}, {3, 2}}},
        {"colour bomb arrows", PoolId::ColorBombArrow, bomb, {{3, 0}, {3, 1}, {3, 2}}},
        {"temporary substitution", PoolId::TemporarySubstitutionEffect, prince, {{2, 0}, {2, 1}, {2, 2}}},
        {"butterfly", PoolId::Butterfly, scroll, {{7, 0}, {7, 1}, {7, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reboot();
        RegisterGameContent();
        ASSERT_TRUE(Open(c.level));
        std::map<PoolId, size_t> made;
        std::map<std::string, int> copiesByName;   // the pools' copies, by object name
        for (PoolId id : kBoardPools) {
            ObjectPool* pool = BoardPool(id);
            ASSERT_TRUE(pool) << PoolIdName(id);
            made[id] = pool->allObjects().size();
            for (GameObject* copy : pool->allObjects()) ++copiesByName[copy->name];
        }
        auto liveNamed = [](const std::string& name) {
            int n = 0;
            for (const auto& g : Engine::AllObjects())
                if (!g->IsDestroyPending() && g->name == name) ++n;
            return n;
        };
        int leastReady = BoardPool(c.effect)->availableCount();
        bool strays = false;
        DrawChain(c.chain);
        int frames = 0;
        EXPECT_TRUE(RunUntil([&] {
            ObjectPool* pool = BoardPool(c.effect);
            if (pool) leastReady = std::min(leastReady, pool->availableCount());
            for (const auto& [name, count] : copiesByName)
                if (liveNamed(name) > count) strays = true;
            return ++frames > 15 && Playable();
        }, 1800));
        EXPECT_LT(leastReady, PoolCapacity(c.effect)) << "the turn took a copy of " << PoolIdName(c.effect);
        EXPECT_FALSE(strays) << "an object made mid-turn beside the pools' copies";
        for (PoolId id : kBoardPools) {
            ObjectPool* pool = BoardPool(id);
            ASSERT_TRUE(pool) << PoolIdName(id);
            EXPECT_EQ(pool->allObjects().size(), made[id]) << PoolIdName(id) << " grew during the turn";
        }
    }
}

}  // namespace

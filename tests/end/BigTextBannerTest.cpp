// The board's big feedback word as drawn: it unrolls in its banner from the left, stays open,
// rolls up and goes back to its pool, with sparkles at the moving edge.
#include <algorithm>
#include <vector>
#include <gtest/gtest.h>
#include "EndFixture.h"
#include "app/fx/ObjectPoolManager.h"
#include "engine/Screen.h"
#include "engine/render/Graphics.h"
#include "ui/DrawnItems.h"

namespace {
class BigTextBannerTest : public EndFixture {};

struct BannerFrame {
    float width = 0;     // drawn width of the banner, 0 when not drawn
    float left = 0, right = 0;
    bool text = false;   // the word is drawn
    bool sparkles = false;
};

BannerFrame ReadBanner(const GameObject* root) {
    BannerFrame f;
    for (const DrawItem& d : Graphics::LastDrawList()) {
        if (!drawn::Under(d, root) || d.color.a <= 0.05f) continue;
        if (d.kind == DrawKind::UIImage && d.objectName == "Banner" && d.size.x > 0.5f) {
            f.width = d.size.x;
            f.left = d.center.x - d.size.x / 2;
            f.right = d.center.x + d.size.x / 2;
        }
        if ((d.kind == DrawKind::UIText || d.kind == DrawKind::Text) && !d.text.empty()) f.text = true;
        if (d.kind == DrawKind::Particle) f.sparkles = true;
    }
    return f;
}
}  // namespace

TEST_F(BigTextBannerTest, TheBoardsBigWordUnrollsInItsBannerAndRollsUp) {
    UseLevel(Prop("NumMoves", "10") + Prop("TargetScore", "1000"), 1);
    ConnectGame* game = StartBoard();
    ASSERT_TRUE(game);
    ObjectPool* pool = ObjectPoolManager::Instance()->GetPool(PoolId::BigFloatingText);
    ASSERT_NE(pool, nullptr);
    game->SpawnBigFloatingText("FEEDBACK_15_TILES");
    GameObject* big = nullptr;
    for (GameObject* go : pool->allObjects())
        if (go && go->activeSelf()) big = go;
    ASSERT_NE(big, nullptr) << "the big text did not come out of its pool";

    std::vector<BannerFrame> frames;
    for (int i = 0; i < 150 && pool->availableCount() == 0; ++i) {
        RunFrames(1);
        frames.push_back(ReadBanner(big));
    }
    EXPECT_EQ(pool->availableCount(), 1) << "the banner gives its text back to the pool";
    ASSERT_GE(frames.size(), 60u);

    auto widest = std::max_element(frames.begin(), frames.end(), [](auto& a, auto& b) { return a.width < b.width; });
    const size_t peak = widest - frames.begin();
    ASSERT_GT(widest->width, 100) << "the banner never opens";
    EXPECT_TRUE(widest->text);
    EXPECT_GE(widest->left, 0);
    EXPECT_LE(widest->right, Screen::width());
    // Opening: the width grows from (almost) nothing with the left edge held, sparkles playing.
    EXPECT_LT(frames.front().width, widest->width * 0.3f);
    bool grew = false, sparkled = false;
    for (size_t i = 1; i <= peak; ++i) {
        EXPECT_GE(frames[i].width + 0.5f, frames[i - 1].width) << "frame " << i;
        if (frames[i].width > frames[i - 1].width + 1) grew = true;
        if (frames[i].width > 0 && frames[i].width < widest->width) {
            EXPECT_NEAR(frames[i].left, widest->left, 2) << "it unrolls from the left";
            sparkled = sparkled || frames[i].sparkles;
        }
    }
    EXPECT_TRUE(grew);
    EXPECT_TRUE(sparkled) << "no sparkles while it unrolls";
    // Closing: the width shrinks to nothing with the right edge held.
    bool shrank = false;
    for (size_t i = peak + 1; i < frames.size(); ++i) {
        EXPECT_LE(frames[i].width, frames[i - 1].width + 0.5f) << "frame " << i;
        if (frames[i].width + 1 < frames[i - 1].width) {
            shrank = true;
            if (frames[i].width > 0) {
                EXPECT_NEAR(frames[i].right, widest->right, 2) << "it rolls up toward the right";
            }
        }
    }
    EXPECT_TRUE(shrank);
    EXPECT_LT(frames.back().width, widest->width * 0.1f);
}

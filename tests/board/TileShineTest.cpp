// The shine a tile shows while a preview or the move hint points at it, as drawn.
#include <vector>
#include <gtest/gtest.h>
#include "BoardFixture.h"
#include "board/look/ShineMask.h"
#include "board/objects/BaseTile.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"

class TileShineTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->localPosition = {0, 0, -10};
        cam->AddComponent<Camera>();
    }

    // The tile's picture and its shine as the last frame drew them.
    static void Drawn(const BaseTile* tile, const DrawItem*& face, const DrawItem*& band) {
        face = band = nullptr;
        const Component* picture = tile->GetComponent<SpriteRenderer>();
        const Component* shine = tile->shineMask ? tile->shineMask->GetComponent<SpriteRenderer>() : nullptr;
        for (const DrawItem& d : Graphics::LastDrawList()) {
            if (d.kind != DrawKind::Sprite || d.color.a < 0.05f) continue;
            if (picture && d.source.get() == picture) face = &d;
            if (shine && d.source.get() == shine) band = &d;
        }
    }
};

// Off, nothing of the shine is drawn; on, a narrow band on the tile sweeps across it one
// way; off again, it is gone.
TEST_F(TileShineTest, TheShineSweepsABandAcrossTheTile) {
    TestBoard* tb = Lay({1, 1, "", "1", "", "", "", ""});
    ASSERT_TRUE(Settle(tb));
    BaseTile* tile = B(tb).Get(0, 0);
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(tile->shineMask.get(), nullptr);
    const DrawItem *face = nullptr, *band = nullptr;
    RunFrames(1);
    Drawn(tile, face, band);
    ASSERT_NE(face, nullptr) << "the tile is not drawn";
    EXPECT_EQ(band, nullptr) << "the shine shows before it is started";

    tile->StartShining();
    std::vector<float> xs;
    for (int f = 0; f < 12; ++f) {
        RunFrames(1);
        Drawn(tile, face, band);
        ASSERT_TRUE(face && band) << "frame " << f << ": no shine drawn over the tile";
        EXPECT_LT(band->size.x, face->size.x * 0.5f) << "a band, not the whole tile";
        // Kept to the shine's own box, which sits on the tile.
        EXPECT_NEAR(band->clip.x + band->clip.width / 2, face->center.x, 1);
        EXPECT_NEAR(band->clip.y + band->clip.height / 2, face->center.y, 1);
        EXPECT_GE(band->center.x, band->clip.x - 1);
        EXPECT_LE(band->center.x, band->clip.x + band->clip.width + 1);
        xs.push_back(band->center.x);
    }
    // A pass of ten 0.05 s steps takes longer than the twelve frames: the band moves on from
    // the left edge, never back, and crosses most of the tile.
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1] - 0.01f) << i;
    EXPECT_GT(xs.back() - xs.front(), face->size.x * 0.3f) << "the band does not travel across";

    tile->StopShining();
    RunFrames(1);
    Drawn(tile, face, band);
    EXPECT_EQ(band, nullptr) << "the shine still shows after it stopped";
}

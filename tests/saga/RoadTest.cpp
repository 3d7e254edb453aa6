// The map's road: a ribbon of band pieces laid along the chapter's path, each drawn upright from a
// picture already turned to the path (a turned copy costs the software renderer many times more),
// with no gap between one piece and the next.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include "SagaFixture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "saga/AnniversaryContent.h"
#include "saga/ChapterLayouts.h"
#include "saga/ChapterTemplates.h"

class RoadTest : public SagaFixture {
protected:
    // Checks one road: pieces upright, each the turn of the line through its neighbours, no piece
    // further from the next than a step; pebbles upright.
    static void CheckRoad(Transform* road, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_NE(road, nullptr);
        std::vector<Transform*> beds;
        int stones = 0;
        for (Transform* c : road->children()) {
            auto* r = c->gameObject()->GetComponent<SpriteRenderer>();
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(c->localEulerAngles.z, 0) << r->sprite << " drawn turned";
            EXPECT_TRUE(SpriteLibrary::Exists(r->sprite)) << r->sprite;
            if (c->gameObject()->name == "Bed") beds.push_back(c);
            else stones += c->gameObject()->name == "Stone";
        }
        ASSERT_GT(beds.size(), 10u);
        EXPECT_GT(stones, 0);
        for (size_t i = 0; i < beds.size(); ++i) {
            const Vector3 a = beds[i > 0 ? i - 1 : i]->localPosition, b = beds[i + 1 < beds.size() ? i + 1 : i]->localPosition;
            if (i + 1 < beds.size()) {
                EXPECT_LE(Vector3::Distance(beds[i]->localPosition, b), 0.36f) << "gap after piece " << i;
            }
            // Where the path runs straight through the piece, the piece runs along it.
            const Vector3 p = beds[i]->localPosition;
            const float in = std::atan2(p.y - a.y, p.x - a.x), out = std::atan2(b.y - p.y, b.x - p.x);
            if (i == 0 || i + 1 == beds.size() || std::fabs(std::remainder(in - out, 2 * 3.14159265f)) > 0.15f) continue;
            float angle = std::fmod(std::atan2(b.y - a.y, b.x - a.x) * 180 / 3.14159265f + 360, 180.0f);
            int turn = -1;
            const std::string sprite = beds[i]->gameObject()->GetComponent<SpriteRenderer>()->sprite;
            ASSERT_EQ(std::sscanf(sprite.c_str(), "Map/Road/Band%d", &turn), 1) << sprite;
            float off = std::fabs(angle - turn * 7.5f);
            off = std::min(off, 180 - off);
            EXPECT_LE(off, 8.0f) << "piece " << i << " (" << sprite << ") across a path at " << angle << " degrees";
        }
    }
};

TEST_F(RoadTest, EveryChapterAndThePartyMapLayARibbonOfUprightPieces) {
    for (int chapter : {0, 3, ChapterLayouts::kChapterCount - 1}) {
        GameObject* root = ChapterTemplates::Build(chapter);
        CheckRoad(root->transform()->Find("Road"), "chapter " + std::to_string(chapter));
        Destroy(root);
    }
    GameObject* party = AnniversaryContent::BuildChapter();
    CheckRoad(party->transform()->Find("Road"), "party map");
    Destroy(party);
}

// A chapter change on the map through the chapter strip: the wipe runs over the frames, the
// chosen chapter's levels are shown at its end and the bar's buttons come back.
#include <gtest/gtest.h>
#include "SagaRoads.h"
#include "saga/MapWipe.h"
#include "engine/render/SpriteRenderer.h"
#include "saga/SagaMap.h"

namespace {

class ChapterWipeRoadTest : public SagaRoadFixture {
protected:
    static bool ButtonsShown(SagaMenu* bar) {
        return !bar->isHiding && bar->buttonOptions->gameObject()->activeInHierarchy() &&
               bar->buttonLives->gameObject()->activeInHierarchy();
    }
    static bool OnlyChapterLevels(SagaScreen* map, int chapter) {
        LevelList* list = map->levels->GetLevelList();
        const auto& chapters = map->levels->ChapterList;
        if (!list || list->IconCount() == 0 || chapter >= static_cast<int>(chapters.size())) return false;
        // The chapters' levels follow each other: this one's start after the earlier ones'.
        int first = 1;
        for (int c = 0; c < chapter; ++c) first += Levels::CountLevelIcons(chapters[c]);
        const int last = first + Levels::CountLevelIcons(chapters[chapter]) - 1;
        for (int i = 0; i < list->IconCount(); ++i) {
            const int n = list->IconAt(i)->levelNum;
            if (n < first || n > last) return false;
        }
        return true;
    }
};

TEST_F(ChapterWipeRoadTest, AChapterButtonWipesToThatChapterAndTheButtonsComeBack) {
    SagaScreen* map = LaunchAsPlayer(100);
    ASSERT_NE(map, nullptr);
    SagaMenu* bar = BarOnTop();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !map->isLoading && ButtonsShown(bar); }, 300));
    const int start = map->levels->ActiveChapterNo;
    ASSERT_GE(start, 2) << "level 100 lies past the first chapters";
    EXPECT_TRUE(OnlyChapterLevels(map, start));

    // Back to the first chapter, then forward again to the one being played.
    for (int to : {0, start}) {
        SCOPED_TRACE(to);
        ASSERT_LT(to, static_cast<int>(bar->chapterButtons.size()));
        UIButton* button = bar->chapterButtons[to].get();
        ASSERT_TRUE(button && button->gameObject()->activeInHierarchy());
        RunSeconds(1.0);
        // Only what the player can see is tapped.
        ASSERT_TRUE(DrawnOpaque(button->gameObject())) << "chapter button drawn at alpha " << DrawnAlpha(button->gameObject());
        TapOn(button->gameObject());
        ASSERT_TRUE(map->isLoading) << "the chapter button did nothing";
        // The overlays come up and the wipe runs through its course.
        ASSERT_TRUE(RunUntil([&] { return map->sagaMap->transitionTopImage->enabled(); }, 120)) << "no wipe";
        EXPECT_TRUE(MapWipe::Running());
        EXPECT_FALSE(ButtonsShown(bar)) << "the buttons stay hidden while the map wipes";
        EXPECT_EQ(map->levels->ActiveChapterNo, to) << "the new chapter lies under the wipe";
        ASSERT_TRUE(RunUntil([&] { return !map->isLoading; }, 300)) << "the wipe never ended";
        EXPECT_FALSE(MapWipe::Running());
        EXPECT_FALSE(map->sagaMap->transitionTopImage->enabled());
        EXPECT_EQ(map->levels->ActiveChapterNo, to);
        EXPECT_TRUE(OnlyChapterLevels(map, to));
        EXPECT_EQ(bar->currentSelectedChapter, to);
        EXPECT_TRUE(RunUntil([&] { return ButtonsShown(bar); }, 120)) << "the buttons did not come back";
        // The strip and its title fade back in fully after the change.
        RunSeconds(1.0);
        ExpectStripDrawn(bar);
        // A reward or a notice may follow the change; the map is idle again behind it.
        ASSERT_TRUE(DismissUntil("SagaMenu", 300)) << Top();
    }
}

}  // namespace

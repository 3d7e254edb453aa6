// The map's dust counter over the store the bar opens: drawn above the window, inside the
// view and clear of the store's title, in the three window shapes.
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "Saga2Fixture.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Graphics.h"
#include "engine/render/SortingGroup.h"
#include "saga/SagaMenu.h"
#include "saga/SagaScreen.h"
#include "store/StoreContent.h"
#include "store/StoreMenu.h"
#include "ui/DrawnItems.h"
#include "ui/buttons/UIButton.h"

namespace {
// Opens the map in each window shape, presses the bar's dust button to open the store, and
// compares both in the last frame's draw list. CounterDrawn gives each visible item its index in
// that list, so the counter's items can be checked against the store's for order and against the
// title and window for position. Closing the store must then undo the change to the counter.
class StoreCounterTest : public Saga2Fixture {};

// The visible sprites and texts below root, with their place in the drawing order.
std::vector<std::pair<size_t, drawn::Box>> CounterDrawn(const GameObject* root) {
    // Indices count the whole draw list, not just the matches, so results for two different roots
    // can be compared directly.
    std::vector<std::pair<size_t, drawn::Box>> out;
    const DrawList& list = Graphics::LastDrawList();
    for (size_t i = 0; i < list.size(); ++i)
        if ((list[i].kind == DrawKind::Sprite || list[i].kind == DrawKind::Text) && list[i].color.a > 0.02f &&
            drawn::Under(list[i], root))
            out.emplace_back(i, drawn::BoxOf(list[i]));
    return out;
}
}  // namespace

TEST_F(StoreCounterTest, TheDustCounterShowsOverTheStoreBesideItsTitle) {
    struct Shape {
        const char* name;
        int w, h;
    };
    // The shapes share one test: a failed ASSERT ends it, and the shapes after it are not run.
    for (Shape shape : {Shape{"portrait", 720, 1280}, Shape{"landscape", 1280, 720}, Shape{"4:3", 1024, 768}}) {
        SCOPED_TRACE(shape.name);
        ScriptedPointer::Resize(shape.w, shape.h);
        RunFrames(2);
        GiftsGiven();
        UserData* ud = UserData::Instance();
        ud->Load(UserData::LOCAL_SAVE_FILE);
        ud->lastLevelUnlocked_Base = 20;
        ud->store_tutorial1 = true;
        ud->store_tutorial2 = true;
        // A login stamped now counts today's wheel as already spun.
        ud->lastLoginPerDay = Clock::Now().ticks;
        ud->continousDaysLoggedIn = 1;
        SagaScreen* screen = OpenMap();
        ASSERT_TRUE(screen);
        RunSeconds(4);
        // Closes whatever opened over the map by itself, one window at a time, until the bar is on
        // top or no window is left.
        while (Windows()->HasActiveWindow() && Top() != "SagaMenu") {
            Windows()->CloseCurrentWindow();
            RunFrames(5);
        }
        ASSERT_TRUE(screen->Menu());
        InstallStoreBindings();
        UIButton* dust = screen->Menu()->buttonFairyDust.get();
        ASSERT_TRUE(dust);
        // Taken before the press, since the open store may move the counter.
        const Vector3 home = dust->transform()->localPosition;
        dust->OnPress.Invoke();
        ASSERT_TRUE(RunUntilTop("StoreMenu", 120));
        RunSeconds(2);

        GameObject* store = Windows()->GetCurrentWindow()->gameObject();
        std::vector<std::pair<size_t, drawn::Box>> counter = CounterDrawn(dust->gameObject());
        ASSERT_FALSE(counter.empty()) << "the counter is not drawn";
        // Ends as the store's highest index. If that is 140, every counter item must be at 141 or
        // later.
        size_t storeLast = 0;
        std::vector<drawn::Box> titles;
        for (const auto& [i, b] : CounterDrawn(store)) {
            storeLast = std::max(storeLast, i);
            if (b.object == "TitleRibbon" || b.object == "Title") titles.push_back(b);
        }
        // Without a title found, the overlap loop below would pass having compared nothing.
        ASSERT_FALSE(titles.empty());
        drawn::Box view;
        view.right = static_cast<float>(shape.w);
        view.top = static_cast<float>(shape.h);
        for (const auto& [i, b] : counter) {
            EXPECT_GT(i, storeLast) << b.object << " is drawn under the store";
            EXPECT_TRUE(b.Inside(view)) << drawn::Describe({b});
            for (const drawn::Box& t : titles) EXPECT_FALSE(b.Overlaps(t)) << drawn::Describe({b, t});
        }

        // Closed, the counter goes back to its place in the bar, drawn with it.
        Windows()->CloseCurrentWindow();
        RunSeconds(2);
        EXPECT_NEAR(dust->transform()->localPosition.x, home.x, 1e-4);
        EXPECT_NEAR(dust->transform()->localPosition.y, home.y, 1e-4);
        // Either no sorting group or a disabled one passes; an enabled one would still sort the
        // counter apart from the bar.
        const SortingGroup* own = dust->GetComponent<SortingGroup>();
        EXPECT_FALSE(own && own->enabled());
    }
}

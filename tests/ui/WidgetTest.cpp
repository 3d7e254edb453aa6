/*
 * Tests small interface parts one at a time: a segmented fill bar, a scroll view with its edge
 * indicators, and the placement of the title logos. Each test builds its objects by hand, lets
 * frames run so the components start and update, then changes one input such as a range, a
 * position or the screen size. Timing matters for the fill bar, whose items appear one after
 * another, so those tests advance the game by chosen seconds between checks.
 */
#include <gtest/gtest.h>
#include "effects/Anchor.h"
#include "effects/ShoeGlow.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIRect.h"
#include "ui/widgets/DynamicScrollIndicators.h"
#include "ui/widgets/MainLogosPlacement.h"
#include "ui/dialogs/ClocksToMOves.h"
#include "ui/widgets/DisableWhenInBackground.h"
#include "ui/widgets/FillBar.h"
#include "ui/widgets/UIScrollView.h"
#include "UiFixture.h"

namespace {

class WidgetTest : public UiFixture {
protected:
    // The items are made as children before FillBar is added, so they are there when the bar
    // starts. The alpha given here is the one a shown item should return to.
    FillBar* MakeBar(int items, float alpha = 1) {
        GameObject* go = GameObject::Create("Bar");
        for (int i = 0; i < items; ++i) {
            GameObject* item = GameObject::Create("Item" + std::to_string(i), go->transform());
            item->AddComponent<SpriteRenderer>("ui_fill_segment")->color = Color(1, 1, 1, alpha);
        }
        return go->AddComponent<FillBar>();
    }
    // Reads the alpha the renderer draws with. It can trail bar->itemsAlpha, which jumps from 0 to
    // 1 when an item falls due while the visible colour fades after it.
    static float Alpha(FillBar* bar, int i) {
        return bar->transform()->GetChild(i)->gameObject()->GetComponent<SpriteRenderer>()->color.a;
    }
};

TEST_F(WidgetTest, FillBarRevealsItemsOneAfterAnother) {
    FillBar* bar = MakeBar(6);
    RunFrames(2);   // started: every item transparent
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(Alpha(bar, i), 0);
    bar->ShowItems(2, 4, false, false);
    // Item 2 is due after 0.5 s, item 3 after 1.0 s, item 4 after 1.5 s.
    RunSeconds(0.45);
    // The checks fall at 0.45, 0.55, 1.05 and 1.55 s, each 0.05 s to one side of a due time, so a
    // reveal that is early or late by a whole step is caught.
    EXPECT_FLOAT_EQ(bar->itemsAlpha[2], 0);
    RunSeconds(0.1);
    EXPECT_FLOAT_EQ(bar->itemsAlpha[2], 1);
    EXPECT_FLOAT_EQ(bar->itemsAlpha[3], 0);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(bar->itemsAlpha[3], 1);
    EXPECT_FLOAT_EQ(bar->itemsAlpha[4], 0);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(bar->itemsAlpha[4], 1);
    RunSeconds(1.5);
    EXPECT_NEAR(Alpha(bar, 2), 1, 0.01f) << "faded in";
    for (int i : {0, 1, 5}) EXPECT_FLOAT_EQ(bar->itemsAlpha[i], 0) << i;

    // From all shown, the items left out go at once.
    bar->ShowItems(0, 5, true, false);
    bar->ShowItems(2, 4, false, false);
    for (int i : {0, 1, 5}) EXPECT_FLOAT_EQ(bar->itemsAlpha[i], 0) << i;
    // A last index of -1 makes the range empty, which hides all the items. No frame runs before
    // the check, so the renderers themselves must already be at 0.
    bar->ShowItems(0, -1, true, false);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(Alpha(bar, i), 0) << "hidden at once";
}

TEST_F(WidgetTest, FillBarShownAtOnceFromItsTemplateKeepsTheTemplateAlpha) {
    FillBar* bar = MakeBar(4, 0.8f);
    // The range is set before the first frame, so the bar takes it up when it starts. The shown
    // items must come back to 0.8, not to full opacity.
    bar->firstVisibleItem = 1;
    bar->lastVisibleItem = 2;
    RunFrames(3);
    EXPECT_FLOAT_EQ(Alpha(bar, 0), 0);
    EXPECT_NEAR(Alpha(bar, 1), 0.8f, 1e-4f);
    EXPECT_NEAR(Alpha(bar, 2), 0.8f, 1e-4f);
}

TEST_F(WidgetTest, FillBarARevealStillWaitingDoesNotUndoALaterHide) {
    FillBar* bar = MakeBar(3);
    RunFrames(1);
    bar->ShowItems(0, 2, false, false);
    bar->ShowItems(0, -1, true, false);
    // With a step of 0.5 s the three waiting reveals would fall due at 0.5, 1.0 and 1.5 s, so 2 s
    // covers them all.
    RunSeconds(2);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(bar->itemsAlpha[i], 0) << i;
}

TEST_F(WidgetTest, AScrollViewFreezesWhileADialogIsOpen) {
    GameObject* go = GameObject::Create("List");
    auto* view = go->AddComponent<UIScrollView>();
    go->AddComponent<DisableWhenInBackground>();
    RunFrames(2);
    EXPECT_TRUE(view->enabled());
    ui->ShowWindow<ClocksToMOves>();
    RunFrames(1);
    EXPECT_FALSE(view->enabled());
    ui->CloseAllWindows();
    RunFrames(1);
    EXPECT_TRUE(view->enabled());
}

TEST_F(WidgetTest, ScrollIndicatorsShowWhereMoreOfTheListLies) {
    GameObject* listGo = GameObject::Create("List");
    listGo->AddComponent<UIRect>()->size = {10, 2};
    auto* view = listGo->AddComponent<UIScrollView>();
    GameObject* contentGo = GameObject::Create("Content", listGo->transform());
    auto* content = contentGo->AddComponent<UIRect>();
    content->size = {9, 2};
    view->content = content;
    auto* indicators = listGo->AddComponent<DynamicScrollIndicators>();
    indicators->indicatorLeft = GameObject::Create("Left")->AddComponent<ShoeGlow>();
    indicators->indicatorRight = GameObject::Create("Right")->AddComponent<ShoeGlow>();
    struct Case {
        float x;
        bool left, right;
    };
    // The numbers match a view reaching from -5 to 5 and a content 9 wide whose x is its left
    // edge: at -4 it spans -4 to 5 and fits, at -6 it sticks out on the left, at 2 it ends at 11
    // and sticks out on the right.
    for (Case c : {Case{-4, false, false}, Case{-6, true, false}, Case{2, false, true}}) {
        SCOPED_TRACE(c.x);
        content->SetAnchoredPosition({c.x, 0});
        RunFrames(2);
        EXPECT_EQ(indicators->indicatorLeft->gameObject()->activeSelf(), c.left);
        EXPECT_EQ(indicators->indicatorRight->gameObject()->activeSelf(), c.right);
    }
}

TEST_F(WidgetTest, TitleLogosFollowTheScreensShape) {
    GameObject* go = GameObject::Create("Logos");
    auto* anchor = go->AddComponent<Anchor>();
    anchor->offset = {2, 1, 5};
    go->AddComponent<MainLogosPlacement>();
    struct Case {
        int w, h;
        Vector3 offset;
    };
    // Width over height runs 0.5, 0.6, 0.75 and about 1.78. The landscape case comes last on
    // purpose of the check: it expects the anchor's own x and y of 2 and 1 after the portrait
    // cases have overwritten them, so the placement must remember them. The starting z of 5 is
    // dropped in each case.
    const Case cases[] = {{500, 1000, {0, 3.2f, 0}}, {600, 1000, {0, 2.8f, 0}}, {750, 1000, {1.3f, 1.3f, 0}},
                          {1280, 720, {2, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        ScriptedPointer::Resize(c.w, c.h);
        RunFrames(2);
        EXPECT_NEAR(anchor->offset.x, c.offset.x, 1e-5f);
        EXPECT_NEAR(anchor->offset.y, c.offset.y, 1e-5f);
        EXPECT_EQ(anchor->offset.z, 0);
        EXPECT_EQ(anchor->horizontalAlign, Anchor::HAlign::Center);
    }
    EXPECT_EQ(anchor->verticalAlign, Anchor::VAlign::Center);
}

}  // namespace

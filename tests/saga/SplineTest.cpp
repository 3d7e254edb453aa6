/*
 * Checks the smooth curve that level icons are placed along, and the layout that does the placing.
 * The curve tests work on the spline alone: points go in, the pieces are regenerated, and
 * positions are then asked for by distance along the curve. The layout tests build a small chapter
 * with a template icon and control points, call Fill, and read the placed items back as children
 * of the layout. Mostly straight vertical curves are used, since there the distance along the
 * curve equals the height above the first point.
 */
#include <gtest/gtest.h>
#include "common/GameHarness.h"
#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"
#include "saga/ItemsOnSpline.h"
#include "saga/LevelIcon.h"
#include "saga/LevelIconFill.h"
#include "saga/NCSpline.h"

namespace {
// Compares component by component, so the tolerance applies to each axis and not to the distance
// between the points.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(NCSplineTest, FitPassesThroughPointsWithNaturalEnds) {
    NCSpline s;
    for (Vector3 p : {Vector3(0, 0), Vector3(3, 4), Vector3(-2, 7), Vector3(5, 9), Vector3(1, 14)}) s.AddPoint(p);
    // Adding points this way does not rebuild the curve; the pieces and samples are read only
    // after this call.
    s.RegenerateSplines();
    ASSERT_EQ(s.PieceCount(), 4);
    // Each piece runs from parameter 0 to 1 between two neighbouring points, with a separate cubic
    // for each axis.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(s.mXCubics[i].eval(0), s.mPoints[i].x, 1e-4f);
        EXPECT_NEAR(s.mXCubics[i].eval(1), s.mPoints[i + 1].x, 1e-4f);
        EXPECT_NEAR(s.mYCubics[i].eval(1), s.mPoints[i + 1].y, 1e-4f);
    }
    // Slopes agree where pieces meet, and the curve does not bend at its two ends.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(s.mXCubics[i].tangent(1), s.mXCubics[i + 1].tangent(0), 1e-3f);
    // The second derivative of a piece is 2c + 6dt. At the start, t = 0, it vanishes when c is 0;
    // at the end of the last piece, t = 1, it is 2c + 6d.
    EXPECT_NEAR(s.mXCubics[0].c, 0, 1e-4f);
    const Cubic& last = s.mXCubics[3];
    EXPECT_NEAR(2 * last.c + 6 * last.d, 0, 1e-3f);
    // The polyline starts with its first point twice and leaves the last 1/g unsampled.
    ASSERT_EQ(s.mSpline.size(), 1u + 4 * 48);
    // The doubled first point makes a first segment of no length. The running total at an index
    // covers only the segments before it, so entry 2 is the sum of lengths 0 and 1.
    EXPECT_FLOAT_EQ(s.mSplineSegmentLengths2[0], 0);
    EXPECT_FLOAT_EQ(s.mSplineSegmentLengthsCummulative[2], s.mSplineSegmentLengths[0] + s.mSplineSegmentLengths[1]);
}

TEST(NCSplineTest, TwoPointsGainTheirMidpointAndStayStraight) {
    NCSpline s;
    s.AddPoint({0, 0, 0});
    // Passing true rebuilds the curve straight away, which is also when the midpoint (0, 5, 0) is
    // put in between the two points.
    s.AddPoint({0, 10, 0}, true);
    ASSERT_EQ(s.mPoints.size(), 3u);
    ExpectNear(s.mPoints[1], {0, 5, 0});
    for (const Vector3& p : s.mSpline) EXPECT_NEAR(p.x, 0, 1e-5f);
    ExpectNear(s.GetPointAt2(2.5f), {0, 2.5f, 0}, 1e-3f);
}

TEST(NCSplineTest, DistancesOffTheCurveAndEmptySplines) {
    NCSpline empty;
    ExpectNear(empty.GetPointAt2(3), Vector3::zero());
    ExpectNear(empty.GetPointAt(3), Vector3::zero());
    NCSpline s;
    for (float y : {0.0f, 10.0f, 20.0f}) s.AddPoint({0, y, 0});
    s.RegenerateSplines();
    ExpectNear(s.GetPointAt2(-5), {0, 0, 0});
    // Past the end the last control point itself is returned, although the samples stop short of
    // it. A negative distance gives the first point.
    ExpectNear(s.GetPointAt2(s.mArcLength + 1), {0, 20, 0});
    // The nearest point is (0, 10, 0), about 1.1 away, and is found with a limit of 0, so 0 does
    // not mean "must touch". With a limit of 2 and nothing in reach the result is -1.
    EXPECT_EQ(s.GetControlPointIdNear({0.5f, 9, 0}, 0), 1);
    EXPECT_EQ(s.GetControlPointIdNear({50, 50, 0}, 2), -1);
    // The result is a distance along the curve, so the sideways offset of 3 plays no part.
    EXPECT_NEAR(s.GetClosestPointOnSegmentToPoint({3, 7, 0}), 7, 0.05f);
    // A step of zero does not loop for ever.
    s.Vibrate(0, 1, false);
    EXPECT_GE(s.mPoints.size(), 2u);
}

// Builds the chapter by hand. The control points and the item list hang under the same unmoved
// root, so local positions of points and items can be compared directly.
class ItemsOnSplineTest : public GameHarness {
protected:
    // An object with the layout, a content icon and control points at the given places.
    ItemsOnSpline* Make(const std::vector<Vector3>& points, int items, float spacing = -1) {
        GameObject* root = GameObject::Create("Chapter");
        GameObject* content = GameObject::Create("Content", root->transform());
        GameObject::Create("label", content->transform())->AddComponent<TextMesh>();
        content->AddComponent<LevelIcon>();
        GameObject* list = GameObject::Create("ChapterLevels", root->transform());
        auto* layout = list->AddComponent<ItemsOnSpline>();
        layout->content = content;
        layout->numItems = items;
        layout->maximumSpacing = spacing;
        // With no points given, controlPoints stays unset, which is what makes Fill create its own
        // default set.
        if (!points.empty()) {
            GameObject* cp = GameObject::Create("Points", root->transform());
            // The order of the children is the order in which the curve visits them.
            for (const Vector3& p : points) GameObject::Create("p", cp->transform())->transform()->localPosition = p;
            layout->controlPoints = cp->transform();
        }
        return layout;
    }
    static Vector3 ItemAt(ItemsOnSpline* layout, int i) { return layout->transform()->GetChild(i)->localPosition; }
};

TEST_F(ItemsOnSplineTest, DefaultPointsPutFirstAndLastItemOnTheEnds) {
    ItemsOnSpline* layout = Make({}, 10);
    layout->Fill();
    ASSERT_TRUE(layout->controlPoints);
    Transform* cp = layout->controlPoints.get();
    ASSERT_EQ(cp->childCount(), 8);
    EXPECT_EQ(cp->GetChild(7)->gameObject()->name, "ControlPoint7");
    ExpectNear(cp->GetChild(0)->localPosition, {0, -20, 0});
    ExpectNear(cp->GetChild(7)->localPosition, {0, 20, 0}, 1e-4f);
    // The generated points are inactive objects; their positions still shape the curve.
    EXPECT_FALSE(cp->GetChild(3)->gameObject()->activeSelf());
    ASSERT_EQ(layout->transform()->childCount(), 10);
    EXPECT_EQ(layout->transform()->GetChild(4)->gameObject()->name, "Item #4");
    ExpectNear(ItemAt(layout, 0), {0, -20, 0});
    ExpectNear(ItemAt(layout, 9), {0, 20, 0}, 1e-3f);
    // Ten items leave nine gaps, so the step is the curve length divided by 9, about 4.44 on a
    // curve 40 long.
    const float step = layout->spline->mArcLength / 9;
    for (int i = 1; i < 9; ++i) EXPECT_NEAR(ItemAt(layout, i).y - ItemAt(layout, i - 1).y, step, 1e-2f);
}

TEST_F(ItemsOnSplineTest, MaximumSpacingSpacesItemsOneApart) {
    ItemsOnSpline* layout = Make({{0, 0, 0}, {0, 10, 0}, {0, 20, 0}, {0, 30, 0}}, 10, 1);
    layout->Fill();
    // The curve is about 30 long, so spreading ten items over it would put them some 3.3 apart.
    // Standing at 0 to 9 instead shows that the spacing decides, leaving the rest of the curve
    // empty.
    ASSERT_GT(layout->spline->mArcLength, 29);
    for (int i = 0; i < 10; ++i) ExpectNear(ItemAt(layout, i), {0, static_cast<float>(i), 0}, 1e-3f);
}

TEST_F(ItemsOnSplineTest, FillerNumbersFromTheStartIndex) {
    ItemsOnSpline* layout = Make({{0, 0, 0}, {4, 6, 0}, {0, 12, 0}}, 5);
    auto* fill = layout->gameObject()->AddComponent<LevelIconFill>();
    // Set before Fill, so the five items are numbered 61 to 65 as they are placed.
    fill->startIndex = 61;
    layout->Fill();
    auto* first = layout->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(first->GetComponent<LevelIcon>()->levelNum, 61);
    EXPECT_EQ(first->GetComponentInChildren<TextMesh>(true)->text, "61");
    EXPECT_EQ(layout->transform()->GetChild(4)->gameObject()->GetComponent<LevelIcon>()->levelNum, 65);

    // A new first number renumbers the placed icons on the next frame; above 310 the shown
    // number is the second saga's own.
    RunFrames(1);
    // The icon keeps the overall number 400 while its label shows 400 - 310 = 90. Fill is not
    // called again; running a frame is enough.
    fill->startIndex = 400;
    RunFrames(1);
    EXPECT_EQ(first->GetComponent<LevelIcon>()->levelNum, 400);
    EXPECT_EQ(first->GetComponentInChildren<TextMesh>(true)->text, "90");
}

TEST_F(ItemsOnSplineTest, LayoutRunsAgainOnlyWhenSomethingChanged) {
    ItemsOnSpline* layout = Make({{0, 0, 0}, {3, 5, 0}, {0, 10, 0}}, 4);
    layout->Fill();
    Transform* item = layout->transform()->GetChild(2);
    // A position the layout would never choose: it survives for as long as no re-layout takes
    // place.
    item->localPosition = {99, 99, 0};
    layout->Fill();
    EXPECT_EQ(item->localPosition.x, 99);   // nothing moved: no re-layout
    layout->controlPoints->GetChild(1)->localPosition.x = -3;
    layout->Fill();
    EXPECT_NE(item->localPosition.x, 99);
    // The same Transform as before, so pointers to items stay valid across a re-layout that keeps
    // the count.
    EXPECT_EQ(layout->transform()->GetChild(2), item);   // same count: the items are reused
}

// One item has no gaps, so dividing the length by the item count less one would divide by zero;
// the item must land on the first point instead.
TEST_F(ItemsOnSplineTest, OneItemWithoutSpacingStandsAtTheStart) {
    ItemsOnSpline* layout = Make({{1, 2, 0}, {3, 5, 0}, {0, 10, 0}}, 1);
    layout->Fill();
    ASSERT_EQ(layout->transform()->childCount(), 1);
    ExpectNear(ItemAt(layout, 0), {1, 2, 0});
}

TEST_F(ItemsOnSplineTest, FewerThanThreeControlPointsLayNothing) {
    // The spline alone accepts two points by adding a midpoint, but the layout does not, and it
    // does not fall back on the default points either.
    ItemsOnSpline* layout = Make({{0, 0, 0}, {0, 5, 0}}, 3);
    layout->Fill();
    EXPECT_EQ(layout->transform()->childCount(), 0);
}

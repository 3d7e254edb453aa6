/*
 * Checks what may be reused from one frame to the next and what must be made again. A cache with a
 * small bound shows which entry leaves and when its value is freed, a counting measurer shows
 * which text sizes are computed anew, and small edits to a draw list show which changes alter its
 * signature.
 */
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "engine/render/Graphics.h"
#include "engine/render/LruCache.h"
#include "engine/render/TextLayout.h"

// The window's frame-to-frame caches: the bounded text caches and the fingerprint that
// decides whether a frame is painted again.

TEST(LruCache, DropsTheLeastRecentlyUsedBeyondItsBoundAndFreesWhatLeaves) {
    // Declared outside the block because the cache's destructor still calls the lambda that writes
    // to it.
    std::vector<int> freed;
    {
        LruCache<std::string, int> cache(2, [&](int& v) { freed.push_back(v); });
        cache.Insert("a", 1);
        cache.Insert("b", 2);
        ASSERT_NE(cache.Find("a"), nullptr);   // "a" is now the newer one
        // A third entry exceeds the bound of 2. Looking up "a" made "b" the least recently used,
        // so "b" leaves.
        cache.Insert("c", 3);
        EXPECT_EQ(cache.Find("b"), nullptr);
        EXPECT_EQ(*cache.Find("a"), 1);
        EXPECT_EQ(freed, std::vector<int>{2});
        cache.Insert("a", 10);   // a replaced value is freed too
        EXPECT_EQ(*cache.Find("a"), 10);
        // The predicate sees values, not keys. It removes "c", and the removed value is freed as
        // well.
        cache.EraseIf([](int v) { return v == 3; });
        EXPECT_EQ(cache.size(), 1u);
    }
    // In order: 2 pushed out by the bound, 1 replaced, 3 erased, 10 left until destruction.
    EXPECT_EQ(freed, (std::vector<int>{2, 1, 3, 10}));   // the rest on destruction
}

TEST(TextLayout, RealMeasurementsAreKeptUntilTheMeasurerChanges) {
    int calls = 0;
    TextLayout::SetMeasurer([&](const std::string&, float em, const std::string& line) {
        ++calls;
        return Vector2{em * line.size(), em};
    });
    const Vector2 first = TextLayout::Measure("DejaVuSans", 10, "two\nlines");
    EXPECT_EQ(TextLayout::Measure("DejaVuSans", 10, "two\nlines"), first);
    EXPECT_EQ(calls, 2);   // one per line, once
    TextLayout::Measure("DejaVuSans", 12, "two\nlines");
    EXPECT_EQ(calls, 4);   // another size is another text
    TextLayout::SetMeasurer([&](const std::string&, float em, const std::string&) {
        ++calls;
        return Vector2{em, em};
    });
    // Under the first measurer the five letters of "lines" gave a width of 50, so 10 proves that
    // the kept size was dropped.
    EXPECT_EQ(TextLayout::Measure("DejaVuSans", 10, "two\nlines").x, 10);
    // The measurer refers to a local counter and outlives this function unless it is taken out
    // here.
    TextLayout::SetMeasurer(nullptr);
}

namespace {
// An opaque 20 by 20 quad. At the two positions used for the base list it lies well inside its
// clip area.
DrawItem SignatureQuad(Vector2 at) {
    DrawItem d;
    d.kind = DrawKind::Sprite;
    d.sprite = "Test/Box";
    d.center = at;
    d.size = {20, 20};
    d.color = Color::white();
    d.clip = {0, 0, 100, 100};
    return d;
}
}  // namespace

TEST(FrameSignature, ChangesWithWhatIsSeenAndOnlyWithIt) {
    const DrawList base{SignatureQuad({50, 50}), SignatureQuad({30, 30})};
    const uint64_t shown = Graphics::Signature(base);
    EXPECT_EQ(Graphics::Signature(DrawList(base)), shown);

    struct Case {
        const char* what;
        std::function<void(DrawList&)> change;
        // Whether the change shows on screen and so must alter the signature.
        bool seen;
    };
    // An alpha of 0.001 is about 0.26 of a byte step and rounds to nothing, and a red of 0.9995 is
    // 254.87, which rounds to the same 255 as before. The quad at x = 300 spans 290 to 310,
    // outside a clip that ends at 100. Swapping the order counts although the two quads only touch
    // at 40.
    const std::vector<Case> cases{
        {"moved", [](DrawList& l) { l[0].center.x += 1; }, true},
        {"tinted", [](DrawList& l) { l[0].color.g = 0.5f; }, true},
        {"other sprite", [](DrawList& l) { l[1].sprite = "Test/Other"; }, true},
        {"order swapped", [](DrawList& l) { std::swap(l[0], l[1]); }, true},
        {"text changed", [](DrawList& l) { l[0].text = "7"; }, true},
        {"clip narrowed", [](DrawList& l) { l[0].clip.width = 60; }, true},
        {"see-through item added", [](DrawList& l) { l.push_back(SignatureQuad({50, 50})); l.back().color.a = 0.001f; }, false},
        {"item outside its clip added", [](DrawList& l) { l.push_back(SignatureQuad({300, 50})); }, false},
        {"colour below a byte", [](DrawList& l) { l[0].color.r = 0.9995f; }, false},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so that the changes do not pile up.
        DrawList l = base;
        c.change(l);
        EXPECT_EQ(Graphics::Signature(l) != shown, c.seen) << c.what;
    }
}

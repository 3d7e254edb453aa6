/*
 * Passes sprite descriptions as JSON text to SpriteLooks::Read and checks the count it returns,
 * the entries that reach SpriteLibrary and the lines in the log. The count covers entries
 * registered: a bad entry is left out of it, a clamped one is not. Library and log are shared by
 * the tests, so each test uses its own sprite names, and those that look for a log line clear the
 * log first.
 */
#include <gtest/gtest.h>
#include <string>
#include "engine/Debug.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteLooks.h"

namespace {
// The entries are name and value pairs joined by commas, without outer braces; an empty string
// gives a valid file with no sprites.
std::string File(const std::string& entries) { return "{\"sprites\": {" + entries + "}}"; }
}  // namespace

TEST(SpriteLooksTest, EntryFieldsAndDefaults) {
    const int n = SpriteLooks::Read(File(R"("Looks/A": {"shape": "Star", "fill": "#ff8000", "outline": [0, 0, 1, 0.5],
        "size": [2, 0.5], "glyph": "?", "points": 7, "sheen": false},
        "Looks/B": {"fill": "#10203040"})"),
                                    "test");
    EXPECT_EQ(n, 2);
    const SpriteDesc* a = SpriteLibrary::Find("Looks/A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->shape, SpriteShape::Star);
    // Hex 80 is 128 of 255. The array form of outline holds its channels as fractions already, so
    // 0.5 stays 0.5.
    EXPECT_FLOAT_EQ(a->fill.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(a->outline.a, 0.5f);
    EXPECT_FLOAT_EQ(a->size.x, 2);
    EXPECT_EQ(a->glyph, "?");
    EXPECT_EQ(a->points, 7);
    EXPECT_FALSE(a->sheen);
    const SpriteDesc* b = SpriteLibrary::Find("Looks/B");
    ASSERT_NE(b, nullptr);
    // Fields that Looks/B does not name must equal those of a freshly made description, so a
    // changed default needs no change here.
    const SpriteDesc defaults;
    EXPECT_EQ(b->shape, defaults.shape);
    // The fourth hex pair is alpha: 40 is 64 of 255. A colour with three pairs, like the one
    // above, is accepted too.
    EXPECT_FLOAT_EQ(b->fill.a, 64 / 255.0f);
    EXPECT_FLOAT_EQ(b->cornerRadius, defaults.cornerRadius);

    // What the writer gives back reads to the same description.
    SpriteLooks::Read(File("\"Looks/A2\": " + SpriteLooks::ToJson(*a)), "test");
    // Written, read under a second name and written again: a field that the two directions treat
    // differently shows up as different text.
    EXPECT_EQ(SpriteLooks::ToJson(*SpriteLibrary::Find("Looks/A2")), SpriteLooks::ToJson(*a));
}

// A bad entry is left out with a line naming it; the good ones of the same file still count.
TEST(SpriteLooksTest, BadEntriesAreLoggedAndLeftOut) {
    // Each entry breaks one rule, such as five hex digits, a channel above 1, one number for a
    // pair or a fraction as a count. The why text is only the start of the logged reason, so the
    // message may go on after it.
    const struct {
        const char* entry;
        const char* why;
    } cases[] = {
        {R"({"shape": "Blob"})", "bad value for \"shape\""},
        {R"({"fill": "#12345"})", "bad value for \"fill\""},
        {R"({"fill": [2, 0, 0]})", "bad value for \"fill\""},
        {R"({"size": [1]})", "bad value for \"size\""},
        {R"({"size": [1, -1]})", "bad value for \"size\""},
        {R"({"points": 2.5})", "bad value for \"points\""},
        {R"({"colour": "#ffffff"})", "unknown field \"colour\""},
        {R"([1, 2])", "not an object"},
    };
    for (const auto& c : cases) {
        Debug::ClearLines();
        // The good entry stands after the bad one, so a count of 1 shows that reading went on.
        EXPECT_EQ(SpriteLooks::Read(File("\"Looks/Bad\": " + std::string(c.entry) + ", \"Looks/Good\": {}"), "test.json"), 1)
            << c.entry;
        EXPECT_FALSE(SpriteLibrary::Exists("Looks/Bad")) << c.entry;
        EXPECT_TRUE(Debug::Contains("[Looks] test.json: sprite \"Looks/Bad\" left out (" + std::string(c.why)))
            << c.entry;
    }
}

// A size too large to mean anything keeps its entry, clamped and logged.
TEST(SpriteLooksTest, HugeSizesAreClampedAndLogged) {
    Debug::ClearLines();
    // 1e300 fits a double but not a float, and must still end as 1000 rather than infinity. Each
    // side is clamped by itself: 1e300 by 2 becomes 1000 by 2.
    EXPECT_EQ(SpriteLooks::Read(File(R"("Looks/Huge": {"size": [1e8, 1e8]}, "Looks/Wide": {"size": [1e300, 2]},
        "Looks/Edge": {"size": [1000, 0.5]})"),
                                "big.json"),
              3);
    const SpriteDesc* huge = SpriteLibrary::Find("Looks/Huge");
    ASSERT_NE(huge, nullptr);
    EXPECT_FLOAT_EQ(huge->size.x, 1000);
    EXPECT_FLOAT_EQ(huge->size.y, 1000);
    const SpriteDesc* wide = SpriteLibrary::Find("Looks/Wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_FLOAT_EQ(wide->size.x, 1000);
    EXPECT_FLOAT_EQ(wide->size.y, 2);
    EXPECT_TRUE(Debug::Contains("[Looks] big.json: sprite \"Looks/Huge\": size clamped to at most 1000 a side"));
    EXPECT_TRUE(Debug::Contains("[Looks] big.json: sprite \"Looks/Wide\": size clamped"));
    EXPECT_FALSE(Debug::Contains("\"Looks/Edge\"")) << "the largest size itself is sound";
}

TEST(SpriteLooksTest, DamagedFileRegistersNothing) {
    // Covers text that is no JSON, JSON of the wrong shape and an object without "sprites"; all of
    // them get the same log line and a count of 0.
    for (const char* text : {"", "{", "[]", "{\"sprites\": 3}", "{\"other\": {}}", "\xff\xfe"}) {
        Debug::ClearLines();
        EXPECT_EQ(SpriteLooks::Read(text, "broken.json"), 0) << text;
        EXPECT_TRUE(Debug::Contains("[Looks] broken.json: not a look file")) << text;
    }
}

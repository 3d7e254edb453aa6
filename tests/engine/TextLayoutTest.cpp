/*
 * Checks that known tags add nothing to the stripped text, the line count or the width, while
 * unknown or unfinished ones stay as text.
 */
#include <gtest/gtest.h>
#include "engine/render/TextLayout.h"

TEST(TextLayout, RichTextTagsAreMarkupNotGlyphs) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"H<size=12>ELLO</size>", "HELLO"},
        {"<color=#ff0000>red</color> and <b>bold</b> <i>it</i>", "red and bold it"},
        {"a < b > c", "a < b > c"},          // not a tag
        {"<unknown>x</unknown>", "<unknown>x</unknown>"},
        {"open <size=3", "open <size=3"},    // unterminated stays text
    };
    for (const Case& c : cases) EXPECT_EQ(TextLayout::StripRichText(c.in), c.out) << c.in;
    EXPECT_EQ(TextLayout::SplitLines("<b>a</b>\nb").size(), 2u);
    EXPECT_FLOAT_EQ(TextLayout::Measure("", 10, "H<size=8>I</size>").x, TextLayout::Measure("", 10, "HI").x);
}

#pragma once
#include <functional>
#include <string>
#include <vector>
#include "engine/Math.h"

// Where a text's box sits relative to its position.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
// How lines sit within the box.
enum class TextAlignment { Left, Center, Right };

// Text measuring in font pixels. The headless backend measures with fixed metrics (each
// character 0.6 em wide, lines 1.15 em apart) so results do not depend on installed fonts;
// the window backend installs a measurer that asks the real font.
class TextLayout {
public:
    using Measurer = std::function<Vector2(const std::string& font, float emPixels, const std::string& line)>;

    static constexpr float kFixedAdvance = 0.6f;
    static constexpr float kFixedLineHeight = 1.15f;
    // Ems below this measure at kScaledMeasureEm and scale down (see Measure).
    static constexpr float kSmallestMeasuredEm = 8.0f;
    static constexpr float kScaledMeasureEm = 64.0f;
    static constexpr const char* kDefaultFont = "DejaVuSans";

    // Size of a (multi-line) text in pixels at the em size; lineSpacing scales the line step.
    static Vector2 Measure(const std::string& font, float emPixels, const std::string& text, float lineSpacing = 1);
    // The text with line breaks put at blanks so no line is wider than maxWidth pixels at the
    // em size; its own breaks stay, and a word wider than the limit keeps a line to itself.
    static std::string Wrap(const std::string& font, float emPixels, const std::string& text, float maxWidth);
    // Lines of the text as drawn (rich-text tags removed).
    static std::vector<std::string> SplitLines(const std::string& text);
    static std::string StripRichText(const std::string& text);
    // Visible characters of a UTF-8 line.
    static int CountCharacters(const std::string& line);
    // UTF-8 of code points. U+DC80..U+DCFF stand for a lone byte kept from text that was not
    // well-formed UTF-8, and go out as that byte again.
    static std::string EncodeUtf8(const std::u32string& text);
    // Offset of the box's bottom-left corner from the anchor point, for a box of `size`.
    static Vector2 AnchorOffset(TextAnchor anchor, Vector2 size);

    static void SetMeasurer(Measurer m);   // none: the fixed metrics
    static bool HasRealMeasurer();
};

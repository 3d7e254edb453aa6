/*
 * Reads a slice's prize count from its caption.
 */
#include "store/FillPie.h"
#include <charconv>
#include "engine/render/TextMesh.h"

std::string FillPie::CaptionText() const { return caption ? caption->text : std::string(); }

int FillPie::Count() const {
    const std::string t = CaptionText();
    int n = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    // The whole text must parse: "12x" or " 7" gives 0.
    return ec == std::errc() && end == t.data() + t.size() ? n : 0;
}

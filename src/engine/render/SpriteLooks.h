#pragma once
#include <string>
#include "engine/render/SpriteLibrary.h"

// Look files: the sprite descriptions as data, one JSON file per area under "Looks/" in the
// content folder:
//   { "sprites": { "Board/TileRed": { "shape": "Heart", "fill": "#eb3246", "size": [1.42, 1.42] } } }
// Fields left out keep SpriteDesc's defaults. Colours are "#rrggbb", "#rrggbbaa" or [r, g, b(, a)]
// in 0..1. An entry that cannot be read is logged and left out, so it draws as the placeholder.
class SpriteLooks {
public:
    // Registers the entries of one file's text; `source` names it in log lines. The number of
    // entries registered (a damaged file registers none and logs why).
    static int Read(const std::string& text, const std::string& source);
    // Reads every look file of the content folder; the number of sprites registered.
    static int LoadAll();
    // One description as the look files write it (fields that differ from the defaults).
    static std::string ToJson(const SpriteDesc& desc);
};

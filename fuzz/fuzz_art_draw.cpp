// libFuzzer harness for drawing an art file as the game does: the bytes go through the art
// index's reader (which refuses what the game never draws and mends the root) and, when taken,
// are drawn by the drawing library at a small size the input picks, whole or nine-sliced as the
// file says. Any bytes must give a picture of the size asked for or none, never crash, and
// never take long.
#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "FuzzHarness.h"
#include "engine/backend/sdl/SpriteRasterizer.h"
#include "engine/render/ArtIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Debug::SetQuiet(true), true);
    (void)quiet;
    if (size == 0) return 0;
    // The size comes from the bytes without taking any away, so shipped files seed it as they are.
    const int w = 1 + static_cast<int>((size * 7 + data[0]) % 64);
    const int h = 1 + static_cast<int>((size * 13 + data[size - 1]) % 64);
    const std::string bytes = FuzzText(data, size);
    ArtFile art;
    art.path = "Art/Fuzz.svg";
    std::string why;
    bool mended = false;
    if (ArtIndex::ReadRoot(bytes, art.path, art.root, why, &mended)) {
        art.bytes = mended ? ArtIndex::MendedBytes(bytes, art.root) : bytes;
        if (SDL_Surface* s = SpriteRasterizer::RasterizeArt("Fuzz", art, w, h)) {
            if (s->w != w || s->h != h) std::abort();
            SDL_FreeSurface(s);
        }
    } else if (why.empty()) {
        std::abort();
    }
    FuzzForgetLogs();
    return 0;
}

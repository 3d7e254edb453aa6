// libFuzzer harness for the art index's reader of an art file's root element (its box, size
// and nine-slice border): any bytes must be refused with a reason or read into sound values,
// never crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "FuzzHarness.h"
#include "engine/render/ArtIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Debug::SetQuiet(true), true);
    (void)quiet;
    ArtRoot root;
    std::string why;
    bool mended = false;
    if (ArtIndex::ReadRoot(FuzzText(data, size), "fuzz.svg", root, why, &mended)) {
        // What was read is what the painter may divide by and draw at.
        const bool sound = std::isfinite(root.viewX) && std::isfinite(root.viewY) && root.viewWidth > 0 &&
                           root.viewHeight > 0 && root.width > 0 && root.height > 0 &&
                           (!root.sliced || (root.slice[0] + root.slice[2] <= root.viewWidth &&
                                             root.slice[1] + root.slice[3] <= root.viewHeight));
        if (!sound) std::abort();
    } else if (why.empty()) {
        std::abort();
    }
    FuzzForgetLogs();
    return 0;
}

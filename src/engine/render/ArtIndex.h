#pragma once
#include <string>
#include <vector>

// What an art file's root element says, read by our own reader before the drawing library
// sees the bytes: the picture's box in its own units and an optional nine-slice border.
struct ArtRoot {
    float viewX = 0, viewY = 0, viewWidth = 100, viewHeight = 100;   // viewBox
    float width = 100, height = 100;                                 // the picture's own size
    bool sliced = false;
    float slice[4] = {0, 0, 0, 0};   // left, top, right, bottom border in viewBox units
    bool blurred = false;            // has a blur filter (slow to draw large)
    bool stroked = false;            // draws an outline somewhere (a sharp edge)
    int elements = 0;                // elements in the file
    int groups = 0;                  // elements with an opacity (each drawn into a layer of its own)
    int layers = 0;                  // elements drawn through a filter or a mask (far costlier layers)
};

// One sprite's art file: content/Art/<sprite name>.svg.
struct ArtFile {
    std::string path;    // "Art/Board/TileRed.svg"
    std::string bytes;   // as the drawing library gets them (a mended root is written back)
    ArtRoot root;
};

// The art files of the content folder: a sprite whose name has a file under "Art/" is drawn
// from it; one without, or with a file that cannot be read, is drawn from its look. Each file
// is read once, the first time its sprite is asked for, and a damaged one is named in the log
// once.
class ArtIndex {
public:
    // Reads the root element of one file's bytes; `source` names it in log lines. False (with
    // the reason) when the bytes are no SVG document, or one the game does not draw: one with a
    // raster image, a reference outside the file, XML entities, or more elements or layers
    // than a picture may cost. A value out of range is logged and replaced by its default, and
    // `mended` then tells so.
    static bool ReadRoot(const std::string& bytes, const std::string& source, ArtRoot& out, std::string& why,
                         bool* mended = nullptr);
    // The bytes with the root's box and size as read (after ReadRoot mended them).
    static std::string MendedBytes(const std::string& bytes, const ArtRoot& root);
    // The sprite's art file, read on first ask; null when it has none or it cannot be read.
    static const ArtFile* Find(const std::string& sprite);
    // The drawing library refused the file: logged once, and the sprite is drawn from its look.
    static void ReportBroken(const std::string& sprite, const std::string& why);
    // The sprite names that have a file under "Art/", sorted.
    static std::vector<std::string> Names();
    // Forgets every file read (at every boot, so art changes without a rebuild).
    static void Reset();
    // Bumped by every Reset, so texture caches know to rebuild.
    static int Revision();
};

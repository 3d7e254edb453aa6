#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

// Opens the DejaVu faces by name ("DejaVuSans", "DejaVuSans-Bold") at pixel sizes and keeps
// them open. Unknown names use DejaVuSans, with one log line per name.
class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // none when no font file can be opened (logged once).
    TTF_Font* Get(const std::string& name, int pixelSize);
    bool ok() const { return ttfReady_; }

    static constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
    static std::string PathFor(const std::string& name);

private:
    bool ttfReady_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
};

/*
 * Opens fonts through SDL_ttf and keeps them by name and pixel size until the cache is destroyed.
 * Get looks in the map first and otherwise opens the file PathFor picks. The cache owns the fonts
 * it returns, so callers must not close them or use them after it is gone.
 */
#include "engine/backend/sdl/FontCache.h"
#include <SDL_ttf.h>
#include <algorithm>
#include <filesystem>
#include "engine/Debug.h"
#include "engine/render/TextLayout.h"

FontCache::FontCache() {
    // TTF_Init counts references, so every cache holds one.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Debug::LogError(std::string("Text drawing is off: ") + TTF_GetError());
}

FontCache::~FontCache() {
    // Fonts must be closed before TTF_Quit.
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

std::string FontCache::PathFor(const std::string& name) {
    std::string file = std::string(kFontFolder) + (name.empty() ? TextLayout::kDefaultFont : name) + ".ttf";
    if (std::filesystem::exists(file)) return file;
    return std::string(kFontFolder) + TextLayout::kDefaultFont + ".ttf";
}

TTF_Font* FontCache::Get(const std::string& name, int px) {
    if (!ttfReady_) return nullptr;
    // Clamped before the key is made, so sizes 2 and 4 share one entry.
    px = std::clamp(px, 4, 400);
    auto key = std::make_pair(name, px);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string path = PathFor(name);
    if (path.find(name.empty() ? TextLayout::kDefaultFont : name) == std::string::npos && reported_.insert(name).second)
        Debug::LogWarning("Font not found: " + name + " (using " + TextLayout::kDefaultFont + ")");
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f && reported_.insert(path).second) Debug::LogError("Cannot open font " + path + ": " + TTF_GetError());
    // A failed open is stored as null too, so it is not tried again for this name and size.
    fonts_[key] = f;
    return f;
}

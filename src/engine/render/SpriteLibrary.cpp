/*
 * Keeps the sprite descriptions in one table for the whole program, with a set of names already
 * reported missing and a change counter beside it. Registering a name again replaces its
 * description.
 */
#include "engine/render/SpriteLibrary.h"
#include <algorithm>
#include <set>
#include <unordered_map>
#include "engine/Debug.h"

namespace {
// Hashed: every drawn sprite is looked up a few times a frame, and names share long prefixes.
std::unordered_map<std::string, SpriteDesc>& Table() {
    static std::unordered_map<std::string, SpriteDesc> t;
    return t;
}
std::set<std::string>& Missed() {
    static std::set<std::string> m;
    return m;
}
int g_revision = 0;
}  // namespace

void SpriteLibrary::Register(const std::string& name, const SpriteDesc& desc) {
    Table()[name] = desc;
    Missed().erase(name);
    ++g_revision;
}

bool SpriteLibrary::Exists(const std::string& name) { return Table().count(name) > 0; }

const SpriteDesc* SpriteLibrary::Find(const std::string& name) {
    auto it = Table().find(name);
    // The address survives later additions, since an unordered_map does not move its elements when
    // it grows, but registering the same name again changes the contents behind it.
    return it == Table().end() ? nullptr : &it->second;
}

Vector2 SpriteLibrary::Size(const std::string& name) {
    const SpriteDesc* d = Find(name);
    return d ? d->size : Vector2{1, 1};
}

void SpriteLibrary::ReportMissing(const std::string& name) {
    // insert reports true only for a name not yet in the set, which limits the warning to once.
    if (Missed().insert(name).second) Debug::LogWarning("Sprite not found: " + name);
}

int SpriteLibrary::Revision() { return g_revision; }

std::vector<std::string> SpriteLibrary::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Table()) out.push_back(k);
    // Hash order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

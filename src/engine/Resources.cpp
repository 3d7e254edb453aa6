/*
 * Finds the content folder and reads text resources from it by name. FindContentRoot only proposes
 * a folder; SetContentRoot has to store one before the other calls find anything. LoadText and
 * TextExists resolve names through the same lookup, so they agree on which file a name means.
 * ListFolder returns names without extension that can be passed back to LoadText.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/Debug.h"

namespace fs = std::filesystem;

namespace {
// The order is the priority: with both "x.xml" and "x.json" present, "x" loads the XML file.
const char* const TextExtensions[] = {".xml", ".json", ".txt"};

std::string& Root() {
    static std::string root;
    return root;
}

// Resource names may come from data files; none may reach outside the content folder.
bool IsSafePath(const std::string& path, bool allowEmpty) {
    if (path.empty()) return allowEmpty;
    // Joining an absolute path onto the root would discard the root, hence the check for a leading
    // slash.
    if (path.front() == '/' || path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    // Compares whole path parts, so "a..b" passes while "a/../b" is refused.
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

bool IsTextFile(const fs::path& p) {
    std::error_code ec;
    // The error_code overload reports a missing or inaccessible file as false instead of throwing.
    return fs::is_regular_file(p, ec);
}

// The file a resource path names: first by the known text extensions, then as given.
std::optional<fs::path> Locate(const std::string& path) {
    if (Root().empty() || !IsSafePath(path, false)) return std::nullopt;
    fs::path base = fs::path(Root()) / path;
    for (const char* ext : TextExtensions) {
        fs::path candidate = base;
        // Appends to the name and replaces nothing: "level.1" becomes "level.1.xml".
        candidate += ext;
        if (IsTextFile(candidate)) return candidate;
    }
    if (IsTextFile(base)) return base;
    return std::nullopt;
}
}  // namespace

// Trailing slashes are dropped, but a lone "/" stays. An empty folder unsets the root.
void Resources::SetContentRoot(const std::string& folder) {
    std::string f = folder;
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    Root() = f;
}

const std::string& Resources::ContentRoot() { return Root(); }

std::string Resources::FindContentRoot(const std::string& executablePath) {
    std::error_code ec;
    fs::path exe = executablePath;
    // A bare name (argv[0] of a program started through PATH) says nothing about where it lives.
    if (executablePath.find('/') == std::string::npos) {
        exe = fs::read_symlink("/proc/self/exe", ec);
        if (ec) return "";
    }
    // A relative path is resolved against the current directory, so the call should come before
    // that directory changes.
    fs::path dir = fs::absolute(exe, ec).parent_path();
    if (ec) return "";
    // The executable's own folder, then up to three folders above it.
    for (int level = 0; level <= 3 && !dir.empty(); ++level) {
        // For "/opt/game/bin/app" this tries the content folder in /opt/game/bin, /opt/game, /opt
        // and finally /.
        fs::path candidate = dir / "content";
        if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
        if (!dir.has_parent_path() || dir.parent_path() == dir) break;
        dir = dir.parent_path();
    }
    return "";
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Locate(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Debug::LogError("Resources: cannot open " + file->string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Only the input stream is checked: an empty file sets the fail bit on the output stream, yet
    // is valid and yields "".
    if (in.bad()) {
        Debug::LogError("Resources: cannot read " + file->string());
        return std::nullopt;
    }
    return text.str();
}

bool Resources::TextExists(const std::string& path) { return Locate(path).has_value(); }

// Lists one level only, without descending. "levels" and "levels/" both give names such as
// "levels/1".
std::vector<std::string> Resources::ListFolder(const std::string& folder) {
    std::string f = folder;
    while (!f.empty() && f.back() == '/') f.pop_back();
    if (Root().empty() || !IsSafePath(f, true)) return {};
    fs::path dir = f.empty() ? fs::path(Root()) : fs::path(Root()) / f;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return {};
    // A set keeps them sorted and folds "x.xml" and "x.json" into one resource "x".
    std::set<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::path& p = it->path();
        if (!IsTextFile(p)) continue;
        std::string ext = p.extension().string();
        if (std::find(std::begin(TextExtensions), std::end(TextExtensions), ext) == std::end(TextExtensions)) continue;
        // Removes just the last extension, so "a.b.json" is listed as "a.b".
        std::string stem = p.stem().string();
        names.insert(f.empty() ? stem : f + "/" + stem);
    }
    return {names.begin(), names.end()};
}

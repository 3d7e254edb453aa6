/*
 * Reads and writes files under one data folder, which must be set before anything can be stored.
 * Names pass a check that keeps them relative and inside the folder's path. A write goes to a
 * uniquely named temporary file that is flushed and renamed over the target, so a reader finds the
 * old content or the new. Setting the folder clears temporary files left by dead writers, and
 * KeepAside renames a damaged file and trims older copies.
 */
#include "engine/Storage.h"

#include <fcntl.h>
#include <signal.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/Debug.h"

namespace fs = std::filesystem;

namespace {
// A local static is built on first use, so it is ready even for calls made during static
// initialisation. Empty means not set.
std::string& Folder() {
    static std::string folder;
    return folder;
}

// File names come from the game, but a name that climbs out of the data folder or is
// absolute would write somewhere the player never agreed to.
bool IsSafeName(const std::string& fileName) {
    // An embedded NUL is refused because the system calls would see the name cut short there.
    if (fileName.empty() || fileName.front() == '/' || fileName.find('\0') != std::string::npos) return false;
    // Compares whole path parts: "a/../b" is refused, while "a..b" passes.
    for (const auto& part : fs::path(fileName))
        if (part == "..") return false;
    return true;
}

bool CheckName(const std::string& fileName, const char* what) {
    if (Folder().empty()) {
        Debug::LogError(std::string("Storage: no data folder set (") + what + " " + fileName + ")");
        return false;
    }
    if (!IsSafeName(fileName)) {
        Debug::LogError(std::string("Storage: refused file name \"") + fileName + "\" (" + what + ")");
        return false;
    }
    return true;
}

// Call it right after the failing call, before anything else can change errno.
std::string ErrnoText() { return std::strerror(errno); }

bool WriteFully(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        // write may take fewer bytes than asked: of 10 bytes it may accept 4, and the next round
        // sends the other 6. An interrupted call is simply repeated.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; failure here is not worth failing the save for.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteBytesAtomic(const std::string& fileName, const uint8_t* data, size_t size) {
    if (!CheckName(fileName, "write")) return false;
    fs::path target = Storage::PathOf(fileName);
    fs::path folder = target.parent_path();
    std::error_code ec;
    // The error is not looked at here; if the folder is missing, the open below fails and logs it.
    fs::create_directories(folder, ec);

    // Unique within the process and across processes, so two writers never share a temp file.
    static std::atomic<unsigned> counter{0};
    // For "save.json" in process 4242 the first write uses ".save.json.tmp-4242-0". OwnTempFilePid
    // parses this form, so the two must change together.
    fs::path temp = folder / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                              std::to_string(counter++));

    // O_EXCL makes the open fail rather than reuse a file that already exists.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("Storage: cannot create " + temp.string() + ": " + ErrnoText());
        return false;
    }
    bool ok = WriteFully(fd, data, size);
    if (!ok) Debug::LogError("Storage: cannot write " + temp.string() + ": " + ErrnoText());
    // Flushed before the rename; otherwise a power loss could leave the final name pointing at
    // data that never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        Debug::LogError("Storage: cannot flush " + temp.string() + ": " + ErrnoText());
        ok = false;
    }
    // Closes the file even after a failure, but logs only when this is the first error.
    if (::close(fd) != 0 && ok) {
        Debug::LogError("Storage: cannot close " + temp.string() + ": " + ErrnoText());
        ok = false;
    }
    // Both names are in the same folder, which lets rename replace the target in a single step.
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        Debug::LogError("Storage: cannot replace " + target.string() + ": " + ErrnoText());
        ok = false;
    }
    // On any failure the target keeps its old content and only the temporary file goes.
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}
}  // namespace

namespace {
// ".<name>.tmp-<pid>-<n>": the temporary files WriteBytesAtomic makes. Answers the pid.
std::optional<long> OwnTempFilePid(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return std::nullopt;
    // Searches from the end, since the stored name may itself contain ".tmp-". The lower bound
    // demands at least one character of name after the leading dot.
    const size_t tmp = name.rfind(".tmp-");
    if (tmp == std::string::npos || tmp < 2) return std::nullopt;
    // Skips the five characters of ".tmp-". In ".save.json.tmp-4242-0" the marker is at 10, the
    // rest is "4242-0", the dash is at 4 and the answer is 4242.
    const std::string rest = name.substr(tmp + 5);
    const size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size()) return std::nullopt;
    // Digits only around the one dash, so a game file that merely looks similar is left alone.
    for (size_t i = 0; i < rest.size(); ++i)
        if (i != dash && !std::isdigit(static_cast<unsigned char>(rest[i]))) return std::nullopt;
    return std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
}

// A write killed halfway leaves its temporary file behind; one whose writer is gone (or is us:
// our writes never span this call) is stale. A live writer of another process keeps its own.
void RemoveStaleTempFiles(const std::string& folder) {
    std::error_code ec;
    // Looks at this folder only, not its subfolders. A failed step sets ec and ends the scan
    // without throwing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto pid = OwnTempFilePid(it->path().filename().string());
        if (!pid || !it->is_regular_file(ec)) continue;
        // Signal 0 delivers nothing and only tests whether the process exists; EPERM means it does
        // but belongs to another user. Zero and negative ids are excluded because kill treats them
        // as process groups.
        const bool alive = *pid != ::getpid() && *pid > 0 && (::kill(static_cast<pid_t>(*pid), 0) == 0 || errno == EPERM);
        if (alive) continue;
        std::error_code rm;
        if (fs::remove(it->path(), rm)) Debug::Log("Storage: removed stale " + it->path().string());
    }
}
}  // namespace

void Storage::SetDataFolder(const std::string& folder) {
    std::string f = folder;
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    // Stored even if creating the folder fails below; a later write tries to create it again.
    Folder() = f;
    if (f.empty()) return;
    std::error_code ec;
    fs::create_directories(f, ec);
    if (ec || !fs::is_directory(f, ec)) {
        Debug::LogError("Storage: cannot create data folder " + f + ": " + ec.message());
        return;
    }
    RemoveStaleTempFiles(f);
}

const std::string& Storage::DataFolder() { return Folder(); }

std::string Storage::DefaultDataFolder(const std::string& gameName) {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / gameName).string();
    std::string home;
    // An unset or empty HOME falls back to the user database, and then to the current directory.
    if (const char* h = std::getenv("HOME"); h && h[0]) {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    } else {
        home = ".";
    }
    return (fs::path(home) / ".local" / "share" / gameName).string();
}

// Does not check the name; callers that touch the disk do that first. With no folder set the name
// comes back unchanged.
std::string Storage::PathOf(const std::string& fileName) {
    if (Folder().empty()) return fileName;
    return (fs::path(Folder()) / fileName).string();
}

bool Storage::Exists(const std::string& fileName) {
    // The same conditions as CheckName, but silent, because asking about a file is not an error.
    if (Folder().empty() || !IsSafeName(fileName)) return false;
    std::error_code ec;
    return fs::is_regular_file(PathOf(fileName), ec);
}

std::optional<std::vector<uint8_t>> Storage::ReadAll(const std::string& fileName) {
    // A missing file gives none without a log line, while an empty file gives an empty vector.
    if (!Exists(fileName)) return std::nullopt;
    std::string path = PathOf(fileName);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Storage: cannot open " + path);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Debug::LogError("Storage: cannot read " + path);
        return std::nullopt;
    }
    return bytes;
}

std::optional<uintmax_t> Storage::SizeOf(const std::string& fileName) {
    if (!Exists(fileName)) return std::nullopt;
    std::error_code ec;
    const uintmax_t size = fs::file_size(PathOf(fileName), ec);
    if (ec) return std::nullopt;
    return size;
}

bool Storage::WriteAllAtomic(const std::string& fileName, const std::vector<uint8_t>& bytes) {
    return WriteBytesAtomic(fileName, bytes.data(), bytes.size());
}

bool Storage::WriteAllAtomic(const std::string& fileName, const std::string& text) {
    return WriteBytesAtomic(fileName, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool Storage::Delete(const std::string& fileName) {
    if (!CheckName(fileName, "delete")) return false;
    std::error_code ec;
    // A file that is already missing returns false without an error, so nothing is logged.
    bool removed = fs::remove(PathOf(fileName), ec);
    if (ec) Debug::LogError("Storage: cannot delete " + PathOf(fileName) + ": " + ec.message());
    return removed;
}

std::optional<std::string> Storage::KeepAside(const std::string& fileName, const std::string& tag, size_t keep) {
    if (!CheckName(fileName, "keep aside")) return std::nullopt;
    const fs::path source = PathOf(fileName);
    std::error_code ec;
    if (!fs::exists(source, ec)) return std::nullopt;
    const fs::path folder = source.parent_path();
    const std::string prefix = source.filename().string() + ".damaged-";
    fs::path target = folder / (prefix + tag);
    // A tag already in use gets a number: ".damaged-A", then ".damaged-A-1", then ".damaged-A-2".
    // This matters because rename would silently overwrite an earlier copy.
    for (int n = 1; fs::exists(target, ec); ++n) target = folder / (prefix + tag + "-" + std::to_string(n));
    if (std::rename(source.c_str(), target.c_str()) != 0) {
        Debug::LogError("Storage: cannot keep " + source.string() + " aside: " + ErrnoText());
        return std::nullopt;
    }
    SyncFolder(folder);
    // Only the newest few are kept: the one just made and the latest others by their date tag.
    std::vector<fs::path> others;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(prefix, 0) == 0 && it->path() != target) others.push_back(it->path());
    // Descending path order puts the newest first only when tags sort by time as text, so callers
    // should pass such tags.
    std::sort(others.begin(), others.end(), [](const fs::path& a, const fs::path& b) { return a > b; });
    // The new copy takes one of the places: with keep at 3, others[0] and others[1] stay and
    // removal starts at index 2. Zero acts like 1, since the new copy is never removed.
    for (size_t i = keep > 0 ? keep - 1 : 0; i < others.size(); ++i) {
        std::error_code rm;
        fs::remove(others[i], rm);
    }
    return target.string();
}

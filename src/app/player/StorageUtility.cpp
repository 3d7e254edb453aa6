/*
 * Wraps file streams and std::filesystem in static calls that keep no state between them. Each
 * whole-file read or write opens its own stream in binary mode, so no platform translates line
 * ends, and a stream that will not open goes to Fail, which throws. The folder listing filters
 * names through Matches, and the two stream makers take their flags from GetFileMode.
 */
#include "app/player/StorageUtility.h"
#include <filesystem>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
// Gives a failed open the same exception type the std::filesystem calls throw, so a caller needs
// one handler. The error code is io_error whatever the real cause.
void Fail(const std::string& what, const std::string& path) {
    throw fs::filesystem_error(what, path, std::make_error_code(std::errc::io_error));
}

// "*" and "?" as in a folder listing filter.
bool Matches(const std::string& name, const std::string& filter, size_t n = 0, size_t f = 0) {
    // With the filter used up the name must be used up too, so filter "a" does not match "ab".
    if (f == filter.size()) return n == name.size();
    // A star first stands for nothing, then for one more character with the star kept. For "ab"
    // against "a*", the star first meets the filter's end with "b" left over and fails, then takes
    // "b" and matches.
    if (filter[f] == '*')
        return Matches(name, filter, n, f + 1) || (n < name.size() && Matches(name, filter, n + 1, f));
    return n < name.size() && (filter[f] == '?' || filter[f] == name[n]) && Matches(name, filter, n + 1, f + 1);
}
}  // namespace

// False for a folder as well as for a path that does not exist.
bool StorageUtility::FileExists(const std::string& path) { return fs::is_regular_file(path); }

// A path that is not there is no error, and an empty folder is removed like a file.
void StorageUtility::FileDelete(const std::string& path) { fs::remove(path); }

void StorageUtility::FileWriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) Fail("cannot write", path);
    for (const auto& line : lines) out << line << '\n';
}

std::vector<std::string> StorageUtility::FileReadLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read", path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Binary mode leaves the carriage return of a CRLF line end in the text, so it is cut
        // here. A line end at the very end of the file adds no empty last entry.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void StorageUtility::FileWriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) Fail("cannot write", path);
    out << text;
}

std::string StorageUtility::FileReadAllText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read", path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> StorageUtility::FileReadAllBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read", path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void StorageUtility::FileWriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) Fail("cannot write", path);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> StorageUtility::FolderGetFiles(const std::string& path, const std::string& filter) {
    std::vector<std::string> files;
    // Looks at this folder only, not at those below it, and in no fixed order; a caller that needs
    // an order has to sort. A missing folder throws.
    for (const auto& e : fs::directory_iterator(path))
        if (e.is_regular_file() && Matches(e.path().filename().string(), filter.empty() ? "*" : filter))
            files.push_back(e.path().string());
    return files;
}

// An existing file at the destination is replaced.
void StorageUtility::FileRename(const std::string& source, const std::string& destination) {
    fs::rename(source, destination);
}

// Throws if the destination exists, just as the overload below does with overwrite false.
void StorageUtility::FileCopy(const std::string& source, const std::string& destination) {
    fs::copy_file(source, destination);
}

void StorageUtility::FileCopy(const std::string& source, const std::string& destination, bool overwrite) {
    fs::copy_file(source, destination, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none);
}

// Makes missing parent folders too and accepts a folder that is already there. A relative path is
// resolved against the current working directory.
std::string StorageUtility::CreateFolderAtPath(const std::string& path) {
    fs::create_directories(path);
    return fs::absolute(path).string();
}

bool StorageUtility::FolderExists(const std::string& path) { return fs::is_directory(path); }

std::ios::openmode StorageUtility::GetFileMode(FileOperationMode mode) {
    switch (mode) {
        case FileOperationMode::Create: return std::ios::binary | std::ios::out | std::ios::trunc;
        case FileOperationMode::Append: return std::ios::binary | std::ios::out | std::ios::app;
        case FileOperationMode::Open: return std::ios::binary | std::ios::in;
    }
    // Reached only by a value cast from outside the enum.
    throw std::invalid_argument("FileOperationMode not supported");
}

std::unique_ptr<std::ifstream> StorageUtility::GetInputStream(const std::string& path, FileOperationMode mode) {
    auto s = std::make_unique<std::ifstream>(path, GetFileMode(mode) | std::ios::in);
    if (!*s) Fail("cannot open", path);
    return s;
}

std::unique_ptr<std::ofstream> StorageUtility::GetOutputStream(const std::string& path, FileOperationMode mode) {
    // For Open this gives in and out together: the file must exist and keeps its contents, whereas
    // out alone would empty it.
    auto s = std::make_unique<std::ofstream>(path, GetFileMode(mode) | std::ios::out);
    if (!*s) Fail("cannot open", path);
    return s;
}

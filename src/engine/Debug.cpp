/*
 * Sends log messages of three levels through one function that stores the text and prints it with
 * a level prefix. One mutex guards the stored list and the quiet flag.
 */
#include "engine/Debug.h"

#include <cstdio>
#include <mutex>

namespace {
// A long session logs a lot; keep memory bounded by dropping the oldest half when full.
constexpr size_t MaxKeptLines = 20000;

// Built on first use, so logging also works while other static objects are still being
// constructed.
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::string>& KeptLines() {
    static std::vector<std::string> lines;
    return lines;
}
bool quietFlag = false;

void Emit(const char* prefix, const std::string& message) {
    std::lock_guard<std::mutex> lock(LogMutex());
    auto& lines = KeptLines();
    // At 20000 lines the oldest 10000 go in one erase, so the cost of shifting the rest comes
    // rarely.
    if (lines.size() >= MaxKeptLines) lines.erase(lines.begin(), lines.begin() + MaxKeptLines / 2);
    lines.push_back(message);
    // Quiet stops only the printing; the line is already stored.
    if (!quietFlag) {
        std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
        std::fflush(stderr);
    }
}
}  // namespace

void Debug::Log(const std::string& message) { Emit("", message); }
void Debug::LogWarning(const std::string& message) { Emit("Warning: ", message); }
void Debug::LogError(const std::string& message) { Emit("Error: ", message); }

// Refers to the live list, so later logging or clearing changes what the caller sees.
const std::vector<std::string>& Debug::Lines() { return KeptLines(); }

void Debug::ClearLines() {
    std::lock_guard<std::mutex> lock(LogMutex());
    KeptLines().clear();
}

bool Debug::Contains(const std::string& text) {
    std::lock_guard<std::mutex> lock(LogMutex());
    for (const auto& line : KeptLines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void Debug::SetQuiet(bool quiet) {
    std::lock_guard<std::mutex> lock(LogMutex());
    quietFlag = quiet;
}

#include "engine/PlayerPrefs.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Storage.h"

namespace {
constexpr const char* PrefsFile = "prefs.json";

struct PrefsState {
    nlohmann::json values = nlohmann::json::object();
    // Read lazily so a write after Reset() never replaces the file with a single key.
    bool loaded = false;
    // The file on disk could not be read; it is kept aside before the first write over it.
    bool damaged = false;
    std::function<void()> onSaveFailed;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

nlohmann::json& Values() {
    if (!State().loaded) PlayerPrefs::Load();
    return State().values;
}

const nlohmann::json* Find(const std::string& key) {
    auto& values = Values();
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

// The game stores only flat values in one object. A file nested deeper is not ours; deep
// enough, it would cost the reader and the writer their stack and memory, so the nesting is
// measured on the bytes before any parsing.
constexpr int kPrefsMaxDepth = 1;
// The game's preferences are a few dozen short values, well under a kilobyte. A file far
// larger is not ours, and reading it whole (and writing it back at every change) would cost
// the start and every save.
constexpr uintmax_t kPrefsMostBytes = 1u << 20;

// Why the text is not a preferences file, or "" when it may be parsed.
std::string PrefsTextProblem(const std::vector<uint8_t>& bytes) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const uint8_t c = bytes[i];
        // The JSON reader takes a NUL for the end of the text and would pass over what follows.
        if (c == 0) return "stray bytes after the JSON value, from byte " + std::to_string(i);
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kPrefsMaxDepth) return "values nested deeper than the game writes, at byte " + std::to_string(i);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return "";
}

// The parsed object, or none with the reason.
std::optional<nlohmann::json> ParsePrefsText(const std::vector<uint8_t>& bytes, std::string& why) {
    why = PrefsTextProblem(bytes);
    if (!why.empty()) return std::nullopt;
    try {
        nlohmann::json parsed = nlohmann::json::parse(bytes.begin(), bytes.end());
        if (parsed.is_object()) return parsed;
        why = "not a JSON object";
    } catch (const nlohmann::json::parse_error& e) {
        // Names the byte, and says so when the value is followed by more text.
        why = std::string("not readable JSON: ") + e.what();
    }
    return std::nullopt;
}
}  // namespace

void PlayerPrefs::Load() {
    auto& state = State();
    state.values = nlohmann::json::object();
    state.loaded = true;
    state.damaged = false;
    if (!Storage::Exists(PrefsFile)) return;
    std::string why = "it cannot be read";
    std::optional<std::vector<uint8_t>> bytes;
    if (const auto size = Storage::SizeOf(PrefsFile); size && *size > kPrefsMostBytes)
        why = "larger than " + std::to_string(kPrefsMostBytes >> 20) + " MB: " + std::to_string(*size) + " bytes";
    else
        bytes = Storage::ReadAll(PrefsFile);
    std::optional<nlohmann::json> parsed = bytes ? ParsePrefsText(*bytes, why) : std::nullopt;
    if (!parsed) {
        Debug::LogWarning("PlayerPrefs: " + Storage::PathOf(PrefsFile) + " is damaged (" + why +
                          "); starting with no preferences");
        state.damaged = true;
        return;
    }
    state.values = std::move(*parsed);
}

void PlayerPrefs::Reset() {
    State().values = nlohmann::json::object();
    State().loaded = false;
    State().damaged = false;
}

void PlayerPrefs::SetSaveFailedHandler(std::function<void()> handler) { State().onSaveFailed = std::move(handler); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    const auto* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : def;
}

int PlayerPrefs::GetInt(const std::string& key, int def) {
    const auto* v = Find(key);
    if (!v) return def;
    // The file reader keeps non-negative whole numbers as unsigned.
    if (v->is_number_unsigned()) {
        auto u = v->get<uint64_t>();
        return u <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : def;
    }
    if (v->is_number_integer()) {
        auto i = v->get<int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max() ? static_cast<int>(i)
                                                                                              : def;
    }
    return def;
}

float PlayerPrefs::GetFloat(const std::string& key, float def) {
    const auto* v = Find(key);
    return v && v->is_number_float() ? static_cast<float>(v->get<double>()) : def;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Values()[key] = value;
    Save();
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Values()[key] = static_cast<int64_t>(value);
    Save();
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Values()[key] = static_cast<double>(value);
    Save();
}

bool PlayerPrefs::HasKey(const std::string& key) { return Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (Values().erase(key) > 0) Save();
}

void PlayerPrefs::DeleteAll() {
    Values() = nlohmann::json::object();
    Save();
}

bool PlayerPrefs::Save() {
    // Compact: the file is for the game, not for people. Invalid UTF-8 in a string is replaced
    // rather than failing the whole file.
    std::string text = Values().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    auto& state = State();
    bool ok = true;
    if (state.damaged) {
        std::string tag = Clock::Now().ToIsoString();
        std::replace(tag.begin(), tag.end(), ' ', '-');
        tag.erase(std::remove(tag.begin(), tag.end(), ':'), tag.end());
        if (auto kept = Storage::KeepAside(PrefsFile, tag)) {
            Debug::LogWarning("PlayerPrefs: the damaged " + Storage::PathOf(PrefsFile) + " was kept as " + *kept);
            state.damaged = false;
        } else if (Storage::Exists(PrefsFile)) {
            // Never write over what could not be kept.
            ok = false;
        } else {
            state.damaged = false;
        }
    }
    ok = ok && Storage::WriteAllAtomic(PrefsFile, text + "\n");
    if (!ok && state.onSaveFailed) state.onSaveFailed();
    return ok;
}

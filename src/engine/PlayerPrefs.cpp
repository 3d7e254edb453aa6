#include "engine/PlayerPrefs.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Storage.h"

namespace {
constexpr const char* PrefsFile = "prefs.json";

struct PrefsState {
    nlohmann::json values = nlohmann::json::object();
    // Read lazily so a write after Reset() never replaces the file with a single key.
    bool loaded = false;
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
}  // namespace

void PlayerPrefs::Load() {
    auto& state = State();
    state.values = nlohmann::json::object();
    state.loaded = true;
    auto bytes = Storage::ReadAll(PrefsFile);
    if (!bytes) return;
    nlohmann::json parsed = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Debug::LogWarning("PlayerPrefs: " + Storage::PathOf(PrefsFile) + " is damaged; starting with no preferences");
        return;
    }
    state.values = std::move(parsed);
}

void PlayerPrefs::Reset() {
    State().values = nlohmann::json::object();
    State().loaded = false;
}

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

void PlayerPrefs::Save() {
    // Invalid UTF-8 in a string is replaced rather than failing the whole file.
    std::string text = Values().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    Storage::WriteAllAtomic(PrefsFile, text + "\n");
}

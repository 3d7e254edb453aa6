/*
 * Keeps one count per power-up type and the choices the current level makes among them. The
 * constructor loads the counts from UserData, and changes made through AddPowerup, RemovePowerup
 * or ConvertClocksToMoves are written back at once by UpdateUserData. The level's lists and
 * selections hold pointers into the same record array, so a changed count shows in all of them.
 * Level set-up has an order: SetFixedPowerups clears the selected and lose-condition records, and
 * SetSelectablePowerups clears the forced and preferred indexes, so each must run before the
 * setters for what it clears.
 */
#include "play/PowerupManager.h"
#include <memory>
#include "app/player/UserData.h"
#include "app/startup/LevelManager.h"
#include "board/level/LevelData.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "app/text/Locale.h"

namespace {

struct TypeInfo {
    const char* buttonClass;
    const char* nameKey;
    const char* descriptionKey;
};

// Indexed by the value of Powerup::Types, so the rows must stay in the enumeration's order. The
// button class must equal the last part of a template's path, including spellings that differ from
// the enumeration, such as "Pimsey" for Pimsy.
constexpr std::array<TypeInfo, Powerup::kTypeCount> kTypes{{
    {"ExtraMoves", "PLUS_5_MOVES", "PLUS_5_MOVES_DESCRIPTION"},
    {"ExtraTime", "PLUS_15_SECONDS", "PLUS_15_SECONDS_DESCRIPTION"},
    {"Mibbet", "MOUSE_MIBBET", "INGAME_MIBBET"},
    {"Wrenlowe", "MOUSE_WRENLOWE", "INGAME_QUIB"},
    {"Pimsey", "MOUSE_PIMSY", "INGAME_PIMSY"},
    {"Teddy", "MOUSE_TEDDY", "INGAME_TEDDY"},
    {"WishMagic", "POWERUP_WAND", "WAND_DESCRIPTION"},
    {"Butterfly", "BUTTERFLY_POWERUP", "BUTTERFLY_DESCRIPTION"},
    {"Sword", "SWORD", "INGAME_SWORD"},
    {"CoatOfArms", "COAT_OF_ARMS", "INGAME_COAT"},
    {"Arrows", "ARROW", "INGAME_ARROWS"},
    {"Pumpkin", "TSY_POWERUP", "TSY_POWERUP_DESCRIPTION"},
}};

// Has one entry more than kTypes, so that ValueName can also print Count (12) by name.
constexpr const char* kTypeNames[] = {"AddMoves", "AddTime", "Mibbet", "Wrenlowe", "Pimsy", "Teddy",
                                      "WishMagicTile", "ButterflyTile", "Sword", "CoatOfArms", "Arrows",
                                      "Pumpkin", "Count"};

bool IsRealType(Powerup::Types t) {
    int i = static_cast<int>(t);
    return i >= 0 && i < Powerup::kTypeCount;
}

void LogInvalid(const std::string& name) {
    Debug::LogError("The powerup type \"" + name + "\" is not a valid one");
}

// The enumeration's name of a value, or its number when it has none.
std::string ValueName(Powerup::Types t) {
    int i = static_cast<int>(t);
    if (i >= 0 && i <= Powerup::kTypeCount) return kTypeNames[i];
    return std::to_string(i);
}

std::unique_ptr<PowerupManager> g_powerupManager;
bool g_powerupManagerResetHooked = false;

}  // namespace

void PowerupManager::ResetInstance() { g_powerupManager.reset(); }

PowerupManager* PowerupManager::Instance() {
    // A boot is a new run: the inventory is read again from that run's player data.
    if (!g_powerupManagerResetHooked) {
        // The flag outlives a reset, so the hook is added once however often the inventory is
        // rebuilt.
        g_powerupManagerResetHooked = true;
        Engine::AddResetHook([] { ResetInstance(); });
    }
    // The constructor is private, which rules out std::make_unique here.
    if (!g_powerupManager) g_powerupManager.reset(new PowerupManager());
    return g_powerupManager.get();
}

PowerupManager::PowerupManager() {
    for (int i = 0; i < Powerup::kTypeCount; ++i) {
        powerupsList[static_cast<size_t>(i)].Type = static_cast<Powerup::Types>(i);
        powerupsList[static_cast<size_t>(i)].Count = 0;
    }
    const auto& saved = UserData::Instance()->powerups;
    // The saved values for 8 to 11 do not last: with a Mibbet count of 4, the copies below set all
    // four to 4.
    for (int i = 0; i < Powerup::kTypeCount; ++i) powerupsList[static_cast<size_t>(i)].Count = saved[static_cast<size_t>(i)];
    // The prince's power-ups follow the first mouse's count, each from the one before.
    powerupsList[8].Count = powerupsList[2].Count;
    powerupsList[9].Count = powerupsList[8].Count;
    powerupsList[10].Count = powerupsList[9].Count;
    powerupsList[11].Count = powerupsList[10].Count;
    InitPrefabs();
}

void PowerupManager::InitPrefabs() {
    // Button templates are filed by their button class, the last part of their path.
    for (const std::string& path : Templates::ListFolder("Powerups")) {
        // "Powerups/Sword" gives "Sword". A path without a slash is kept whole, because npos + 1
        // wraps to 0. A leaf that matches no button class, such as the context menu's own
        // template, is not filed.
        std::string leaf = path.substr(path.find_last_of('/') + 1);
        for (const TypeInfo& info : kTypes)
            if (leaf == info.buttonClass) powerupPrefabs[leaf] = path;
    }
}

// The pointer leads into the member array, so it stays valid until the inventory is reset. Types
// outside 0 to 11, Count included, give null.
Powerup* PowerupManager::RecordFor(Powerup::Types type) {
    return IsRealType(type) ? &powerupsList[static_cast<size_t>(type)] : nullptr;
}

Powerup* PowerupManager::RecordForName(const std::string& name) {
    if (name.empty()) return nullptr;
    // An unknown name keeps its place as an empty entry, so positions never shift.
    return RecordFor(GetTypeByString(name));
}

int PowerupManager::GetPowerupCount(Powerup::Types type) const {
    return IsRealType(type) ? powerupsList[static_cast<size_t>(type)].Count : 0;
}

bool PowerupManager::HasClocks() const { return GetPowerupCount(Powerup::Types::AddTime) > 0; }

void PowerupManager::AddPowerup(Powerup::Types type, int count) {
    if (!IsRealType(type)) {
        LogInvalid(ValueName(type));
        return;
    }
    // Adding 1 Sword adds 1 to all eight character types, while adding 1 Pumpkin does the same,
    // since both are in the group. AddMoves, AddTime and the two magic tiles change alone.
    if (Powerup::IsCharacterType(type)) {
        for (auto& p : powerupsList)
            if (Powerup::IsCharacterType(p.Type)) p.Count += count;
    } else {
        powerupsList[static_cast<size_t>(type)].Count += count;
    }
    UpdateUserData();
}

// A character type is taken from the whole group, as in AddPowerup. The subtraction has no lower
// limit, so callers check the count first, as UseActivePowerup does.
void PowerupManager::RemovePowerup(Powerup::Types type, int count) { AddPowerup(type, -count); }

// Converts one for one: 3 clocks and 2 extra moves become 0 and 5. The records are changed
// directly so that the player data is written once, with both changes in it.
void PowerupManager::ConvertClocksToMoves() {
    int clocks = powerupsList[static_cast<size_t>(Powerup::Types::AddTime)].Count;
    if (clocks <= 0) return;
    powerupsList[static_cast<size_t>(Powerup::Types::AddTime)].Count = 0;
    powerupsList[static_cast<size_t>(Powerup::Types::AddMoves)].Count += clocks;
    UpdateUserData();
}

void PowerupManager::UpdateUserData() {
    std::array<int32_t, UserData::POWERUP_COUNT> counts{};
    // The slot in the saved array is the type's numeric value, as the constructor reads it, so
    // renumbering the types would hand old counts to other power-ups.
    for (int i = 0; i < Powerup::kTypeCount; ++i) counts[static_cast<size_t>(i)] = powerupsList[static_cast<size_t>(i)].Count;
    UserData::Instance()->SetPowerups(counts);
}

void PowerupManager::SetFixedPowerups(const std::vector<std::string>& powerups) {
    selectedPowerup = nullptr;
    loseConditionPowerup = nullptr;
    activePowerupList.clear();
    for (const std::string& name : powerups) activePowerupList.push_back(RecordForName(name));
}

void PowerupManager::SetLoseConditionPowerUp(Powerup::Types type) { loseConditionPowerup = RecordFor(type); }

void PowerupManager::SetSelectablePowerups(const std::vector<std::string>& powerups) {
    selectablePowerups.clear();
    for (const std::string& name : powerups) selectablePowerups.push_back(RecordForName(name));
    // Both are indexes into the list just replaced, so old values would point at the wrong
    // entries.
    forcedPowerupSelection = -1;
    preferedPowerupSelection = -1;
}

// Returns a position in the selectable list, where empty entries count as places but never match.
// An unknown name is logged and becomes Count, which no record has, so the result is -1.
int PowerupManager::SelectableIndexOf(const std::string& name) const {
    Powerup::Types type = GetTypeByString(name);
    for (size_t i = 0; i < selectablePowerups.size(); ++i)
        if (selectablePowerups[i] && selectablePowerups[i]->Type == type) return static_cast<int>(i);
    return -1;
}

// An empty name lifts the restriction. A name that is not among the selectable power-ups leaves
// the earlier choice as it was.
void PowerupManager::EnforcePowerupSelection(const std::string& name) {
    if (name.empty()) {
        forcedPowerupSelection = -1;
        return;
    }
    int i = SelectableIndexOf(name);
    if (i >= 0) forcedPowerupSelection = i;
}

// Treats empty and unlisted names as EnforcePowerupSelection does, but for the preferred index.
void PowerupManager::SetPreferedPowerupSelection(const std::string& name) {
    if (name.empty()) {
        preferedPowerupSelection = -1;
        return;
    }
    int i = SelectableIndexOf(name);
    if (i >= 0) preferedPowerupSelection = i;
}

void PowerupManager::SetSelectedPowerup(Powerup::Types type) {
    // Count names no record; the reader has logged the bad name already.
    if (Powerup* p = RecordFor(type)) selectedPowerup = p;
}

// AddMoves also stands for no selection; GetSelectedPowerupRecord returns null in that case and
// tells the two apart.
Powerup::Types PowerupManager::GetSelectedPowerup() const {
    return selectedPowerup ? selectedPowerup->Type : Powerup::Types::AddMoves;
}

std::vector<Powerup*> PowerupManager::GetVisiblePowerups() const {
    std::vector<Powerup*> out = activePowerupList;
    if (selectedPowerup) out.push_back(selectedPowerup);
    return out;
}

Powerup::Types PowerupManager::GetTypeByString(const std::string& str) {
    using T = Powerup::Types;
    // These names are separate from the enumeration's: it is "Moves" here, not "AddMoves". Pimsy
    // and Teddy each have a second accepted name.
    static const std::map<std::string, T> table{
        {"Moves", T::AddMoves},     {"Time", T::AddTime},
        {"Mibbet", T::Mibbet},      {"Wrenlowe", T::Wrenlowe},
        {"Pimsy", T::Pimsy},        {"Fennick", T::Pimsy},
        {"Teddy", T::Teddy},        {"Hobbin", T::Teddy},
        {"WishMagicTile", T::WishMagicTile}, {"ButterflyTile", T::ButterflyTile},
        {"Sword", T::Sword},        {"CoatOfArms", T::CoatOfArms},
        {"Arrows", T::Arrows},      {"Pumpkin", T::Pumpkin},
    };
    auto it = table.find(str);
    if (it != table.end()) return it->second;
    LogInvalid(str);
    return T::Count;
}

std::string PowerupManager::GetPowerupType(Powerup::Types type) {
    if (!IsRealType(type)) {
        LogInvalid(ValueName(type));
        return "";
    }
    return kTypes[static_cast<size_t>(type)].buttonClass;
}

std::string PowerupManager::GetPowerupPrefab(const std::string& buttonClass) const {
    auto it = powerupPrefabs.find(buttonClass);
    return it == powerupPrefabs.end() ? std::string() : it->second;
}

std::string PowerupManager::GetPowerupSprite(Powerup::Types type) {
    std::string path = GetPowerupPrefab(GetPowerupType(type));
    if (path.empty()) return "";
    auto cached = spriteCache_.find(path);
    // An empty sprite name is a valid cached answer, so a template without a sprite renderer is
    // built only once.
    if (cached != spriteCache_.end()) return cached->second;
    // Read from a copy built under a switched-off holder, so nothing in it wakes.
    GameObject* holder = GameObject::Create("Powerup sprite probe");
    holder->SetActive(false);
    std::string sprite;
    {
        Engine::BuildScope scope;
        if (GameObject* probe = Instantiate(path, holder->transform()))
            if (auto* sr = probe->GetComponent<SpriteRenderer>()) sprite = sr->sprite;
    }
    Destroy(holder);
    spriteCache_[path] = sprite;
    return sprite;
}

// Unlike GetPowerupName, an invalid type gives an empty key here and no error line.
std::string PowerupManager::GetPowerupNameKey(Powerup::Types type) {
    return IsRealType(type) ? kTypes[static_cast<size_t>(type)].nameKey : "";
}

std::string PowerupManager::GetPowerupDescriptionKey(Powerup::Types type) {
    return IsRealType(type) ? kTypes[static_cast<size_t>(type)].descriptionKey : "";
}

std::string PowerupManager::GetPowerupName(Powerup::Types type, int lineWidth) {
    if (!IsRealType(type)) {
        LogInvalid(ValueName(type));
        // Callers get the literal text "null", not an empty string.
        return "null";
    }
    return Locale::GetWrappedString(kTypes[static_cast<size_t>(type)].nameKey, lineWidth, false);
}

std::string PowerupManager::GetPowerupDescription(Powerup::Types type, int lineWidth) {
    if (!IsRealType(type)) {
        LogInvalid(ValueName(type));
        return "null";
    }
    return Locale::GetWrappedString(kTypes[static_cast<size_t>(type)].descriptionKey, lineWidth, false);
}

// Grants the continue first and then charges for it. With bogus set nothing is taken from the
// inventory, but the level still counts a power-up as used.
void PowerupManager::UseActivePowerup(bool bogus) {
    // The level being played is the level manager's current one (the board plays that object).
    LevelData* level = LevelManager::currentLevelData.get();
    if (!level) {
        Debug::LogWarning("UseActivePowerup: no level is loaded");
        return;
    }
    // A missing lose-condition record counts as moves: only AddTime grants 15 seconds, and
    // everything else grants 5 moves.
    bool time = loseConditionPowerup && loseConditionPowerup->Type == Powerup::Types::AddTime;
    if (time) level->loseConditionTime.AddAmount(15.0f);
    else level->loseConditionMoves.AddAmount(5);
    // A count never goes below zero, even for a continue granted without one owned.
    const Powerup::Types paid = loseConditionPowerup ? loseConditionPowerup->Type : Powerup::Types::AddMoves;
    if (!bogus && GetPowerupCount(paid) > 0) RemovePowerup(paid);
    level->powerupsUsed += 1;
    // The level controller's part of the continue (counter highlight, resuming play, the HUD
    // counts and its per-type tally) is done by the controller when it grants the continue.
}

#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>
#include "play/Powerup.h"

// The player's power-up inventory, mirrored into the player data after every change, and the
// current level's power-up set-up (filled by the level reader on every level load).
class PowerupManager {
public:
    static PowerupManager* Instance();

    int GetPowerupCount(Powerup::Types type) const;
    bool HasClocks() const;
    void AddPowerup(Powerup::Types type, int count = 1);
    void RemovePowerup(Powerup::Types type, int count = 1);
    void ConvertClocksToMoves();
    void UpdateUserData();

    // Level set-up, in the order the level reader calls it.
    void SetFixedPowerups(const std::vector<std::string>& powerups);
    void SetLoseConditionPowerUp(Powerup::Types type);
    void SetSelectablePowerups(const std::vector<std::string>& powerups);
    void EnforcePowerupSelection(const std::string& name);
    void SetPreferedPowerupSelection(const std::string& name);
    void SetSelectedPowerup(Powerup::Types type);

    Powerup::Types GetSelectedPowerup() const;
    Powerup* GetSelectedPowerupRecord() const { return selectedPowerup; }
    const std::vector<Powerup*>& GetSelectablePowerups() const { return selectablePowerups; }
    const std::vector<Powerup*>& GetActivePowerups() const { return activePowerupList; }
    int GetEnforcedPowerupSelection() const { return forcedPowerupSelection; }
    int GetPreferedPowerupSelection() const { return preferedPowerupSelection; }
    Powerup* GetLoseConditionPowerup() const { return loseConditionPowerup; }
    // The HUD list: the fixed power-ups (empty entries kept), then the selected one if any.
    std::vector<Powerup*> GetVisiblePowerups() const;

    // Level-file name to type; Count (with an error line) for any other name. Needs no
    // inventory, so the level reader can check names without one.
    static Powerup::Types GetTypeByString(const std::string& str);
    // Button class name of a type ("ExtraMoves", ...); "" with an error line for no type.
    static std::string GetPowerupType(Powerup::Types type);
    // Button template path by button class; "" when none is registered.
    std::string GetPowerupPrefab(const std::string& buttonClass) const;
    // Sprite name of the sprite renderer on the type's button template; "" without one.
    std::string GetPowerupSprite(Powerup::Types type);
    static std::string GetPowerupName(Powerup::Types type, int lineWidth);
    static std::string GetPowerupDescription(Powerup::Types type, int lineWidth);
    static std::string GetPowerupNameKey(Powerup::Types type);
    static std::string GetPowerupDescriptionKey(Powerup::Types type);

    // The continue of a lost level: more moves or seconds on the current level.
    void UseActivePowerup(bool bogus);

    const Powerup& Record(Powerup::Types type) const { return powerupsList[static_cast<size_t>(type)]; }

private:
    PowerupManager();
    Powerup* RecordFor(Powerup::Types type);
    Powerup* RecordForName(const std::string& name);
    int SelectableIndexOf(const std::string& name) const;
    void InitPrefabs();
    static void ResetInstance();

    std::map<std::string, std::string> powerupPrefabs;
    std::map<std::string, std::string> spriteCache_;
    std::array<Powerup, Powerup::kTypeCount> powerupsList;
    std::vector<Powerup*> activePowerupList;
    Powerup* selectedPowerup = nullptr;
    std::vector<Powerup*> selectablePowerups;
    int forcedPowerupSelection = -1;
    int preferedPowerupSelection = -1;
    Powerup* loseConditionPowerup = nullptr;
};

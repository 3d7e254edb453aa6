#pragma once
#include <optional>
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class FillPie;
class GameObject;

// Fills the wheel's slices for a stage from configuration "SpinWheelStages" (the streak
// day 1 to 12, or the extra-moves stage -1): each slice's count, weight and prize kind,
// and its prize images from the sprite container.
class PopulatePowerups : public Behaviour {
public:
    enum ExtraStages { ExtraMovesStage = -1 };
    static constexpr int kLives = 255;

    Ref<GameObject> spritesContainer;   // children named by icon name, one or two sprites each
    Ref<GameObject> changeEffect;       // flash template of the animated fill

    PopulatePowerups() = default;
    PopulatePowerups(const PopulatePowerups&) = delete;

    bool FillItems(GameObject* disc, int stage);
    void FillItemsAsync(GameObject* disc, int stage);
    static std::optional<std::vector<std::string>> getPowerupsForWheel(int stage, int sliceNo, const std::string& valuesToGet);
    static std::string getIconName(const FillPie* slice);
    void FillPrizeImages(FillPie* slice, GameObject* content);
    // Prize names to power-up types (lives 255, anything unknown -1).
    static std::vector<int> convertPowerupsNames(const std::vector<std::string>& names);

private:
    Routine _FillItemsAsync(Ref<GameObject> disc, int stage);
    void SetImages(FillPie* pie);
};

#include "store/PinsRatings.h"
#include "app/startup/LevelManager.h"
#include "board/level/LevelData.h"
#include "engine/Debug.h"

float PinsRatings::ConvertToStars(const std::vector<int32_t>& starMilestones, int score) {
    // Each milestone reached counts, so an unsorted list still gives the right number.
    int stars = 0;
    for (int32_t milestone : starMilestones)
        if (score >= milestone) ++stars;
    return static_cast<float>(stars);
}

float PinsRatings::ConvertToStars(int level, int score, int remainingMoves) {
    (void)level;
    (void)remainingMoves;
    const LevelData* data = LevelManager::GetCurrentLevel();
    if (!data) {
        // Outside a level there is nothing to rate against.
        Debug::LogWarning("[PinsRatings] no level loaded: 0 stars");
        return 0;
    }
    return ConvertToStars(std::vector<int32_t>(data->starMilestones.begin(), data->starMilestones.end()), score);
}

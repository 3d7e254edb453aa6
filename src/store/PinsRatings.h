#pragma once
#include <cstdint>
#include <vector>

// Stars a level score earns against the loaded level's star milestones.
class PinsRatings {
public:
    // Milestones of the current level that the score reaches; level and remainingMoves do not
    // change the result.
    static float ConvertToStars(int level, int score, int remainingMoves);
    // The same count against given milestones (in any order).
    static float ConvertToStars(const std::vector<int32_t>& starMilestones, int score);
};

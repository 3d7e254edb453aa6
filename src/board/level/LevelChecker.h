#pragma once
#include <string>
#include <vector>

class LevelData;

// Loads level files and reports what keeps each from being played (errors) or won (warnings).
class LevelChecker {
public:
    enum class Severity { Warning, Error };
    struct Problem {
        Severity severity;
        std::string message;
    };
    struct Result {
        std::string path;
        bool loaded = false;
        std::vector<Problem> problems;
        // The kinds the level uses among those the saga counts (KindNames): slot kinds, goals,
        // spawn-rule tokens, tutorial step kinds.
        std::vector<std::string> kinds;
        int Count(Severity s) const;
        bool HasErrors() const { return Count(Severity::Error) > 0; }
    };

    // The level files of every set under "Levels", in set then file order.
    static std::vector<std::string> LevelPaths();
    static Result CheckLevel(const std::string& resourcePath);
    // Same for level text (fixtures).
    static Result CheckText(const std::string& path, const std::string& xml);
    static std::vector<Result> CheckAll();

    // The checks of a level that loaded; `ruleText` is the level's raw spawn rule, for the
    // tokens it uses.
    static void Analyse(const LevelData& level, Result& result, const std::string& ruleText = "");
    // Every kind the checker counts, in the order it prints them.
    static const std::vector<std::string>& KindNames();
    // The value of the map property "TileSpawnRule" in a level file's text; empty without one.
    static std::string SpawnRuleText(const std::string& xml);
};

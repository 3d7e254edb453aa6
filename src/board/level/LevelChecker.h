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
        int Count(Severity s) const;
        bool HasErrors() const { return Count(Severity::Error) > 0; }
    };

    // The level files of every set under "Levels", in set then file order.
    static std::vector<std::string> LevelPaths();
    static Result CheckLevel(const std::string& resourcePath);
    // Same for level text (fixtures).
    static Result CheckText(const std::string& path, const std::string& xml);
    static std::vector<Result> CheckAll();

    // The checks of a level that loaded.
    static void Analyse(const LevelData& level, Result& result);
};

// Loads every level file under content/Levels and reports what keeps a level from being
// played (errors) or won (warnings). Exit status 1 when any level has an error.
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include "app/text/Locale.h"
#include "board/level/LevelChecker.h"
#include "engine/Debug.h"
#include "engine/Resources.h"

// Exit status is 0 when no level has an error or for help, 1 when a level has one or no level was
// found, and 2 for a bad option. Warnings alone leave it at 0.
int main(int argc, char** argv) {
    std::string content;
    bool quietOk = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // As the last argument, --content has no value to take, so it falls through to the
        // unknown-option branch.
        if (a == "--content" && i + 1 < argc) content = argv[++i];
        else if (a == "--verbose") quietOk = false;
        else if (a == "--help" || a == "-h") {
            std::cout << "usage: LevelChecker [--content DIR] [--verbose]\n";
            return 0;
        } else {
            std::cerr << "unknown option " << a << "\n";
            return 2;
        }
    }
    if (content.empty()) content = Resources::FindContentRoot(argv[0]);
    if (content.empty()) content = "content";
    Resources::SetContentRoot(content);
    Debug::SetQuiet(true);
    Locale::LoadLocale("en_US");

    int levels = 0, errors = 0, warnings = 0, bad = 0;
    // Kinds that no normal level uses have no entry here; operator[] in the final listing creates
    // them as 0, so they still show.
    std::map<std::string, int> normalUses;   // normal levels using each counted kind
    for (const LevelChecker::Result& r : LevelChecker::CheckAll()) {
        ++levels;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (r.path.rfind("Levels/normal/", 0) == 0)
            for (const std::string& k : r.kinds) ++normalUses[k];
        int e = r.Count(LevelChecker::Severity::Error);
        int w = r.Count(LevelChecker::Severity::Warning);
        errors += e;
        warnings += w;
        // Counts levels, not problems: a level with three errors adds 3 to errors and 1 here.
        if (e > 0) ++bad;
        // Comes after the tallies, so levels left out of the printout still count in the totals.
        if (r.problems.empty() && quietOk) continue;
        if (r.problems.empty()) std::cout << r.path << ": ok\n";
        for (const auto& p : r.problems)
            std::cout << r.path << ": " << (p.severity == LevelChecker::Severity::Error ? "error: " : "warning: ")
                      << p.message << "\n";
    }
    std::cout << levels << " levels checked in " << content << ": " << errors << " errors (" << bad << " levels), "
              << warnings << " warnings\n";
    std::cout << "normal levels using each kind:\n";
    for (const std::string& k : LevelChecker::KindNames()) std::cout << "  " << k << ": " << normalUses[k] << "\n";
    // An empty run fails, so a wrong content directory does not pass as a good result.
    if (levels == 0) {
        std::cout << "no level files found\n";
        return 1;
    }
    return bad > 0 ? 1 : 0;
}

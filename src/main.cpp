/*
 * Turns the command line into options, finds the content folder if none was given and runs the
 * game. A code from the option parser ends the program before any lookup.
 */
#include <iostream>
#include <string>
#include <vector>
#include "app/startup/CommandLine.h"
#include "app/startup/GameSetup.h"
#include "engine/Resources.h"

int main(int argc, char** argv) {
    LaunchOptions opts;
    if (auto rc = ParseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc), opts, std::cout, std::cerr))
        return *rc;
    if (opts.contentRoot.empty()) opts.contentRoot = Resources::FindContentRoot(argv[0]);
    if (opts.contentRoot.empty()) {
        std::cerr << "Cannot find the content folder; pass --content DIR\n";
        return 1;
    }
    return RunGame(opts);
}

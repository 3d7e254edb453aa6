#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>
#include "app/startup/GameSetup.h"

// Reads the game's command line (the arguments after the program name) into `options`.
// Nothing: go on and run. Otherwise the exit status to stop with at once: 0 after --help (the
// usage went to `out`), 2 for an unknown option, a missing value or a value that cannot work
// (the reason went to `err`), so that a typo never starts a game that does something else.
std::optional<int> ParseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& options,
                                      std::ostream& out, std::ostream& err);

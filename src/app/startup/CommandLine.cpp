#include "app/startup/CommandLine.h"
#include <charconv>
#include <filesystem>
#include <limits>
#include <ostream>

namespace {

void PrintLaunchUsage(std::ostream& out) {
    out << "usage: glimrise [--headless] [--frames N] [--screenshot FILE] [--content DIR]\n"
           "                [--data-dir DIR] [--scene NAME] [--scene-demo] [--overlays] [--developer] [--report]\n";
}

// A frame count of 1 or more; zero, negatives, trailing text and overflow are refused, since
// "--frames 0" or "--frames abc" would otherwise mean "until quit", forever when headless.
std::optional<int> ParseFrameCount(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || stop != end || value < 1) return std::nullopt;
    return value;
}

// Why `dir` cannot be the content folder, or "" when it can: an empty or wrong folder would
// start a game with nothing in it.
std::string ContentFolderProblem(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(dir, ec)) return "there is no folder " + dir;
    if (!fs::is_directory(dir, ec)) return dir + " is a file, not a folder";
    if (!fs::is_regular_file(fs::path(dir) / "Settings" / "config.xml", ec))
        return dir + " holds no game content (no Settings/config.xml)";
    return "";
}

}  // namespace

std::optional<int> ParseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& options,
                                      std::ostream& out, std::ostream& err) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The option's value; nothing (with the reason told) when it is missing or empty.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << a << " needs " << what << "\n";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--frames") {
            auto v = value("a frame count");
            if (!v) return 2;
            auto n = ParseFrameCount(*v);
            if (!n) {
                err << "--frames needs a whole number from 1 to " << std::numeric_limits<int>::max() << ", not \""
                    << *v << "\"\n";
                return 2;
            }
            options.frames = *n;
        } else if (a == "--screenshot") {
            auto v = value("a file name");
            if (!v) return 2;
            options.screenshot = *v;
        } else if (a == "--content") {
            auto v = value("a folder");
            if (!v) return 2;
            if (std::string problem = ContentFolderProblem(*v); !problem.empty()) {
                err << "--content: " << problem << "\n";
                return 2;
            }
            options.contentRoot = *v;
        } else if (a == "--data-dir") {
            // An empty folder name would fall back to the player's own data folder.
            auto v = value("a folder");
            if (!v) return 2;
            std::error_code ec;
            if (std::filesystem::exists(*v, ec) && !std::filesystem::is_directory(*v, ec)) {
                err << "--data-dir: " << *v << " is a file, not a folder\n";
                return 2;
            }
            options.dataFolder = *v;
        } else if (a == "--scene") {
            auto v = value("a scene name");
            if (!v) return 2;
            options.scene = *v;
        } else if (a == "--scene-demo") {
            options.scene = "demo";
        } else if (a == "--overlays") {
            options.overlays = true;
        } else if (a == "--developer") {
            options.developer = true;
        } else if (a == "--report") {
            options.report = true;
        } else if (a == "--help" || a == "-h") {
            PrintLaunchUsage(out);
            return 0;
        } else {
            err << "unknown option " << a << "\n";
            PrintLaunchUsage(err);
            return 2;
        }
    }
    return std::nullopt;
}

#include <cstdlib>
#include <iostream>
#include <string>
#include "app/startup/GameSetup.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Storage.h"

namespace {
void Usage() {
    std::cout << "usage: glimrise [--headless] [--frames N] [--screenshot FILE] [--content DIR]\n"
                 "                [--data-dir DIR] [--scene NAME] [--scene-demo] [--overlays] [--developer] [--report]\n";
}
}  // namespace

int main(int argc, char** argv) {
    LaunchOptions opts;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                std::cerr << a << " needs " << what << "\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--headless") opts.headless = true;
        else if (a == "--frames") opts.frames = std::atoi(next("a frame count").c_str());
        else if (a == "--screenshot") opts.screenshot = next("a file name");
        else if (a == "--content") opts.contentRoot = next("a folder");
        else if (a == "--data-dir") opts.dataFolder = next("a folder");
        else if (a == "--scene") opts.scene = next("a scene name");
        else if (a == "--scene-demo") opts.scene = "demo";
        else if (a == "--overlays") opts.overlays = true;
        else if (a == "--developer") opts.developer = true;
        else if (a == "--report") opts.report = true;
        else if (a == "--help" || a == "-h") { Usage(); return 0; }
        else { std::cerr << "unknown option " << a << "\n"; Usage(); return 2; }
    }
    if (opts.contentRoot.empty()) opts.contentRoot = Resources::FindContentRoot(argv[0]);
    if (opts.contentRoot.empty()) {
        std::cerr << "Cannot find the content folder; pass --content DIR\n";
        return 1;
    }
    return RunGame(opts);
}

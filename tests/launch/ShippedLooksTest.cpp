/*
 * Uses the debug log as the measure of the shipped art: look files are parsed and scenes are run,
 * and the lines logged meanwhile tell what was wrong. The log is cleared before each file and each
 * scene, so a complaint belongs to the one being checked.
 */
#include <gtest/gtest.h>
#include <set>
#include "LaunchFixture.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteLooks.h"

// Every shipped look file reads whole, and every sprite the game's scenes ask for is in one.
class ShippedLooksTest : public LaunchFixture {};

TEST_F(ShippedLooksTest, EveryLookFileReadsWithoutABadEntry) {
    const auto files = Resources::ListFolder("Looks");
    // An empty list would let the loop below pass without reading anything.
    ASSERT_FALSE(files.empty());
    for (const std::string& path : files) {
        Debug::ClearLines();
        auto text = Resources::LoadText(path);
        ASSERT_TRUE(text) << path;
        EXPECT_GT(SpriteLooks::Read(*text, path), 0) << path;
        EXPECT_FALSE(Debug::Contains("[Looks]")) << path << ": " << (Debug::Lines().empty() ? "" : Debug::Lines().back());
    }
}

TEST_F(ShippedLooksTest, EverySpriteTheScenesAskForExists) {
    for (const char* scene : {"intro", "saga", "mixedScene", "board-demo-kinds", "hud-demo", "windows-demo",
                              "windows-demo-landscape", "play-demo-chain", "demo"}) {
        Debug::ClearLines();
        SceneManager::LoadScene(scene);
        // Gives sprites that are asked for after the load time to be logged too.
        RunSeconds(6);
        std::set<std::string> missing;
        // Keeps what follows the 18-character prefix; the set names a sprite once however often it
        // was asked for.
        for (const std::string& line : Debug::Lines())
            if (line.rfind("Sprite not found: ", 0) == 0) missing.insert(line.substr(18));
        std::string names;
        for (const auto& m : missing) names += " " + m;
        EXPECT_TRUE(missing.empty()) << scene << " asks for sprites no look file has:" << names;
    }
}

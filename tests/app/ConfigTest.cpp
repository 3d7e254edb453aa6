/*
 * Checks how configuration XML becomes a flat table of keys and strings, and how the XML helpers
 * look up nodes and attributes. The table is static state of MainController, so each table test
 * loads its own text before it reads. Broken or absent input is expected to leave a log line and
 * whatever values could be read, not to stop the program.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include "app/config/XmlUtil.h"
#include "app/startup/MainController.h"
#include "common/GameHarness.h"
#include "engine/Debug.h"
#include "engine/Resources.h"

namespace {
const char* kConfig = R"(<?xml version="1.0"?>
<config>
  <android><Shared value="android"/><OnlyAndroid value="a"/><NoValue/></android>
  <general><Shared value="general"/><Both value="general"/></general>
  <extradata><Both><Stages><Stage id="1"/></Stages></Both><Hollydays><H name="x"/></Hollydays></extradata>
</config>)";
}

TEST(ConfigTable, SectionsApplyInOrderAndLaterWins) {
    MainController::LoadConfigText(kConfig);
    EXPECT_EQ(MainController::GetConfigValue("Shared"), "general");
    // A key found in just one section survives the later ones. Shared goes from "android" to
    // "general", and Both from "general" to the markup inside its extradata element, since that
    // one has child nodes in place of a value attribute.
    EXPECT_EQ(MainController::GetConfigValue("OnlyAndroid"), "a");
    EXPECT_EQ(MainController::GetConfigValue("Both"), "<Stages><Stage id=\"1\"/></Stages>");
    EXPECT_EQ(MainController::GetConfigValue("NoValue"), "");
    // An element without a value still makes a key; its answer equals that of an absent key, so
    // only HasConfigKey tells them apart.
    EXPECT_TRUE(MainController::HasConfigKey("NoValue"));
}

TEST(ConfigTable, AbsentKeysAnswerEmptyAndSetChangesExistingKeysOnly) {
    MainController::LoadConfigText(kConfig);
    EXPECT_EQ(MainController::GetConfigValue("Missing"), "");
    EXPECT_FALSE(MainController::HasConfigKey("Missing"));
    MainController::SetConfigValue("Missing", "5");
    // Setting an unknown key must not create it.
    EXPECT_EQ(MainController::GetConfigValue("Missing"), "");
    MainController::SetConfigValue("OnlyAndroid", "0");
    EXPECT_EQ(MainController::GetConfigValue("OnlyAndroid"), "0");
}

TEST(ConfigTable, BrokenFilesGiveWhatIsThereAndALogLine) {
    struct Case { const char* xml; const char* log; const char* key; const char* value; };
    const Case cases[] = {
        {"not xml at all <", "is not valid XML", "Shared", ""},
        {"<other/>", "has no config root", "Shared", ""},
        {"<config><general><Shared value=\"g\"/></general></config>", "has no section android", "Shared", "g"},
    };
    // The log is cleared for each case, so a message from the case before cannot satisfy the
    // check.
    for (const Case& c : cases) {
        Debug::ClearLines();
        MainController::LoadConfigText(c.xml);
        EXPECT_TRUE(Debug::Contains(c.log)) << c.xml;
        EXPECT_EQ(MainController::GetConfigValue(c.key), c.value) << c.xml;
    }
}

using ConfigFileTest = GameHarness;

TEST_F(ConfigFileTest, MissingFileLogsAndLeavesTheTableEmpty) {
    Resources::SetContentRoot(dataDir.string());  // no Settings/config here
    Debug::ClearLines();
    MainController::LoadConfigFile();
    EXPECT_TRUE(Debug::Contains("Cannot load config from file Settings/config"));
    EXPECT_TRUE(MainController::configValues.empty());
    // Putting the real content root back and loading again shows that a failed load does not block
    // a later one.
    Resources::SetContentRoot(contentRoot);
    MainController::LoadConfigFile();
    EXPECT_EQ(MainController::GetConfigValue("ActivateWheelLevel"), "9");
}

TEST(XmlLookups, NodesPropertiesAndSplitValues) {
    pugi::xml_document doc;
    // Holds the awkward inputs together: empty pieces between separators, two names that differ
    // only in case, and a property with no name that the search has to pass over.
    doc.load_string(R"(<root><a v=";x;;y;"/><property name="Speed" value="1"/><property name="speed" value="2"/><property value="3"/></root>)");
    pugi::xml_node root = XmlUtil::GetXMLNode(doc, "root");
    ASSERT_TRUE(root);
    EXPECT_FALSE(XmlUtil::GetXMLNode(doc, "Root"));
    auto values = XmlUtil::GetXMLNodeValues(XmlUtil::GetXMLNode(root, "a"), "v");
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (std::vector<std::string>{"x", "y"}));
    // A missing attribute gives no list at all, which differs from a list with nothing in it.
    EXPECT_FALSE(XmlUtil::GetXMLNodeValues(XmlUtil::GetXMLNode(root, "a"), "w"));
    EXPECT_EQ(std::string(XmlUtil::GetXMLNodeWithName(root, "speed").attribute("value").value()), "2");
    EXPECT_EQ(std::string(XmlUtil::GetXMLNodeWithName(root, "Speed").attribute("value").value()), "1");
    EXPECT_FALSE(XmlUtil::GetXMLNodeWithName(root, "SPEED"));
}

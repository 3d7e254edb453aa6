/*
 * Reads the settings XML into MainController's map of keys and values and answers look-ups from
 * it. LoadConfigFile fetches the text and hands it to LoadConfigText, which replaces the whole
 * map, so a missing or malformed text leaves it empty.
 */
#include <sstream>
#include <pugixml.hpp>
#include "app/config/XmlUtil.h"
#include "app/startup/MainController.h"
#include "engine/Debug.h"
#include "engine/Resources.h"

// An unknown key and a key without a value both read as empty text; HasConfigKey tells them apart.
std::string MainController::GetConfigValue(const std::string& key) {
    auto it = configValues.find(key);
    if (it == configValues.end() || !it->second) return "";
    return *it->second;
}

bool MainController::HasConfigKey(const std::string& key) { return configValues.count(key) > 0; }

void MainController::SetConfigValue(const std::string& key, const std::string& value) {
    auto it = configValues.find(key);
    // Only a key that is already in the map can change; an unknown one is ignored.
    if (it != configValues.end()) it->second = value;
}

void MainController::LoadConfigFile() {
    configValues.clear();
    auto text = Resources::LoadText("Settings/config");
    if (!text) {
        Debug::Log("Cannot load config from file Settings/config");
        return;
    }
    LoadConfigText(*text);
}

void MainController::LoadConfigText(const std::string& xml) {
    configValues.clear();
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_string(xml.c_str());
    if (!ok) {
        Debug::LogError(std::string("Config file Settings/config is not valid XML: ") + ok.description());
        return;
    }
    pugi::xml_node root = XmlUtil::GetXMLNode(doc, "config");
    if (!root) {
        Debug::LogError("Config file Settings/config has no config root");
        return;
    }
    // The general section is read last, so a key found in both sections keeps its general value.
    for (const char* section : {"android", "general"}) {
        pugi::xml_node s = XmlUtil::GetXMLNode(root, section);
        if (!s) {
            Debug::LogWarning(std::string("Config file Settings/config has no section ") + section);
            continue;
        }
        for (pugi::xml_node c : s.children()) {
            if (c.type() != pugi::node_element) continue;
            pugi::xml_attribute v = c.attribute("value");
            configValues[c.name()] = v ? std::optional<std::string>(v.value()) : std::nullopt;
        }
    }
    pugi::xml_node extra = XmlUtil::GetXMLNode(root, "extradata");
    if (!extra) {
        Debug::LogWarning("Config file Settings/config has no section extradata");
        return;
    }
    for (pugi::xml_node c : extra.children()) {
        if (c.type() != pugi::node_element) continue;
        std::ostringstream inner;
        // The children are written back as XML text, so a value here can be a document of its own
        // for another reader. An entry named like a key above replaces that key's value.
        for (pugi::xml_node n : c.children()) n.print(inner, "", pugi::format_raw);
        configValues[c.name()] = inner.str();
    }
}

#pragma once
#include <optional>
#include <string>
#include <vector>
#include <pugixml.hpp>

// Small XML look-ups over direct children, exact and case-sensitive.
class XmlUtil {
public:
    // First child (of a document or node) whose element name equals name.
    static pugi::xml_node GetXMLNode(const pugi::xml_node& root, const std::string& name);
    // First "property" child whose attribute "name" is exactly name.
    static pugi::xml_node GetXMLNodeWithName(const pugi::xml_node& parent, const std::string& name);
    // The attribute's text split at ";", empty pieces dropped; none without the attribute.
    static std::optional<std::vector<std::string>> GetXMLNodeValues(const pugi::xml_node& node, const std::string& valueName);
};

/*
 * Finds child elements by name and splits attribute lists. A failed node look-up returns an empty
 * pugi node, which tests false and can be passed on to GetXMLNodeValues, where it gives no list.
 */
#include "app/config/XmlUtil.h"

pugi::xml_node XmlUtil::GetXMLNode(const pugi::xml_node& root, const std::string& name) {
    for (pugi::xml_node c : root.children())
        if (c.type() == pugi::node_element && name == c.name()) return c;
    return {};
}

pugi::xml_node XmlUtil::GetXMLNodeWithName(const pugi::xml_node& parent, const std::string& name) {
    for (pugi::xml_node c : parent.children()) {
        if (c.type() != pugi::node_element || std::string(c.name()) != "property") continue;
        pugi::xml_attribute a = c.attribute("name");
        if (a && name == a.value()) return c;
    }
    return {};
}

std::optional<std::vector<std::string>> XmlUtil::GetXMLNodeValues(const pugi::xml_node& node, const std::string& valueName) {
    if (!node) return std::nullopt;
    pugi::xml_attribute a = node.attribute(valueName.c_str());
    if (!a) return std::nullopt;
    std::vector<std::string> out;
    std::string text = a.value();
    size_t start = 0;
    // "a;;b;" gives a and b: the last round starts at the end of the text, gets an empty piece and
    // stops. An empty attribute gives an empty list, unlike a missing one.
    while (start <= text.size()) {
        size_t semi = text.find(';', start);
        std::string piece = text.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
        if (!piece.empty()) out.push_back(piece);
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    return out;
}

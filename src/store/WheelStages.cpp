/*
 * Turns the configured XML text into nested maps of stages, slices and attributes, and answers
 * lookups from them. Current fetches the configuration text on each call but hands it to Parse
 * only when it differs from the text parsed last. Get then walks the maps by stage, slice and
 * attribute.
 */
#include "store/WheelStages.h"
#include <pugixml.hpp>
#include "app/startup/MainController.h"
#include "engine/Debug.h"

namespace {
// Cuts at each ';' and drops empty parts: "5;;coins;" gives "5" and "coins", and ";" alone gives
// an empty list.
WheelStages::Parts Split(const char* text) {
    WheelStages::Parts out;
    std::string cur;
    for (const char* p = text; *p; ++p) {
        if (*p == ';') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += *p;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}
}  // namespace

WheelStages WheelStages::Parse(std::string_view text) {
    WheelStages out;
    if (text.empty()) return out;
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
    if (!r) {
        Debug::LogWarning(std::string("[PopulatePowerups] SpinWheelStages does not read: ") + r.description());
        return out;
    }
    pugi::xml_node root = doc.first_child();
    if (std::string_view(root.name()) != "Stages") {
        Debug::LogWarning("[PopulatePowerups] SpinWheelStages has no Stages root");
        return out;
    }
    for (pugi::xml_node stage : root.children()) {
        if (stage.type() != pugi::node_element) continue;
        // A repeated stage name gets the same map back, so a second Day1 adds only the slices that
        // the first one lacks.
        Stage& s = out.stages_[stage.name()];   // the first of a name wins below
        for (pugi::xml_node prop : stage.children("property")) {
            pugi::xml_attribute name = prop.attribute("name");
            if (!name || s.count(name.value())) continue;
            Slice& slice = s[name.value()];
            for (pugi::xml_attribute a : prop.attributes())
                if (std::string_view(a.name()) != "name" && !slice.count(a.name())) slice[a.name()] = Split(a.value());
        }
    }
    return out;
}

const WheelStages& WheelStages::Current() {
    static std::string source;
    static WheelStages parsed;
    static bool once = false;
    std::string text = MainController::GetConfigValue("SpinWheelStages");
    // The flag makes the first call parse even when the text is empty and so equals the initial
    // source. Callers get a reference to the one static object, whose contents change when a later
    // call finds a new text.
    if (!once || text != source) {
        once = true;
        source = std::move(text);
        parsed = Parse(source);
    }
    return parsed;
}

std::optional<WheelStages::Parts> WheelStages::Get(int stage, int sliceNo, const std::string& attribute) const {
    if (stages_.empty()) return std::nullopt;
    auto it = stages_.find(stage == kExtraMovesStage ? std::string("ExtraMoves") : "Day" + std::to_string(stage));
    // A missing ExtraMoves falls back to Day1 too. The fallback covers whole stages only: a slice
    // missing from an existing Day3 is not looked up in Day1.
    if (it == stages_.end()) it = stages_.find("Day1");
    if (it == stages_.end()) return std::nullopt;
    auto sl = it->second.find("Slice" + std::to_string(sliceNo));
    if (sl == it->second.end()) return std::nullopt;
    auto at = sl->second.find(attribute);
    if (at == sl->second.end()) return std::nullopt;
    return at->second;
}

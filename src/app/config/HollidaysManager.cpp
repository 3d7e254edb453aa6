/*
 * Turns the Hollydays configuration text into a list of dated themes and finds the one active now.
 * LoadHollidays takes the text from MainController, so the configuration has to be loaded first.
 * LoadHollidaysText reuses the last result for unchanged text and otherwise has ReadHollidays
 * build the list anew. GetFirstActiveHollyday only searches that list and loads nothing itself.
 */
#include "app/config/HollidaysManager.h"
#include <cstdlib>
#include <memory>
#include <pugixml.hpp>
#include "app/startup/MainController.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace {
std::unique_ptr<HollidaysManager> g_hollidaysManager;
// Stays true after a reset, so the hook is registered once however often the manager is made
// again.
bool g_hollidaysManagerResetHooked = false;

// An entry must carry all of these attributes, though not all need a value: an empty name passes,
// a missing one drops the entry.
constexpr const char* kAttributes[] = {"name",          "start_time",       "end_time",
                                       "force_board",   "disable_board_evolution", "force_environment",
                                       "window_decorator", "disable_window_evolution", "button_decorator"};

// The whole text has to be a number: "12" gives 12, while "12a" and empty text give 0.
int ParseWholeNumber(const char* text) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    return (end == text || *end != '\0') ? 0 : static_cast<int>(v);
}
}  // namespace

// The manager is made on first use and destroyed by the engine's reset hook, so a pointer must not
// be kept across a reset.
HollidaysManager* HollidaysManager::Instance() {
    if (!g_hollidaysManagerResetHooked) {
        g_hollidaysManagerResetHooked = true;
        Engine::AddResetHook([] { g_hollidaysManager.reset(); });
    }
    if (!g_hollidaysManager) g_hollidaysManager = std::make_unique<HollidaysManager>();
    return g_hollidaysManager.get();
}

void HollidaysManager::LoadHollidays() { LoadHollidaysText(MainController::GetConfigValue("Hollydays")); }

void HollidaysManager::LoadHollidaysText(const std::string& xml) {
    if (xml == lastText_) {
        // Copying the stored list back also undoes changes made to the public hollydays since the
        // last read.
        hollydays = lastList_;
        return;
    }
    lastText_ = xml;
    ReadHollidays(xml);
    // Stored even when the text was malformed, so the same bad text is not parsed a second time.
    lastList_ = hollydays;
}

void HollidaysManager::ReadHollidays(const std::string& xml) {
    hollydays.clear();
    if (xml.empty()) return;
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_string(xml.c_str());
    if (!ok) {
        Debug::LogError(std::string("[HollidaysManager] Hollydays config is not valid XML: ") + ok.description());
        return;
    }
    // The root element may have any name; its child elements are the entries.
    pugi::xml_node list = doc.first_child();
    while (list && list.type() != pugi::node_element) list = list.next_sibling();
    if (!list) return;
    int index = 0;
    for (pugi::xml_node node : list.children()) {
        if (node.type() != pugi::node_element) continue;
        const char* name = node.attribute("name").value();
        // The index starts at 0 and also counts entries that are dropped, so it gives the entry's
        // place in the text.
        const std::string where = "[HollidaysManager] holiday " + (*name ? "\"" + std::string(name) + "\" " : "") +
                                  "(entry " + std::to_string(index++) + ")";
        // A broken entry is dropped on its own; the other themes still load.
        std::string missing;
        for (const char* a : kAttributes)
            if (!node.attribute(a)) missing += std::string(missing.empty() ? "" : ", ") + a;
        if (!missing.empty()) {
            Debug::LogError(where + " lacks " + missing + "; skipped");
            continue;
        }
        auto start = DateTime::Parse(node.attribute("start_time").value());
        auto end = DateTime::Parse(node.attribute("end_time").value());
        if (!start || !end) {
            Debug::LogError(where + " has a date that cannot be read (\"" + node.attribute("start_time").value() +
                            "\", \"" + node.attribute("end_time").value() + "\"); skipped");
            continue;
        }
        // Such a theme could never be active: most likely its dates were swapped.
        if (start->ticks >= end->ticks) {
            Debug::LogError(where + " does not end after it starts (\"" + node.attribute("start_time").value() +
                            "\" to \"" + node.attribute("end_time").value() + "\"); skipped");
            continue;
        }
        Holliday h;
        h.name = node.attribute("name").value();
        h.start_time = start->ticks;
        h.end_time = end->ticks;
        h.board_name = node.attribute("force_board").value();
        // Only the exact text "true" sets this flag; "True" and "1" count as false.
        h.disable_board_evolution = std::string(node.attribute("disable_board_evolution").value()) == "true";
        h.environment_index = ParseWholeNumber(node.attribute("force_environment").value());
        h.window_decorator_name = node.attribute("window_decorator").value();
        h.disable_window_evolution = std::string(node.attribute("disable_window_evolution").value()) == "true";
        h.button_decorator_name = node.attribute("button_decorator").value();
        hollydays.push_back(std::move(h));
    }
}

// Both bounds are exclusive: from 100 to 200, ticks 101 to 199 match. The result points into
// hollydays, so it holds only until the list is next loaded or changed.
const HollidaysManager::Holliday* HollidaysManager::GetFirstActiveHollyday() const {
    const int64_t now = Clock::Now().ticks;
    for (const Holliday& h : hollydays)
        if (h.start_time < now && now < h.end_time) return &h;
    return nullptr;
}

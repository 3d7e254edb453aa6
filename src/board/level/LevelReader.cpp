/*
 * Turns level XML into a LevelData in a fixed order. Read takes the map size first, since layers
 * are measured against it, then the cell layers, then the properties, since several goals are
 * counts of cells already loaded. The tutorial and deed properties only leave a count in the
 * reader; their layers are read after the property loop. The first failure is recorded by Fail and
 * handed up as false, leaving the level partly filled.
 */
#include "board/level/LevelReader.h"
#include <algorithm>
#include <utility>
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "board/level/LevelData.h"
#include "board/level/LevelNumbers.h"
#include "engine/Debug.h"
#include "play/PowerupManager.h"

namespace {

bool CodeInRange(uint32_t v, uint32_t a, uint32_t b) { return v >= a && v <= b; }

// Code 0 passes in all three code tests. Slots also take the deer-path codes 49 to 58, but not the
// corner 47 or the normal piece 48.
bool ValidSlotCode(uint32_t v) {
    using L = LevelData;
    return v == 0 || v == L::SLOT_NORMAL || v == L::SLOT_BREAKABLE || v == L::SLOT_LINK ||
           CodeInRange(v, L::SLOT_COLOR_START, L::SLOT_COLOR_END) || CodeInRange(v, L::DEER_PATH_START, L::DEER_PATH_END) ||
           CodeInRange(v, L::HIDING_FIRST, L::HIDING_LAST) || v == L::SLOT_SPAWNER || v == L::SLOT_SPREADABLE;
}

bool ValidTileCode(uint32_t v) {
    using L = LevelData;
    // Some ranges span several constants: 0 to 8 takes in the normal tiles, the spreader and the
    // random colour, and 60 to 65 runs from the Kestrow tile to the last spider. A new constant
    // placed inside such a run is accepted without an edit here. Coach code 75 lies between two
    // accepted codes yet is refused, as coaches have their own layers.
    return CodeInRange(v, 0, L::RANDOM_COLOR) || v == L::GOAL || v == L::BUTTERFLY ||
           CodeInRange(v, L::BLOCKER_BREAKABLE_FIRST, L::BLOCKER_BREAKABLE_LAST) || v == L::BLINKINGTILE ||
           CodeInRange(v, L::KESTROW_TILE, L::SPIDER_LAST) || v == L::PUMPKIN_TILE || v == L::REFLECTIVE_TILE_HORIZONTAL ||
           v == L::WHEEL_TILE || v == L::REFLECTIVE_TILE_VERTICAL || CodeInRange(v, L::PORTAL_TILE_IN_1, L::PORTAL_TILE_OUT_2) ||
           CodeInRange(v, L::MISTERY_TILE_FIRST, L::MISTERY_TILE_LAST);
}

// Code 9 is reported with its own message before this test.
bool ValidSpecialCode(uint32_t v) {
    using L = LevelData;
    return v == 0 || CodeInRange(v, L::TRAPPED_FIRST, L::TRAPPED_LAST) || CodeInRange(v, L::LDESTROYV, L::LDESTROYCROSS) ||
           v == L::LINKTILE;
}

// onlyPositive decides what a value below 1 does: TargetGoalTiles 0 adds no goal, while
// TargetSpiderTiles 0 still adds one with amount 0.
struct KindProperty {
    const char* name;
    BoardObjectKind kind;
    bool onlyPositive;
};

// Tile goals whose count is the property's value.
constexpr KindProperty kValueGoals[] = {
    {"TargetGoalTiles", BoardObjectKind::GoalTile, true},
    {"TargetStagTiles", BoardObjectKind::DeerTile, true},
    {"TargetLinkTiles", BoardObjectKind::LinkTile, true},
    {"TargetBlinkingTiles", BoardObjectKind::BlinkingTile, true},
    {"TargetKestrowTiles", BoardObjectKind::KestrowTile, false},
    {"TargetSpiderTiles", BoardObjectKind::SpiderTile, false},
    {"TargetCoachTiles", BoardObjectKind::Coach, false},
    {"TargetPumpkinTiles", BoardObjectKind::PumpkinTile, false},
    {"TargetRibbons", BoardObjectKind::DressFragment, false},
};

// Drops empty pieces, so "A,,B," gives A and B, and an empty value gives an empty list. Pieces are
// not trimmed: a blank after a comma stays in the name.
std::vector<std::string> SplitList(const std::string& value) {
    std::vector<std::string> out;
    for (std::string& s : LevelNumbers::Split(value, ','))
        if (!s.empty()) out.push_back(std::move(s));
    return out;
}

// Position is the link to LevelData: the name at index k sets mysteryTileChances[k], so moving a
// name moves its chance to another slot.
const char* kReaderMysteryNames[LevelData::kMysteryKinds] = {
    "Vertical", "Horizontal", "Cross", "Butterfly", "Pumpkin", "Paw", "Spider", "Web1",
    "Web2", "Web3", "Orinth1", "Orinth2", "Orinth3", "Orinth4", "Orinth5"};

}  // namespace

LevelReader::LevelReader(LevelData& level, std::string filePath, bool configurePowerups)
    : level_(level), path_(std::move(filePath)), configurePowerups_(configurePowerups) {}

// Returns false so that callers can write return Fail(...). loadError holds one message, so a
// method whose helper has already failed just returns false; a second call would overwrite the
// precise reason.
bool LevelReader::Fail(const std::string& message) {
    level_.loadError = message;
    Debug::LogError("[" + path_ + "] level refused: " + message);
    return false;
}

// Looks at direct children only and returns the first match, so the later of two layers with one
// name is ignored. A null nameAttr matches on the tag alone. With no match the node is empty and
// tests false.
pugi::xml_node LevelReader::FindNode(const pugi::xml_node& parent, const std::string& name, const char* nameAttr) {
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element || name != n.name()) continue;
        if (nameAttr && std::string(nameAttr) != n.attribute("name").value()) continue;
        return n;
    }
    return {};
}

// Keeps a missing attribute (null) apart from an empty one. The pointer leads into the parsed
// document, so it must not be kept after Read returns.
const char* LevelReader::GetAttribute(const pugi::xml_node& node, const std::string& name) {
    pugi::xml_attribute a = node.attribute(name.c_str());
    return a ? a.value() : nullptr;
}

// Null means there is no such property, or it has no value attribute. A layer without a properties
// element gives null too, as pugixml lets an empty node be walked.
const char* LevelReader::GetLayerProperty(const pugi::xml_node& layerNode, const std::string& propName) {
    pugi::xml_node props = layerNode.child("properties");
    for (pugi::xml_node p = props.child("property"); p; p = p.next_sibling("property"))
        if (propName == p.attribute("name").value()) return GetAttribute(p, "value");
    return nullptr;
}

// Parses one CSV layer into a local grid and moves it to out at the end, so a refused layer leaves
// out untouched. The grid keeps the layer's own size, which may exceed the map's but not fall
// below it; callers rely on this to index the whole map area.
bool LevelReader::GetLayerData(const pugi::xml_node& layerNode, CellGrid& out) {
    std::string layer = layerNode.attribute("name").value();
    int w = 0, h = 0;
    const char* ws = GetAttribute(layerNode, "width");
    const char* hs = GetAttribute(layerNode, "height");
    if (!ws || !hs || !LevelNumbers::ParseInt(ws, w) || !LevelNumbers::ParseInt(hs, h))
        return Fail("layer " + layer + " has no valid width and height");
    if (w < level_.numCols || h < level_.numRows)
        return Fail("layer " + layer + " is " + std::to_string(w) + " x " + std::to_string(h) +
                    ", smaller than the map's " + std::to_string(level_.numCols) + " x " + std::to_string(level_.numRows));
    if (w > kMaxCols || h > kMaxRows)
        return Fail("layer " + layer + " is " + std::to_string(w) + " x " + std::to_string(h) + ", larger than any board");
    pugi::xml_node data = layerNode.child("data");
    if (!data) return Fail("layer " + layer + " has no data");
    // A layer taller than 8 rows turns scrolling on whichever method asked for it, and nothing in
    // the reader turns it off again.
    if (h > 8) level_.scrolling = true;

    std::vector<std::string> lines = LevelNumbers::Split(data.child_value(), '\n');
    CellGrid grid(h, w);
    for (int r = 0; r < h; ++r) {
        // Line 0 is the rest of the data tag's line; row r stands on line r + 1.
        if (static_cast<size_t>(r) + 1 >= lines.size() || LevelNumbers::Trim(lines[static_cast<size_t>(r) + 1]).empty())
            return Fail("layer " + layer + " has only " + std::to_string(r) + " rows of data, needs " + std::to_string(h) +
                        " (row " + std::to_string(r) + " missing)");
        // A comma ending the row only adds one more, empty field, and fields from index w on are
        // not read, so "1,2," serves a width of 2. An empty field inside the width fails in
        // ParseUInt.
        std::vector<std::string> fields = LevelNumbers::Split(lines[static_cast<size_t>(r) + 1], ',');
        for (int c = 0; c < w; ++c) {
            uint32_t v = 0;
            if (static_cast<size_t>(c) >= fields.size())
                return Fail("layer " + layer + " row " + std::to_string(r) + " has " + std::to_string(fields.size()) +
                            " numbers, needs " + std::to_string(w) + " (cell " + std::to_string(r) + ", " +
                            std::to_string(c) + " missing)");
            if (!LevelNumbers::ParseUInt(fields[static_cast<size_t>(c)], v))
                return Fail("layer " + layer + " cell " + std::to_string(r) + ", " + std::to_string(c) +
                            " is not a number: \"" + LevelNumbers::Trim(fields[static_cast<size_t>(c)]) + "\"");
            grid.Set(r, c, v);
        }
    }
    out = std::move(grid);
    return true;
}

// Tests the map area only, not cells of a larger layer beyond it, and needs a grid that
// GetLayerData has accepted, or Get could run past its edge. The special layer is recognised by
// comparing the function pointer, so passing a wrapper around ValidSpecialCode would lose the
// message for code 9.
bool LevelReader::CheckCodes(const CellGrid& grid, const char* layerWord, bool (*valid)(uint32_t)) {
    for (int r = 0; r < level_.numRows; ++r)
        for (int c = 0; c < level_.numCols; ++c) {
            uint32_t v = grid.Get(r, c);
            std::string at = std::to_string(r) + ", " + std::to_string(c);
            if (valid == ValidSpecialCode && v == LevelData::TRAPPED_OBSOLETE)
                return Fail("Obsolete trapped tile on special layer at " + at);
            if (!valid(v))
                return Fail(std::string("Invalid value on ") + layerWord + " layer at " + at + " (code " + std::to_string(v) + ")");
        }
    return true;
}

bool LevelReader::Read(const std::string& xml) {
    LevelData& L = level_;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_string(xml.c_str());
    if (!parsed) return Fail(std::string("not a readable XML document: ") + parsed.description());

    // 3. The map and its size.
    pugi::xml_node map = FindNode(doc, "map");
    if (!map) return Fail("no map element");
    const char* ws = GetAttribute(map, "width");
    const char* hs = GetAttribute(map, "height");
    int w = 0, h = 0;
    if (!ws || !hs || !LevelNumbers::ParseInt(ws, w) || !LevelNumbers::ParseInt(hs, h))
        return Fail("the map has no valid width and height");
    if (w < 1 || h < 1 || w > kMaxCols || h > kMaxRows)
        return Fail("map size " + std::to_string(w) + " x " + std::to_string(h) + " is outside 1 x 1 to " +
                    std::to_string(kMaxCols) + " x " + std::to_string(kMaxRows));
    L.numCols = w;
    L.numRows = h;

    // 4. Properties element and the cell layers.
    pugi::xml_node props = FindNode(map, "properties");
    if (!props) return Fail("the map has no properties");
    pugi::xml_node tiles = FindNode(map, "layer", "Tiles");
    pugi::xml_node specials = FindNode(map, "layer", "Specials");
    pugi::xml_node slots = FindNode(map, "layer", "Slots");
    pugi::xml_node deerPath = FindNode(map, "layer", "DeerPath");
    pugi::xml_node dress = FindNode(map, "layer", "DressFragments");
    if (!slots) return Fail("no layer Slots");
    if (!tiles) return Fail("no layer Tiles");
    if (!specials) return Fail("no layer Specials");
    if (!GetLayerData(slots, L.slotData) || !CheckCodes(L.slotData, "slot", ValidSlotCode)) return false;
    if (!GetLayerData(tiles, L.tileData) || !CheckCodes(L.tileData, "tile", ValidTileCode)) return false;
    if (!GetLayerData(specials, L.specialTileData) || !CheckCodes(L.specialTileData, "special", ValidSpecialCode)) return false;
    if (deerPath) {
        if (!GetLayerData(deerPath, L.deerPathData)) return false;
    } else {
        // An absent DeerPath becomes a grid of map size, so it can be indexed like the required
        // layers. An absent DressFragments clears its optional instead, which lets a user test for
        // presence.
        L.deerPathData = CellGrid(L.numRows, L.numCols);
    }
    if (dress) {
        CellGrid g;
        if (!GetLayerData(dress, g)) return false;
        L.dressFrangmentData = std::move(g);
    } else {
        L.dressFrangmentData.reset();
    }

    // 5. Coach layers.
    if (!ReadCoachLayers(map)) return false;

    // 6. Map properties, in document order.
    for (pugi::xml_node p = props.child("property"); p; p = p.next_sibling("property")) {
        // When two properties write the same member, the later one wins. Tile goals are appended
        // instead, so repeating such a property gives a second goal.
        std::string name = p.attribute("name").value();
        const char* value = GetAttribute(p, "value");
        if (!value) return Fail("property " + name + " has no value");
        if (!ApplyProperty(name, value)) return false;
    }

    // 8. Tile goals by display priority, file order kept among equals.
    std::stable_sort(L.winConditionsTiles.begin(), L.winConditionsTiles.end(),
                     [](const auto& a, const auto& b) { return a->displayPriority > b->displayPriority; });

    // 9 and 10. Tutorial steps and deeds.
    if (tutorialCount_ >= 0 && !ReadTutorialSteps(map, tutorialCount_)) return false;
    // Deeds 0 skips ReadDeeds, whereas TutorialSteps 0 does enter its method, which then just
    // empties the list.
    if (deedCount_ >= 1 && !ReadDeeds(map, deedCount_)) return false;

    // 7. The power-up set-up, once the whole file has been read, so a refused level leaves
    // the set-up of the level being played alone.
    if (configurePowerups_) L.ConfigurePowerups();
    return true;
}

// Walks Coach0, Coach1 and so on until a number is missing, so with Coach0 and Coach2 only Coach0
// is read. The layers are merged into two grids of map size, one for colours and one for
// connections. Where two layers mark the same cell, the higher number wins. Without Coach0 both
// optionals are left alone.
bool LevelReader::ReadCoachLayers(const pugi::xml_node& map) {
    LevelData& L = level_;
    for (int k = 0;; ++k) {
        pugi::xml_node layer = FindNode(map, "layer", ("Coach" + std::to_string(k)).c_str());
        if (!layer) return true;
        if (k == 0) {
            L.coachColorData = CellGrid(L.numRows, L.numCols);
            L.coachConnectionsData = CellGrid(L.numRows, L.numCols);
        }
        std::string name = "Coach" + std::to_string(k);
        if (!layer.child("properties")) return Fail("layer " + name + " has no properties");
        CellGrid grid;
        if (!GetLayerData(layer, grid)) return false;
        const char* colorName = GetLayerProperty(layer, "Color");
        TileColors color = TileColorFromName(colorName ? colorName : "");
        // This first scan finds out whether the layer marks anything; one that marks no cell adds
        // nothing and may therefore lack Connections.
        bool marks = false;
        for (int r = 0; r < L.numRows; ++r)
            for (int c = 0; c < L.numCols; ++c) marks = marks || grid.Get(r, c) == LevelData::COACH_TILE;
        if (!marks) continue;
        const char* conn = GetLayerProperty(layer, "Connections");
        uint32_t connections = 0;
        if (!conn || !LevelNumbers::ParseUInt(conn, connections))
            return Fail("layer " + name + " marks coach cells but has no valid Connections");
        for (int r = 0; r < L.numRows; ++r)
            for (int c = 0; c < L.numCols; ++c)
                if (grid.Get(r, c) == LevelData::COACH_TILE) {
                    L.coachColorData->Set(r, c, static_cast<uint32_t>(color));
                    L.coachConnectionsData->Set(r, c, connections);
                }
    }
}

bool LevelReader::ParseIntProperty(const std::string& name, const std::string& value, int& out) {
    if (LevelNumbers::ParseInt(value, out)) return true;
    return Fail("property " + name + " is not a decimal int: \"" + value + "\"");
}

void LevelReader::AddTileGoal(BoardObjectKind kind, TileColors color, int amount) {
    level_.winConditionsTiles.push_back(std::make_unique<WinConditionTiles>(kind, color, amount));
}

// Tries the table of value goals first, then the chain of names. False means a damaged value; an
// unknown name is only logged, so a file with extra properties still loads. ParseIntProperty
// leaves its output alone on failure, so members passed to it directly keep their old value.
bool LevelReader::ApplyProperty(const std::string& name, const std::string& value) {
    LevelData& L = level_;
    int n = 0;
    for (const KindProperty& k : kValueGoals) {
        if (name != k.name) continue;
        if (!ParseIntProperty(name, value, n)) return false;
        if (!k.onlyPositive || n >= 1) AddTileGoal(k.kind, TileColors::None, n);
        return true;
    }

    if (name == "LevelTitleString") {
        std::string levelWord = Locale::GetString("LEVEL_NAME");
        // Without the word Level, the value follows the localised word: "12" becomes that word, a
        // space and 12. Otherwise each occurrence is replaced while out is built from value, so
        // inserted text is not searched again, even if the localised word itself contains Level.
        if (value.find("Level") == std::string::npos) {
            L.levelTitle = levelWord + " " + value;
        } else {
            std::string out;
            for (size_t i = 0; i < value.size();) {
                if (value.compare(i, 5, "Level") == 0) {
                    out += levelWord;
                    i += 5;
                } else {
                    out += value[i++];
                }
            }
            L.levelTitle = out;
        }
    } else if (name == "LevelGoalString") {
        L.levelGoal = Locale::GetWrappedString(value, 32, false);
    } else if (name == "BoardVisuals") {
        L.boardVisualsIndex = value;
    } else if (name == "EnvironmentIndex") {
        if (!ParseIntProperty(name, value, L.environmentIndex)) return false;
    } else if (name == "CharacterIndex") {
        L.characterIndex = value;
        // A single character is filed under princeCharacterIndex when the value starts with
        // Prince, otherwise under tavvyCharacterIndex. The override below replaces characterIndex
        // alone; the other members still follow the file.
        if (value == "Multiple") {
            L.canSelectCharacters = true;
        } else {
            L.canSelectCharacters = false;
            if (value.rfind("Prince", 0) == 0) L.princeCharacterIndex = value;
            else L.tavvyCharacterIndex = value;
        }
        if (!LevelManager::characterOverride.empty()) L.characterIndex = LevelManager::characterOverride;
    } else if (name == "TavvyCharacterIndex") {
        L.tavvyCharacterIndex = value;
    } else if (name == "PrinceCharacterIndex") {
        L.princeCharacterIndex = value;
    } else if (name == "ForceCharacter") {
        if (value == "Orinthavel") L.forceCharacterIndex = 0;
        else if (value == "Prince") L.forceCharacterIndex = 1;
        else if (value == "Tessaly") L.forceCharacterIndex = 2;
    } else if (name == "NumMoves") {
        if (!ParseIntProperty(name, value, n)) return false;
        L.loseConditionMoves.Init(n);
    } else if (name == "TimeLimit") {
        float t = 0;
        if (!LevelNumbers::ParseFloat(value, t)) return Fail("property TimeLimit is not a number: \"" + value + "\"");
        L.loseConditionTime.Init(t);
    } else if (name == "TargetScore") {
        if (!ParseIntProperty(name, value, n)) return false;
        L.targetScore = n;
        L.winConditionScore = std::make_unique<WinConditionScore>(n);
    } else if (name == "StarMilestone1" || name == "StarMilestone2" || name == "StarMilestone3") {
        if (!ParseIntProperty(name, value, n)) return false;
        // The last character picks the slot: for StarMilestone2, '2' - '1' is 1. The name test
        // above keeps the index within 0 to 2.
        L.starMilestones[static_cast<size_t>(name.back() - '1')] = n;
    } else if (name == "TargetColors") {
        // The list alternates colour name and count. An empty value splits into one piece and is
        // refused as odd. A count of 0 or less must still parse but adds no goal.
        std::vector<std::string> items = LevelNumbers::Split(value, ',');
        if (items.size() % 2 != 0) return Fail("property TargetColors has an odd number of items");
        for (size_t i = 0; i < items.size(); i += 2) {
            if (!ParseIntProperty(name, items[i + 1], n)) return false;
            if (n > 0) AddTileGoal(BoardObjectKind::NormalTile, TileColorFromName(items[i]), n);
        }
    } else if (name == "TargetPrinceTiles") {
        AddTileGoal(BoardObjectKind::PrinceTile, TileColorFromName(value), 1);
    } else if (name == "TargetSlotBreaks") {
        // The value is ignored: the property works by presence, and the amount is the number of
        // breakable slots in the layer. The other targets built on ItemCount do the same with
        // their own codes, which is why the layers must be loaded before the properties.
        AddTileGoal(BoardObjectKind::BreakableSlot, TileColors::None, LevelData::ItemCount(L.slotData, LevelData::SLOT_BREAKABLE));
    } else if (name == "TargetMagicSlots") {
        AddTileGoal(BoardObjectKind::ColorSlot, TileColors::None,
                    LevelData::ItemCount(L.slotData, LevelData::SLOT_COLOR_START, LevelData::SLOT_COLOR_END));
    } else if (name == "TargetSewSlots") {
        AddTileGoal(BoardObjectKind::LinkSlot, TileColors::None, LevelData::ItemCount(L.slotData, LevelData::SLOT_LINK));
    } else if (name == "TargetTrappedTiles") {
        AddTileGoal(BoardObjectKind::TrappedTile, TileColors::None,
                    LevelData::ItemCount(L.specialTileData, LevelData::TRAPPED_FIRST, LevelData::TRAPPED_LAST));
    } else if (name == "TargetBreakBlockers") {
        AddTileGoal(BoardObjectKind::BlockerBreakTile, TileColors::None,
                    LevelData::ItemCount(L.tileData, LevelData::BLOCKER_BREAKABLE_FIRST, LevelData::BLOCKER_BREAKABLE_LAST));
    } else if (name == "TargetPawTiles") {
        AddTileGoal(BoardObjectKind::SpreaderTile, TileColors::None, LevelData::ItemCount(L.tileData, LevelData::SPREADER));
    } else if (name == "TargetLasso") {
        if (!ParseIntProperty(name, value, n)) return false;
        // A value below 1 also drops a condition set by an earlier property of this name, instead
        // of keeping one with nothing to reach.
        if (n >= 1) L.winConditionLasso = std::make_unique<WinConditionLasso>(n);
        else L.winConditionLasso.reset();
    } else if (name == "TargetWishMagic") {
        if (!ParseIntProperty(name, value, n)) return false;
        if (n >= 1) L.winConditionWishMagic = std::make_unique<WinConditionWishMagic>(n);
        else L.winConditionWishMagic.reset();
    } else if (name == "TargetSpreadSlot") {
        L.winConditionSpreadableSlot =
            std::make_unique<WinConditionSpreadableSlot>(LevelData::ItemCount(L.slotData, LevelData::SLOT_NORMAL));
    } else if (name == "DisableLasso") {
        // Presence is enough: even a value of 0 or false disables the lasso.
        L.enableLasso = false;
    } else if (name == "WishMagicMax") {
        if (!ParseIntProperty(name, value, L.wishMagicMax)) return false;
    } else if (name == "ScrollRows") {
        if (!ParseIntProperty(name, value, L.scroll_rows)) return false;
    } else if (name == "TileSpawnRule") {
        L.tileSpawner.clearTilePool();
        L.tileSpawner.generateTilePool(L.numCols, value, path_);
    } else if (name == "PumpkinPercent") {
        if (!ParseIntProperty(name, value, n)) return false;
        L.pumpkin_chance = static_cast<float>(n) / 100.0f;
    } else if (name == "MysteryPercent") {
        if (!ParseIntProperty(name, value, n)) return false;
        L.mystery_chance = static_cast<float>(n) / 100.0f;
    } else if (name == "MysteryChance") {
        std::vector<std::string> items = LevelNumbers::Split(value, ',');
        if (items.size() % 2 != 0) return Fail("property MysteryChance has an odd number of items");
        for (size_t i = 0; i < items.size(); i += 2) {
            // Each name is paired with its chance, so "Cross,20" puts 20 at index 2. A name
            // outside the table is passed over quietly, though its number must still parse. Kinds
            // not listed keep their value, 0 in a fresh level.
            if (!ParseIntProperty(name, items[i + 1], n)) return false;
            for (int k = 0; k < LevelData::kMysteryKinds; ++k)
                if (items[i] == kReaderMysteryNames[k]) L.mysteryTileChances[static_cast<size_t>(k)] = n;
        }
    } else if (name == "TestFlags") {
        if (!ParseIntProperty(name, value, L.attempts)) return false;
    } else if (name == "DisabledPowerups") {
        L.disabledPowerups = SplitList(value);
    } else if (name == "ForcePowerup") {
        // Types::Count stands for a name that matches nothing. Empty text is let through and
        // leaves fixedMousePowerup empty.
        if (!value.empty() && PowerupManager::GetTypeByString(value) == Powerup::Types::Count)
            return Fail("ForcePowerup names no power-up: \"" + value + "\"");
        L.fixedMousePowerup = value;
    } else if (name == "DefaultPowerup") {
        L.defaultMousePowerup = value;
    } else if (name == "PowerupRewards") {
        // Assigning gives the optional a value even when the list is empty, so an empty
        // PowerupRewards differs from having no such property.
        L.powerupRewards = SplitList(value);
    } else if (name == "TutorialSteps") {
        if (!ParseIntProperty(name, value, n)) return false;
        if (n < 0) return Fail("TutorialSteps is negative: " + value);
        tutorialCount_ = n;
    } else if (name == "Deeds") {
        if (!ParseIntProperty(name, value, n)) return false;
        // No deeds at all would make a level that is won before its first move.
        if (n < 1) Debug::LogWarning("[" + path_ + "] Deeds " + value + " below 1: the level has no deeds");
        deedCount_ = n;
    } else if (name == "NumTiles") {
        // accepted; plays no part
    } else {
        Debug::LogWarning("Unsupported level property in " + path_ + ": " + name);
    }
    return true;
}

// A count of 3 needs layers Tutorial0 to Tutorial2. A gap refuses the level, unlike with coach
// layers, where it ends the list. Flags such as TapToSkip and Rainbow go by presence: a value of
// false or 0 still turns them on.
bool LevelReader::ReadTutorialSteps(const pugi::xml_node& map, int count) {
    LevelData& L = level_;
    L.tutorialSteps.clear();
    for (int i = 0; i < count; ++i) {
        std::string name = "Tutorial" + std::to_string(i);
        pugi::xml_node layer = FindNode(map, "layer", name.c_str());
        if (!layer) return Fail("no layer " + name + " for tutorial step " + std::to_string(i));
        if (!layer.child("properties")) return Fail("layer " + name + " has no properties");
        TutorialStepData step;
        if (!GetLayerData(layer, step.layerData)) return false;
        if (const char* text = GetLayerProperty(layer, "Text")) step.text = Locale::GetWrappedString(text, 45, false);
        step.needsMagicShape = GetLayerProperty(layer, "MagicShape") != nullptr;
        if (const char* p = GetLayerProperty(layer, "Powerup")) {
            step.forcePowerup = true;
            Powerup::Types t = PowerupManager::GetTypeByString(p);
            if (t != Powerup::Types::Count) step.forcePowerupType = t;
        }
        step.skipByTap = GetLayerProperty(layer, "TapToSkip") != nullptr;
        step.rainbow = GetLayerProperty(layer, "Rainbow") != nullptr;
        step.forceChangePowerUp = GetLayerProperty(layer, "ChangePowerUp") != nullptr;
        step.forceChangePowerUp1 = GetLayerProperty(layer, "ChangePowerUp1") != nullptr;
        step.forceChangePowerUp2 = GetLayerProperty(layer, "ChangePowerUp2") != nullptr;
        const char* mask = GetLayerProperty(layer, "TutorialMask");
        step.mask = mask ? TutorialStepData::MaskFromName(mask) : -1;
        L.tutorialSteps.push_back(std::move(step));
    }
    return true;
}

// Each layer from Deed0 to the count less one must exist. A deed joins the list only after its
// properties have loaded, so a failure keeps the deeds before it but not the one that failed.
bool LevelReader::ReadDeeds(const pugi::xml_node& map, int count) {
    LevelData& L = level_;
    L.deeds.clear();
    for (int j = 0; j < count; ++j) {
        std::string name = "Deed" + std::to_string(j);
        pugi::xml_node layer = FindNode(map, "layer", name.c_str());
        if (!layer) return Fail("no layer " + name + " for deed " + std::to_string(j));
        CellGrid cells;   // read for the scrolling flag only
        if (!GetLayerData(layer, cells)) return false;
        auto deed = std::make_unique<Deed>();
        std::string error;
        if (!deed->LoadProperties(layer, error)) return Fail("layer " + name + " " + error);
        L.deeds.push_back(std::move(deed));
    }
    return true;
}

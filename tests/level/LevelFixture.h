/*
 * Describes a level map in memory and turns it into the XML text that the tests load. A test
 * usually starts from Basic(), adds or changes properties, layers and rows, and calls Text() last.
 * Nothing is checked on the way, so a test can also write files that the loader must refuse.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

// Builds small level files in the tile-map form the game reads.
struct LevelXml {
    struct Layer {
        std::string name;
        int width, height;
        std::vector<std::string> rows;   // comma-separated numbers per row
        std::vector<std::pair<std::string, std::string>> props;
        // Set by LayerProp(). While it is false, Text() leaves the properties element out of the
        // layer altogether.
        bool withPropertiesElement = false;
    };

    int width = 3, height = 3;
    std::vector<std::pair<std::string, std::string>> props;
    std::vector<Layer> layers;
    bool withProperties = true;

    // A 3 x 3 map of plain slots and random tiles with a three-column spawn rule.
    static LevelXml Basic() {
        // Tests rely on this order: Slots is the first layer, TileSpawnRule the first property and
        // NumMoves the second.
        LevelXml x;
        x.Grid("Slots", "18");
        x.Grid("Tiles", "8");
        x.Grid("Specials", "0");
        x.Prop("TileSpawnRule", "A|A|A");
        x.Prop("NumMoves", "20");
        x.Prop("TargetScore", "500");
        return x;
    }

    // Appends without looking for the name, so a name given twice is written twice.
    LevelXml& Prop(const std::string& n, const std::string& v) { props.emplace_back(n, v); return *this; }

    // A full-size layer filled with one code.
    Layer& Grid(const std::string& name, const std::string& code) {
        // Takes the map size as it is now; a later change of width or height does not reach the
        // layer.
        Layer l{name, width, height, {}, {}, false};
        for (int r = 0; r < height; ++r) {
            std::string row;
            for (int c = 0; c < width; ++c) row += (c ? "," : "") + code;
            l.rows.push_back(row + ",");
        }
        layers.push_back(l);
        return layers.back();
    }
    Layer& Rows(const std::string& name, std::vector<std::string> rows) {
        layers.push_back(Layer{name, width, height, std::move(rows), {}, false});
        return layers.back();
    }
    // Gives the first layer of that name. The pointer goes into the vector, so adding a layer can
    // make it invalid.
    Layer* Find(const std::string& name) {
        for (auto& l : layers) if (l.name == name) return &l;
        return nullptr;
    }
    LevelXml& LayerProp(const std::string& layer, const std::string& n, const std::string& v) {
        Layer* l = Find(layer);
        l->props.emplace_back(n, v);
        l->withPropertiesElement = true;
        return *this;
    }

    // Names and values are written without escaping, so they must not hold quotes, ampersands or
    // angle brackets.
    std::string Text() const {
        std::string s = "<?xml version=\"1.0\"?>\n<map width=\"" + std::to_string(width) + "\" height=\"" +
                        std::to_string(height) + "\">\n";
        if (withProperties) {
            s += " <properties>\n";
            for (auto& [n, v] : props) s += "  <property name=\"" + n + "\" value=\"" + v + "\"/>\n";
            s += " </properties>\n";
        }
        for (const Layer& l : layers) {
            s += " <layer name=\"" + l.name + "\" width=\"" + std::to_string(l.width) + "\" height=\"" +
                 std::to_string(l.height) + "\">\n";
            if (l.withPropertiesElement) {
                s += "  <properties>\n";
                for (auto& [n, v] : l.props) s += "   <property name=\"" + n + "\" value=\"" + v + "\"/>\n";
                s += "  </properties>\n";
            }
            s += "  <data encoding=\"csv\">\n";
            for (const std::string& r : l.rows) s += r + "\n";
            s += "</data>\n </layer>\n";
        }
        return s + "</map>\n";
    }
};

#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The wheel's prizes by stage, read from configuration "SpinWheelStages": a root `Stages`
// whose children are `Day1`..`Day12` and `ExtraMoves`, each holding one `property` per
// slice ("Slice1".."Slice8") with the attributes value, chance and icon. Parsed once per
// distinct text; reads never touch the XML again.
class WheelStages {
public:
    static constexpr int kExtraMovesStage = -1;
    using Parts = std::vector<std::string>;

    // Reads a stages text; a text that is not well-formed XML or has another root gives no
    // stages (logged).
    static WheelStages Parse(std::string_view text);
    // The stages of the configuration now in force.
    static const WheelStages& Current();

    bool Empty() const { return stages_.empty(); }
    // The attribute of slice sliceNo (1-based) on the stage ("ExtraMoves" for -1, else
    // "Day" + stage, falling back to "Day1"), split on ";" without empty parts; none when
    // the stage, the slice or the attribute is missing.
    std::optional<Parts> Get(int stage, int sliceNo, const std::string& attribute) const;

private:
    using Slice = std::map<std::string, Parts>;            // attribute -> parts
    using Stage = std::map<std::string, Slice>;            // "SliceN" -> attributes
    std::map<std::string, Stage> stages_;                  // "DayN" / "ExtraMoves" -> slices
};

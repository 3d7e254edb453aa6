/*
 * Builds level XML with additional layers and opens it in the level scene. ExtraLayer and Prop
 * return XML text, which OpenWith splices into a TurnLevel's map before loading it. Goal and
 * Released read the running game, so a level must be open first.
 */
#pragma once
#include <string>
#include "board/level/WinConditionTiles.h"
#include "turn/TurnFixture.h"

// A fixture layer of its own (a coach layer, the stag's pictures, the dress fragments).
inline std::string ExtraLayer(const TurnLevel& l, const char* name, const std::string& cells, const std::string& props = "") {
    std::string w = std::to_string(l.cols), h = std::to_string(l.rows);
    std::string p = props.empty() ? "" : " <properties>" + props + "</properties>";
    return std::string(" <layer name=\"") + name + "\" width=\"" + w + "\" height=\"" + h + "\">" + p +
           "<data encoding=\"csv\">\n" + TurnCsv(l.rows, l.cols, cells, "0") + "</data></layer>\n";
}

inline std::string Prop(const char* name, const std::string& value) {
    return std::string("<property name=\"") + name + "\" value=\"" + value + "\"/>";
}

// The turn fixture on a level with extra layers.
class StoryKindFixture : public TurnFixture {
protected:
    ConnectGame* OpenWith(const TurnLevel& level, const std::string& layers) {
        std::string xml = TurnLevelXml(level);
        // TurnLevelXml ends with this closing tag, so the layers land inside the map, after its
        // own three.
        xml.insert(xml.rfind("</map>"), layers);
        auto data = std::make_shared<LevelData>();
        bool ok = data->LoadFromText("story-test", xml, false);
        EXPECT_TRUE(ok) << data->loadError;
        return OpenData(data);
    }
    const WinConditionTiles* Goal(BoardObjectKind kind) const {
        for (const auto& g : game->levelData->winConditionsTiles)
            if (g->tileType == kind) return g.get();
        return nullptr;
    }
    // Waits for the locks alone, not for the whole turn as FinishTurn does.
    bool Released(int frames = 300) {
        ConnectGame* g = game.get();
        return RunUntil([g] { return g->lockCount == 0; }, frames);
    }
};

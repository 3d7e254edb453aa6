#pragma once

class GameObject;

// The event map beside the main map of a scene: its one chapter (five level icons on a
// short road, balloons and cakes), its own background, and the event windows.
class AnniversaryContent {
public:
    static constexpr const char* kChapterTemplate = "Saga/Chapters/Anniversary";
    static constexpr const char* kTopBackground = "Map/Anniversary_Top";
    static constexpr const char* kBottomBackground = "Map/Anniversary_Bottom";
    static constexpr int kLevels = 5;

    static void Register();
    // "AnniversarySagaScreenLogic" with its map, overlays and chapter holder.
    static GameObject* BuildMap();
    static GameObject* BuildChapter();
};

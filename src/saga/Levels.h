#pragma once
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;
class LevelList;

// The chapters of a map: creates the active chapter under itself from its template, puts
// the chapter's two background sprites on the map and starts the map music.
class Levels : public Behaviour {
public:
    std::vector<std::string> ChapterList;         // template paths, one per chapter
    Ref<GameObject> ActiveChapter;
    std::vector<std::string> ChapterBackground;   // 2c: chapter c's top sprite, 2c + 1 its bottom
    int ActiveChapterNo = 0;
    bool locked = false;

    Levels() = default;
    Levels(const Levels& other) = default;
    COMPONENT_CLONE(Levels)

    void SelectActiveChapter(int chapter);
    void SetActiveChapter(int chapter);
    LevelList* GetLevelList() const;
    int GetLastUnlockedChapter() const;
    // The chapter holding the level number (counted over both sagas); 0 past the last.
    int ChapterOfLevel(int level) const;
    int GetActiveChapter(bool anniversarySaga) const;
    // A chapter number kept in the preferences, clamped to the chapters this map has.
    int StoredChapter(const std::string& key) const;
    void SelectActiveBackgound();
    void onNextButton();
    void onPrevButton();
    void JumpToChapter(int chapter);
    Vector3 GetLastLevelPosition() const;

    void OnDestroy() override;

    // Level icons under a chapter template's "ChapterLevels" (inactive ones included); the
    // templates are fixed, so each is counted once per run.
    static int CountLevelIcons(const std::string& templatePath);

private:
    void SetBackgrounds(int chapter);
    void ReplaceChapter(int chapter);
};

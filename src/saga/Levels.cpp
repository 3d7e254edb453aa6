/*
 * Decides which chapter a map opens with, builds it from its template and matches the background
 * to it. SelectActiveChapter makes the choice from the unlock flags and stored preferences and
 * hands it to SetActiveChapter, which does the building. The next, previous and jump buttons go
 * through ReplaceChapter, which removes the old chapter first. Levels map to chapters by adding up
 * the icons counted in each template, so the templates themselves define where chapters begin and
 * end.
 */
#include "saga/Levels.h"
#include <algorithm>
#include <map>
#include "app/audio/AudioManager.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
#include "saga/SagaMap.h"
#include "saga/SagaScreenBase.h"

namespace {
// Templates are builder code that never changes while the program runs, so a count holds
// across boots too.
std::map<std::string, int>& IconCounts() {
    static std::map<std::string, int> counts;
    return counts;
}
}  // namespace

// Builds the template once as a hidden probe, counts its icons and stores the result. A template
// that cannot be built, or has no "ChapterLevels", is stored as 0 and not tried again.
int Levels::CountLevelIcons(const std::string& templatePath) {
    auto& counts = IconCounts();
    if (auto it = counts.find(templatePath); it != counts.end()) return it->second;
    int count = 0;
    {
        Engine::BuildScope scope;
        if (GameObject* probe = Templates::Build(templatePath)) {
            // Never seen nor hit: it only lives until the end of the frame.
            probe->SetActive(false);
            if (GameObject* list = probe->FindChild("ChapterLevels"))
                count = static_cast<int>(list->GetComponentsInChildren<LevelIcon>(true).size());
            Destroy(probe);
        }
    }
    counts[templatePath] = count;
    return count;
}

int Levels::StoredChapter(const std::string& key) const {
    // Preferences are outside bytes: a damaged or hand-edited value must still name a chapter.
    const int last = std::max(0, static_cast<int>(ChapterList.size()) - 1);
    // With 12 chapters a stored 15 becomes 11 and a stored -3 becomes 0. An empty chapter list
    // also gives 0.
    return std::clamp(PlayerPrefs::GetInt(key, 0), 0, last);
}

void Levels::SelectActiveChapter(int chapter) {
    // The value -1 asks for an automatic choice; other numbers go straight to SetActiveChapter. A
    // pending unlock stays on the furthest chapter. With chapter 4 reached and 3 stored, chapter 4
    // opens, 4 is stored and the unlock flag is raised. Once 4 is stored and no unlock is pending,
    // the last played chapter opens instead.
    if (chapter == -1) {
        if (GlobalVars::force_ball_anim) {
            chapter = 10;
        } else {
            chapter = GetLastUnlockedChapter();
            if (!GlobalVars::unlockNextLevelAnim && !GlobalVars::newUnlockedLevel) {
                if (StoredChapter("LastChapterUnlocked") < chapter) {
                    // A newly reached chapter opens with its chapter animation.
                    GlobalVars::unlockNextLevelAnim = true;
                    PlayerPrefs::SetInt("LastChapterUnlocked", chapter);
                } else {
                    chapter = StoredChapter("LastChapterPlayed");
                }
            }
        }
    }
    SetActiveChapter(chapter);
}

// Answers which chapter should be showing by reading alone. Unlike SelectActiveChapter, it changes
// neither the unlock flag nor the preferences, so it can be asked repeatedly.
int Levels::GetActiveChapter(bool anniversarySaga) const {
    if (anniversarySaga) return 0;
    if (GlobalVars::force_ball_anim) return 10;
    int last = GetLastUnlockedChapter();
    if (GlobalVars::unlockNextLevelAnim || StoredChapter("LastChapterUnlocked") < last) return last;
    return StoredChapter("LastChapterPlayed");
}

int Levels::GetLastUnlockedChapter() const { return ChapterOfLevel(UserData::Instance()->getMaxLastLevelUnlocked()); }

int Levels::ChapterOfLevel(int level) const {
    int total = 0;
    for (int c = 0; c < static_cast<int>(ChapterList.size()); ++c) {
        // The running total is the last level of chapter c. With chapters of 10, 15 and 20 icons,
        // level 12 passes the first total of 10 and fits within 25, giving chapter 1. Level 46
        // exceeds the full 45 and gives 0.
        total += CountLevelIcons(ChapterList[c]);
        if (total >= level) return c;
    }
    return 0;
}

void Levels::SetBackgrounds(int chapter) {
    Transform* parent = transform()->parent();
    SagaMap* map = parent ? parent->gameObject()->GetComponent<SagaMap>() : nullptr;
    if (!map) return;
    // A chapter needs both of its sprites: 7 entries serve chapters 0 to 2. The test for negatives
    // comes first because the cast to size_t would turn them into huge numbers.
    if (chapter < 0 || static_cast<size_t>(chapter) >= ChapterBackground.size() / 2) {
        Debug::LogWarning("[Levels] no background for chapter " + std::to_string(chapter));
        return;
    }
    const size_t top = 2 * static_cast<size_t>(chapter), bottom = top + 1;
    if (SpriteRenderer* r = map->topImage.get()) r->sprite = ChapterBackground[top];
    if (SpriteRenderer* r = map->bottomImage.get()) r->sprite = ChapterBackground[bottom];
    // The map also records the pair as its original sprites, so they must change along with the
    // images.
    map->originalTopSprite = ChapterBackground[top];
    map->originalBottomSprite = ChapterBackground[bottom];
}

void Levels::SelectActiveBackgound() {
    Transform* parent = transform()->parent();
    Transform* grand = parent ? parent->parent() : nullptr;
    SagaScreenBase* screen = grand ? grand->gameObject()->GetComponent<SagaScreenBase>() : nullptr;
    SetBackgrounds(screen && screen->IsAnniversaryScreen() ? 0 : GetActiveChapter(false));
}

void Levels::SetActiveChapter(int chapter) {
    // On the endless map this object is the chapter itself, so nothing is created. ReplaceChapter
    // relies on this when it compares the old chapter with its own object.
    if (UserData::Instance()->LEVELS_STAGE == UserData::LevelStage::EndlessSaga &&
        transform()->root()->gameObject()->name == "EndlessSagaScreenLogic") {
        ActiveChapter = gameObject();
    } else {
        if (ChapterList.empty()) return;
        // A stored chapter out of range (old or damaged preferences) opens the nearest one.
        const int index = std::clamp(chapter, 0, static_cast<int>(ChapterList.size()) - 1);
        chapter = index;
        GameObject* live = Instantiate(ChapterList[index], transform()->position(), Vector3::zero());
        // If creation fails, the background, chapter number and music stay as they were.
        if (!live) return;
        live->transform()->SetParent(transform(), true);
        // Position and scale are set again after parenting, so the chapter sits exactly on this
        // object at local scale 1.
        live->transform()->SetPosition(transform()->position());
        live->transform()->localScale = Vector3::one();
        ActiveChapter = live;
    }
    SetBackgrounds(chapter);
    ActiveChapterNo = chapter;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SetMusic("map_music");
        audio->PlayMusic();
    }
}

LevelList* Levels::GetLevelList() const {
    GameObject* chapter = ActiveChapter.get();
    GameObject* list = chapter ? chapter->FindChild("ChapterLevels") : nullptr;
    return list ? list->GetComponent<LevelList>() : nullptr;
}

void Levels::ReplaceChapter(int chapter) {
    ActiveChapterNo = chapter;
    // On the endless map ActiveChapter is this very object and must not be destroyed.
    if (GameObject* old = ActiveChapter.get(); old && old != gameObject()) {
        // Out of sight at once; gone at the end of the frame.
        old->SetActive(false);
        Destroy(old);
    }
    // Cleared before building, so a failed build leaves no reference to the chapter being
    // destroyed.
    ActiveChapter.reset();
    SetActiveChapter(ActiveChapterNo);
}

void Levels::onNextButton() {
    if (ActiveChapterNo + 1 < static_cast<int>(ChapterList.size())) ReplaceChapter(ActiveChapterNo + 1);
}

void Levels::onPrevButton() {
    if (ActiveChapterNo - 1 >= 0 && ActiveChapterNo - 1 < static_cast<int>(ChapterList.size()))
        ReplaceChapter(ActiveChapterNo - 1);
}

void Levels::JumpToChapter(int chapter) {
    // An unknown chapter is ignored here, whereas SetActiveChapter would clamp it to the nearest
    // one.
    if (chapter >= 0 && chapter < static_cast<int>(ChapterList.size())) ReplaceChapter(chapter);
}

Vector3 Levels::GetLastLevelPosition() const {
    LevelList* list = GetLevelList();
    return list ? list->GetLastLevelPosition() : Vector3::zero();
}

void Levels::OnDestroy() {
    ChapterList.clear();
    ChapterBackground.clear();
}

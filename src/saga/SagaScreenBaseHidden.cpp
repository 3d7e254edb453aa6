// The hidden-level check of the map screens and the reveal of the levels it lets through.
#include <charconv>
#include <optional>
#include "app/player/UserData.h"
#include "app/startup/LevelManager.h"
#include "app/startup/MainController.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenService.h"
#include "store/PlayerProfile.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/SagaScreenBase.h"
#include "ui/WindowClassName.h"

namespace {
// The whole string must be one number: "12" gives 12, while an empty string, "12a" or a value too
// large for int gives nullopt. The check then ends with the player's stored level untouched.
std::optional<int> ParseFirstHiddenLevel(const std::string& v) {
    int parsed = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), parsed);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    return parsed;
}
}  // namespace

// The routine name must match the one IsCheckingHiddenLevels asks for, or a second check could
// start during the first one's wait.
void SagaScreenBase::CheckHiddenLevels() {
    if (IsCheckingHiddenLevels()) return;
    StartRoutine(_CheckHiddenLevels(), "CheckHiddenLevels");
}

Routine SagaScreenBase::_CheckHiddenLevels() {
    mustShowPumpkinExplosion = false;
    if (PlayerProfile::TimeTillLevelsUnlock().ticks < 0) MainController::SetConfigValue("FirstHiddenLevel", "0");
    const std::optional<int> v = ParseFirstHiddenLevel(MainController::GetConfigValue("FirstHiddenLevel"));
    if (!v) co_return;
    UserData* ud = UserData::Instance();
    // A reveal needs the configured value at 0 while the player's data still names a hidden level.
    // With 40 configured, 40 is stored and nothing is revealed; with 0 configured and 40 stored,
    // the check goes on from level 40.
    if (*v != 0 || ud->firstHiddenLevel < 1) {
        ud->SetFirstHiddenLevel(*v);
        co_return;
    }
    co_await Seconds(1.5);
    const int h = ud->firstHiddenLevel;
    // UnhideLevels starts from this copy, because the stored level is already back at 0 when it
    // runs.
    previousFirstHiddenLevel = h;
    Levels* l = levels.get();
    LevelList* list = l ? l->GetLevelList() : nullptr;
    if (!list) co_return;
    // Revealed once the chapter shown reaches them, and only when all their files are there.
    const int last = list->GetLastLevelIndex();
    if (h >= last) co_return;
    for (int n = h; n < last; ++n)
        if (!LevelManager::LevelExists(n)) {
            Debug::LogWarning("[" + ClassNameOf(typeid(*this)) + "] level " + std::to_string(n) +
                              " has no file; the hidden levels stay hidden");
            co_return;
        }
    mustShowPumpkinExplosion = true;
    ud->SetFirstHiddenLevel(0);
    StartRoutine(UnhideLevels(), "UnhideLevels");
}

Routine SagaScreenBase::UnhideLevels() {
    Ref<LevelList> list = levels ? Ref<LevelList>(levels->GetLevelList()) : Ref<LevelList>();
    if (!list || list->IconCount() == 0) co_return;
    // Locked only after the empty-list exit. The loops below leave with break, not co_return, so
    // they still reach the line that unlocks the map.
    isLoading = true;
    // The icons take their looks without the hold first (the held ones were put away).
    list->PopulateLevelList(false);
    list->UpdateLevelListVisuals();
    const int h = previousFirstHiddenLevel;
    // Positions in the list count from its first icon: if that is level 31, level 40 sits at
    // position 9.
    const int first = list->IconAt(0)->levelNum;
    const int last = list->GetLastLevelIndex();
    // Level h itself stays in view; the icons after it are hidden here and brought back by the i >
    // h branch below.
    for (int j = h + 1; j <= last; ++j) {
        LevelIcon* icon = list->IconAt(j - first);
        if (!icon) break;
        TweenService::Alpha(icon->gameObject(), 0, 0.0001f);
        TweenService::Scale(icon->gameObject(), Vector3::one() * 0.00001f, 0.0001f);
    }
    UserData* ud = UserData::Instance();
    for (int i = h; i <= last; ++i) {
        // Tested on each pass because the list may have gone during the wait.
        if (!list) break;
        LevelIcon* icon = list->IconAt(i - first);
        if (!icon) break;
        if (icon->levelNum == ud->lastLevelUnlocked())
            if (SpriteRenderer* face = icon->Face()) face->sprite = list->currentlevelIcon;
        if (i > h) {
            TweenService::Alpha(icon->gameObject(), 1, 0.4f);
            TweenService::Scale(icon->gameObject(), Vector3::one(), 0.2f);
        }
        co_await Seconds(0.1);
    }
    isLoading = false;
}

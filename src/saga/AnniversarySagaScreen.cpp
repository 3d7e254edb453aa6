/*
 * Turns the configured event times and prizes into a countdown button, a playable map and a
 * closing win window. Start picks this map or the scene's main one and loads the configuration;
 * SagaScreenPostStart fills the level list and either unlocks a level or leads to the win window,
 * whose closing resets the progress. Update refreshes the button through UpdateTimer. UserData's
 * LEVELS_STAGE is shared with the other maps, so the steps that prepare or reset event progress
 * set it to Anniversary and then put the earlier value back. Callbacks hold a Ref and test it,
 * because they can run after the screen is gone.
 */
#include "saga/AnniversarySagaScreen.h"
#include <charconv>
#include <cstdio>
#include <pugixml.hpp>
#include "app/overlay/CloudSpawn.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/MainController.h"
#include "app/text/Locale.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "saga/EndlessSagaScreen.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/SagaMap.h"
#include "saga/SagaMenu.h"
#include "saga/SagaScreen.h"
#include "ui/UIManager.h"
#include "ui/buttons/UIButton.h"
#include "ui/dialogs/AnniversaryPreview.h"
#include "ui/dialogs/AnniversaryWin.h"

namespace {
using Stage = UserData::LevelStage;

void Warn(const std::string& what) { Debug::LogWarning("[AnniversarySagaScreen] " + what); }

// The first node of the document, when it is an element.
pugi::xml_node RootOf(const pugi::xml_document& doc, const char* value, bool& ok) {
    // An empty document also leaves ok false, but without a warning.
    ok = false;
    pugi::xml_node root = doc.first_child();
    if (!root) return root;
    if (root.type() != pugi::node_element) {
        Warn(std::string("\"") + value + "\" does not begin with its root element");
        return {};
    }
    ok = true;
    return root;
}

// The whole text has to be one number: "12" gives 12, while "12x", " 12", "+12", "-3" and a value
// too large for int fail. After a failure out may already have been written, as with "12x" or
// "-3", so it counts only when the result is true.
bool ParseCount(const char* text, int& out) {
    const std::string s = text ? text : "";
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= 0;
}
}  // namespace

// ---------------------------------------------------------------- configuration

AnniversarySagaScreen::Info AnniversarySagaScreen::ParseInfo(const std::string& anniversary, const std::string& winInfo) {
    Info out;
    if (anniversary.empty()) return out;
    pugi::xml_document doc;
    if (!doc.load_buffer(anniversary.data(), anniversary.size())) {
        Warn("\"Anniversary\" is not readable XML: no event");
        return out;
    }
    bool ok = false;
    pugi::xml_node root = RootOf(doc, "Anniversary", ok);
    if (!ok || !root.first_child()) return out;

    // The moments are gathered apart from out, so a fault in a later entry cannot leave half of
    // them behind: out is still all zero.
    Info read;
    // With several entries each overwrites the one before, so the last one's moments count, yet a
    // fault in an earlier one still rejects the whole value.
    for (pugi::xml_node entry : root.children()) {
        if (entry.type() != pugi::node_element) {
            Warn("\"Anniversary\" holds something other than an entry: no event");
            return out;
        }
        int64_t* moments[] = {&read.previewTime, &read.startTime, &read.endTime};
        const char* names[] = {"preview_time", "start_time", "end_time"};
        for (int i = 0; i < 3; ++i) {
            pugi::xml_attribute a = entry.attribute(names[i]);
            std::optional<DateTime> d = a ? DateTime::ParseIso(a.value()) : std::nullopt;
            if (!d) {
                Warn(std::string("\"Anniversary\": ") + names[i] + " is missing or not of the form yyyy-MM-dd HH:mm:ss: no event");
                return out;
            }
            *moments[i] = d->ticks;
        }
    }
    // The moments are stored before the prizes are read, so the returns below keep the event and
    // merely leave prizes unset.
    out.previewTime = read.previewTime;
    out.startTime = read.startTime;
    out.endTime = read.endTime;

    if (winInfo.empty()) return out;
    pugi::xml_document win;
    if (!win.load_buffer(winInfo.data(), winInfo.size())) {
        Warn("\"AnniversaryWinInfo\" is not readable XML: no prizes");
        return out;
    }
    pugi::xml_node prizes = RootOf(win, "AnniversaryWinInfo", ok);
    if (!ok || !prizes.first_child()) return out;
    std::vector<AnniversaryWinItem> list;
    for (pugi::xml_node p : prizes.children()) {
        if (p.type() != pugi::node_element) {
            Warn("\"AnniversaryWinInfo\": a child that is not a prize is skipped");
            continue;
        }
        AnniversaryWinItem item;
        item.name = p.attribute("name").as_string();
        if (!ParseCount(p.attribute("count").as_string(), item.count)) {
            Warn("\"AnniversaryWinInfo\": prize \"" + item.name + "\" skipped: its count is not a whole number of 0 or more");
            continue;
        }
        list.push_back(std::move(item));
    }
    // This is set even when every prize was skipped, so an empty list and an unset one are
    // different results.
    out.prizes = std::move(list);
    return out;
}

// Drops the fraction of a second and counts a negative span as zero. For 11109 seconds, 11109 /
// 3600 = 3, 185 % 60 = 5 and 11109 % 60 = 9 give "03:05:09"; hours do not wrap at 24.
std::string AnniversarySagaScreen::FormatCountdown(TimeSpan remaining) {
    const long long total = std::max<int64_t>(0, remaining.ticks) / TimeSpan::TicksPerSecond;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return buf;
}

void AnniversarySagaScreen::LoadAnniversaryInfo() {
    Info info = ParseInfo(MainController::GetConfigValue("Anniversary"), MainController::GetConfigValue("AnniversaryWinInfo"));
    previewTime = info.previewTime;
    startTime = info.startTime;
    endTime = info.endTime;
    anniversaryWinList = std::move(info.prizes);
}

// ---------------------------------------------------------------- life

SagaScreenBase* AnniversarySagaScreen::MainScreen() {
    // The normal screen wins when both objects exist; an object without the expected component
    // falls through to the next lookup.
    if (GameObject* g = GameObject::Find("SagaScreenLogic"))
        if (auto* s = g->GetComponent<SagaScreen>()) return s;
    if (GameObject* g = GameObject::Find("EndlessSagaScreenLogic"))
        if (auto* s = g->GetComponent<EndlessSagaScreen>()) return s;
    return nullptr;
}

AnniversarySagaScreen* AnniversarySagaScreen::InScene() {
    GameObject* g = GameObject::Find(kLogicObject);
    return g ? g->GetComponent<AnniversarySagaScreen>() : nullptr;
}

// Null while no bar is set or when menu holds another type, so callers test the result.
SagaMenu* AnniversarySagaScreen::Menu() const { return dynamic_cast<SagaMenu*>(menu.get()); }

void AnniversarySagaScreen::Start() {
    levelType = LevelManager::LevelTypes::Anniversary;
    // The endless scene always opens on its own map.
    const bool enable = PlayerPrefs::GetString(LAST_SAGA_TYPE, "") == "AnniversarySagaScreen" &&
                        !GameObject::Find("EndlessSagaScreenLogic");
    SetEnableSaga(enable);
    // Update relies on these moments: while all three are zero, UpdateTimer takes the event for
    // expired.
    LoadAnniversaryInfo();
    SagaScreenBase::Start();
}

void AnniversarySagaScreen::Update() {
    SagaScreenBase::Update();
    UpdateTimer();
}

void AnniversarySagaScreen::OnDestroy() { SagaScreenBase::OnDestroy(); }

// Enabling just notes the stage. Disabling starts a transition to the main map or, in the endless
// stage, goes straight to EndSagaTransition, which is where the base version gets called.
void AnniversarySagaScreen::SetEnableSaga(bool enabled) {
    UserData* ud = UserData::Instance();
    if (enabled) {
        ud->LEVELS_STAGE = Stage::Anniversary;
        return;
    }
    if (ud->LEVELS_STAGE == Stage::EndlessSaga) {
        EndSagaTransition(false);
        return;
    }
    // Back to the scene's main map: the normal one, or in the endless scene the endless one.
    if (SagaScreenBase* main = MainScreen()) SagaTransition(this, main, 0, false, false);
}

void AnniversarySagaScreen::EndSagaTransition(bool enableSaga) {
    SagaScreenBase::EndSagaTransition(enableSaga);
    // The base version is named explicitly: a virtual call would land in this class's
    // SetEnableSaga, which in the endless stage calls EndSagaTransition again and could recurse
    // without end.
    SagaScreenBase::SetEnableSaga(enableSaga);
}

void AnniversarySagaScreen::SagaScreenPostStart() {
    SagaScreenBase::SagaScreenPostStart();
    UserData* ud = UserData::Instance();
    // The progress calls below are meant for the event, whichever map is shown, so the current
    // stage is kept for the last line to restore.
    const Stage noted = ud->LEVELS_STAGE;
    ud->LEVELS_STAGE = Stage::Anniversary;

    if (ud->lastLevelUnlocked() == 0) {
        ud->lastLevelUnlocked(1);
        ud->Save(false);
        // Only the shown map walks to its first level; a hidden one would hold the flag and
        // with it the other map's input.
        if (sagaEnabled) GlobalVars::unlockNextLevelAnim = true;
    }
    Levels* l = levels.get();
    if (l) {
        // A wipe may have built the chapter already; it is replaced, never doubled.
        if (l->ActiveChapter) l->JumpToChapter(0);
        else l->SelectActiveChapter(0);
    }
    LevelList* list = l ? l->GetLevelList() : nullptr;
    if (list) {
        list->PopulateLevelList(sagaEnabled);
        list->UpdateLevelListVisuals();
        CenterOnLastLevel();
        if (sagaEnabled) {
            // Progress beyond the list's last level means the event is won: with a last index of
            // 5, an unlocked level of 6 opens the win window after a second, while 5 goes to
            // UnlockLevel.
            if (list->GetLastLevelIndex() < ud->lastLevelUnlocked()) ShowWinWindow(1);
            else list->UnlockLevel();
        }
        Ref<AnniversarySagaScreen> self(this);
        list->OnNextLevelTransition = [self] { if (self) self->OnNextLevelTransition(); };
    }

    Ref<AnniversarySagaScreen> self(this);
    // Runs once the overlay is gone, or at once when none is visible; either way it is what ends
    // the loading state here.
    auto action = [self] {
        if (!self) return;
        // The second saga's switch belongs to the normal map while that one is shown.
        if (GlobalVars::force_ball_anim && self->sagaEnabled) {
            UserData::Instance()->LEVELS_STAGE = Stage::Normal;
            self->SwitchSaga();
            GlobalVars::force_ball_anim = false;
        }
        self->isLoading = false;
    };
    // The main map removes the overlay too; a second fade-out would only restart it.
    if (CloudSpawn* overlay = MainController::LoadingOverlay(); overlay && overlay->visible)
        MainController::RemoveLoadingOverlay(action, 0);
    else
        action();
    // An early return added above would have to restore the stage too, or the main map would go on
    // with the event's.
    ud->LEVELS_STAGE = noted;
}

// ---------------------------------------------------------------- the bar's button

void AnniversarySagaScreen::SetupAnniversaryButton(SagaMenu* bar) {
    // A null bar leaves the earlier menu in place. Each call adds another press handler, so a bar
    // should be passed in once.
    if (!bar) return;
    menu = bar;
    buttonDust = bar->buttonFairyDust;
    Ref<AnniversarySagaScreen> self(this);
    if (UIButton* b = bar->anniversaryButton.get()) b->OnPress.Add([self] { if (self) self->SwitchAnniversarySaga(); });
    if (sagaEnabled) bar->ShowButtons(true, true);
}

// UpdateTimer comes here every frame with add false; with Add its handlers would pile up on the
// button.
void AnniversarySagaScreen::SetAnniversaryButtonAction(std::function<void()> action, bool add) {
    SagaMenu* bar = Menu();
    UIButton* b = bar ? bar->anniversaryButton.get() : nullptr;
    if (!b) return;
    if (add) b->OnPress.Add(std::move(action));
    else b->OnPress.Set(std::move(action));
}

// Counts to the start before the event and to the end from then on, going negative once it is
// over. With start 100 and end 300, 40 gives 60, 120 gives 180 and 350 gives -50.
TimeSpan AnniversarySagaScreen::GetTime() const {
    const int64_t now = Clock::Now().ticks;
    return {now >= startTime ? endTime - now : startTime - now};
}

// Each moment belongs to the phase it opens: at exactly startTime the event runs, at exactly
// endTime it is over.
void AnniversarySagaScreen::UpdateTimer() {
    SagaMenu* bar = Menu();
    if (!bar) return;
    const int64_t now = Clock::Now().ticks;
    int64_t remaining = 0;
    if (now < previewTime) {
        bar->EnableAnniversaryButton(false);
        return;
    }
    if (now < startTime) {
        remaining = startTime - now;
    } else if (now < endTime) {
        remaining = endTime - now;
    } else {
        bar->EnableAnniversaryButton(false);
        // The check keeps this per-frame method from writing the preference again and again.
        if (PlayerPrefs::GetInt(EVENT_EXPIRED_CHECK, 0) == 0) PlayerPrefs::SetInt(EVENT_EXPIRED_CHECK, 1);
        return;
    }
    if (TextMesh* text = bar->anniversaryTime.get()) text->text = FormatCountdown({remaining});
    Ref<AnniversarySagaScreen> self(this);
    SetAnniversaryButtonAction([self] { if (self) self->ShowAnniversaryPreview(); }, false);
}

void AnniversarySagaScreen::ShowAnniversaryPreview() {
    // No window may open over a running unlock or shoe animation.
    if (GlobalVars::unlockNextLevelAnim || isDoingShoeAnimation) return;
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Set before the window is requested and cleared by the window's callback; without a window
    // that callback cannot be counted on, so the failure branch clears it itself.
    isLoading = true;
    Ref<AnniversarySagaScreen> self(this);
    AnniversaryPreview* w = ui->ShowWindow<AnniversaryPreview>([self] { if (self) self->isLoading = false; });
    if (!w) {
        isLoading = false;
        return;
    }
    w->SetAnniversarySaga(this);
    // The stage decides which main screen the preview gets, since MainScreen alone would prefer
    // the normal one even in the endless stage.
    SagaScreenBase* normal = nullptr;
    if (UserData::Instance()->LEVELS_STAGE == Stage::EndlessSaga) {
        if (GameObject* g = GameObject::Find("EndlessSagaScreenLogic")) normal = g->GetComponent<EndlessSagaScreen>();
    } else if (GameObject* g = GameObject::Find("SagaScreenLogic")) {
        normal = g->GetComponent<SagaScreen>();
    }
    w->SetNormalSaga(normal ? normal : MainScreen());
    w->SetAnniversarySagaProgress(Clock::Now().ticks > startTime);
    w->SetAnniversaryRewardsInfo(anniversaryWinList);
}

// ---------------------------------------------------------------- levels and the win

void AnniversarySagaScreen::StartLevel(int levelNum) {
    SagaScreenBase::StartLevel(levelNum);
    tsy_tutorial = false;
    PlayerPrefs::SetInt(LAST_LEVEL, levelNum);
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllWindows();
    // The zoom goes into a global before the scene change so that it outlives this map.
    if (SagaMap* map = sagaMap.get()) GlobalVars::mapZoom = map->zoomLevel;
    MainController::StartSceneTransition(GlobalVars::GAME_SCENE);
}

void AnniversarySagaScreen::OnNextLevelTransition() {
    UserData* ud = UserData::Instance();
    const int L = ud->lastLevelUnlocked();
    if (CloudSpawn* overlay = MainController::LoadingOverlay(); overlay && overlay->visible) return;
    // The level is made current before the animation check, so it is set even when the prompt is
    // held back.
    LevelManager::SetCurrentLevel(L, LevelManager::LevelTypes::Anniversary);
    if (isDoingShoeAnimation) return;
    UIManager* ui = UIManager::Instance();
    // A hold on the automatic prompt stays until the level-complete dialog's continue lifts it.
    const bool held = ui && ui->teaiInchisDinIcs;
    // The prompt needs an available level, no hold and at least one life; the ending message below
    // is decided separately.
    if (L <= ud->GetAvailableLevels() && !held && ud->GetLives() > 0) {
        OpenLevelPrompt(L, LevelManager::LevelTypes::Anniversary);
    }
    if (L > UserData::MAX_LEVELS && ui)
        ui->ShowTimedMessage(Locale::GetWrappedString("ENDING_MESSAGE", 32), 4, nullptr, "Default");
}

void AnniversarySagaScreen::ShowWinWindow(float time) { StartRoutine(WinWindowAfter(time), "ShowWinWindow"); }

Routine AnniversarySagaScreen::WinWindowAfter(float time) {
    co_await Seconds(time);
    // Cleared before the UI is looked up, so a missing UI or window cannot leave the flag blocking
    // the preview.
    GlobalVars::unlockNextLevelAnim = false;
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    Ref<AnniversarySagaScreen> self(this);
    AnniversaryWin* w = ui->ShowWindow<AnniversaryWin>([self] { if (self) self->AfterWinWindow(); });
    if (!w) {
        Warn("no win window could be opened");
        co_return;
    }
    // Set after the window is known to exist, because AfterWinWindow, which clears it, is reached
    // through that window.
    isLoading = true;
    w->SetAnniversarySaga(this);
    w->SetNormalSaga(MainScreen());
    w->SetAnniversaryRewardsInfo(anniversaryWinList);
}

void AnniversarySagaScreen::AfterWinWindow() {
    isLoading = false;
    UserData* ud = UserData::Instance();
    // Reset and save both happen under the event's stage; the earlier stage returns before the
    // switches below, so they start from the map that was noted.
    const Stage noted = ud->LEVELS_STAGE;
    ud->LEVELS_STAGE = Stage::Anniversary;
    ud->ResetAnniversaryProgress();
    ud->Save(false);
    ud->LEVELS_STAGE = noted;
    SwitchAnniversarySaga();
    if (SagaScreenBase* main = MainScreen()) main->SwitchAnniversarySaga();
}

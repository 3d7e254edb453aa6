// The screen check: every scene and every window the game can open, settled, in three window
// shapes, read from what the last frame drew (ScreenRules.h). One test per case and shape.
// SCREENS_DIR=folder also keeps each case's picture there (scripts/screens).
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>
#include "ScreenRules.h"
#include "ui/DrawnFont.h"
#include "app/config/HollidaysManager.h"
#include "app/player/UserData.h"
#include "app/startup/GameSetup.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/Intro.h"
#include "app/startup/LevelManager.h"
#include "app/startup/MainController.h"
#include "board/level/LevelData.h"
#include "board/level/WinConditionTiles.h"
#include "board/tutorial/TutorialMask.h"
#include "board/look/BoardVisuals.h"
#include "common/GameHarness.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "play/ConnectGame.h"
#include "play/Powerup.h"
#include "play/PowerupManager.h"
#include "play/UIPowerup.h"
#include "engine/render/Camera.h"
#include "saga/AnniversarySagaScreen.h"
#include "saga/EndlessSagaScreen.h"
#include "saga/MapServices.h"
#include "saga/MapWipe.h"
#include "saga/SagaScreen.h"
#include "ui/dialogs/DustTutorialWindow.h"
#include "store/PromoManager.h"
#include "store/PurchaseConsumer.h"
#include "store/StoreMenu.h"
#include "ui/dialogs/MessageBoxOK.h"
#include "store/SpinWheelStage2.h"
#include "store/WheelSpin.h"
#include "ui/UIManager.h"
#include "ui/developer/DeveloperTemplates.h"
#include "ui/menus/MainMenu.h"
#include "ui/windows/UIWindowBase.h"

namespace {

using LT = LevelManager::LevelTypes;

struct ScreenShape {
    const char* name;
    int w, h;
};
const ScreenShape kScreenShapes[] = {{"720x1280", 720, 1280}, {"1280x720", 1280, 720}, {"1024x768", 1024, 768}};

void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.name; }

class ScreenCheck;
// Where a case opens: the scene it needs, then what it does there.
// MapEvent, EndlessEvent: the normal or the endless map while the anniversary event runs.
enum class Ground { Title, Map, MapEvent, SecondSaga, Endless, EndlessEvent, Anniversary, DustTutorial, Board };

struct ScreenCase {
    const char* name;      // scene or window, as the failures and the pictures name it
    Ground ground;
    int level = 30;        // the map's last open level, or the board's level
    LT levelType = LT::Normal;
    std::function<bool(ScreenCheck&)> open = nullptr;   // none: the ground itself is the case
    bool winter = false;   // on a day of the winter holiday (HolidayScreenCases)
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << (c.name ? c.name : "Board" + std::to_string(c.level)); }

// A screen "*" matches any screen, "Store*" any screen whose name starts so; an empty shape any
// shape; the path is a prefix of the faulty object's path.
struct KnownFault {
    const char* screen;
    const char* shape;
    const char* rule;
    const char* pathPrefix;
    const char* note;
};

// What is drawn so on purpose: never a fault.
const KnownFault kDrawnOnPurpose[] = {
    // The won dust flies into the bar's dust counter, lifted over the wheel's dim for it.
    {"WheelWon", "", "above-dim", "SagaMenu/TopRow/ButtonFairyDust", "the counter the prize flies into"},
    // A price pill sits on its card's lower edge, as in the store.
    {"PowerupStore*", "", "button-off-panel", "StorePowerUpMenu/StoreButton", "the price on the card's edge"},
    // The store's "Popular" and "extra" badges hang off the price's top right corner.
    {"Store*", "", "button-off-panel", "StoreMenu/Icons/StoreButton", "a badge off the price's corner"},
    // The dust tutorial points at the bar's dust counter, lifted over its dim.
    {"DustTutorial*", "", "above-dim", "SagaMenu/TopRow/ButtonFairyDust", "the counter the tutorial shows"},
    {"PowerupStore*", "", "button-across-edge", "StorePowerUpMenu/StoreButton", "the price on the card's edge"},
    // The win's close badge fades out with the rest behind the fairy-dust hint and still closes
    // the window at any time.
    {"LevelCompleteDustTutorial", "", "button-not-drawn", "LevelComplete/CloseButton", "faded, still closes the window"},
};

bool ScreenMatches(const std::string& pattern, const std::string& screen) {
    if (pattern == "*") return true;
    if (!pattern.empty() && pattern.back() == '*') return screen.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0;
    return pattern == screen;
}

bool Listed(const KnownFault* table, size_t n, const std::string& screen, const std::string& shape, const screens::Fault& f,
            const char** note) {
    for (const KnownFault& k : std::vector<KnownFault>(table, table + n)) {
        if (!ScreenMatches(k.screen, screen)) continue;
        if (*k.shape && std::string(k.shape) != shape) continue;
        if (std::string(k.rule) != f.rule) continue;
        if (f.path.rfind(k.pathPrefix, 0) != 0) continue;
        *note = k.note;
        return true;
    }
    return false;
}
bool DrawnOnPurpose(const std::string& screen, const std::string& shape, const screens::Fault& f) {
    const char* note = nullptr;
    return Listed(kDrawnOnPurpose, std::size(kDrawnOnPurpose), screen, shape, f, &note);
}

class ScreenCheck : public GameHarness, public ::testing::WithParamInterface<std::tuple<ScreenCase, ScreenShape>> {
public:
    ScreenCheck() {
        // The anniversary event runs four days in.
        const Ground g = std::get<0>(GetParam()).ground;
        if (g == Ground::Anniversary || g == Ground::MapEvent || g == Ground::EndlessEvent)
            clockStart = DateTime::FromParts(2026, 12, 24, 12, 0, 0);
        // The event's day lies inside the winter holiday too.
        else if (std::get<0>(GetParam()).winter) clockStart = DateTime::FromParts(2026, 12, 27, 12, 0, 0);
    }
    void SetUp() override {
        GameHarness::SetUp();
        // Texts measured in the faces the window draws, so their boxes are the drawn ones.
        measure = std::make_unique<drawn::DrawnFontMeasure>();
        ASSERT_TRUE(measure->ok()) << "the DejaVu faces did not load";
        RegisterGameContent();
        RegisterDeveloperTemplates();
        MapServices::Clear();
        GlobalVars::Reset();
        const ScreenShape& s = std::get<1>(GetParam());
        ScriptedPointer::Clear();
        ScriptedPointer::Resize(s.w, s.h);
        RunFrames(1);
    }
    void TearDown() override {
        ScriptedPointer::Clear();
        MapServices::Clear();
        GameHarness::TearDown();
        measure.reset();
    }

    void Settle(double seconds) { RunSeconds(seconds); }
    bool SettleUntil(const std::function<bool()>& done, int maxFrames) { return RunUntil(done, maxFrames); }
    static UIManager* Ui() { return UIManager::Instance(); }
    static std::string Top() {
        UIWindowBase* w = Ui()->GetCurrentWindow();
        return w ? w->ClassName() : std::string();
    }

    // A returning player who has reached `level`: gifts given, tutorials seen, today's wheel spun.
    static void ReturningPlayer(int level, int ballLevel = 0) {
        for (const std::string* k : {&SagaScreen::FREE_POWERUPS_GIVEN, &SagaScreen::FREE_ALOT_DUST_GIVEN,
                                     &SagaScreen::FREE_THIRD_PANEL_GIVEN, &SagaScreen::FREE_FOURTH_PANEL_GIVEN})
            PlayerPrefs::SetInt(*k, 1);
        UserData* ud = UserData::Instance();
        ud->lastLevelUnlocked_Base = level;
        ud->lastLevelUnlocked_Ball = ballLevel;
        ud->ballWasUnlocked = ballLevel > 0;
        ud->store_tutorial1 = true;
        ud->store_tutorial2 = true;
        ud->tsy_tutorial = true;
        ud->lastLoginPerDay = Clock::Now().ticks;
        ud->continousDaysLoggedIn = 1;
    }
    static void Chapter(int chapter) {
        PlayerPrefs::SetInt("LastChapterUnlocked", chapter);
        PlayerPrefs::SetInt("LastChapterPlayed", chapter);
    }

    // The game started straight into a scene, as --scene does.
    void StartScene() {
        MainController::Instance();
        Intro::ReadPlayerData();
    }
    bool MapAtRest() {
        SagaScreenBase* s = nullptr;
        bool ok = RunUntil([&] {
            s = Engine::FindObjectOfType<SagaScreen>();
            if (auto* e = AnniversarySagaScreen::InScene(); e && e->sagaEnabled) s = e;
            if (!s) s = Engine::FindObjectOfType<EndlessSagaScreen>();
            return s && !s->isLoading && s->menu && !s->IsRoutineRunning("SagaScreenPostStart");
        }, 600);
        map = s;
        return ok;
    }

    // A returning player's map opens the prompt of the level to play a moment after it comes
    // to rest: closed by its X, the bar's buttons faded in.
    bool BarOnTop() {
        const int start = Time::frameCount;
        if (RunUntil([] { return Top() == "LevelPlay"; }, 150)) {
            RunSeconds(1.0);   // windows take no keys while they open
            ScriptedPointer::KeyPress(KeyCode::Escape);
            RunFrames(3);
        }
        if (!RunUntil([] { return Top() == "SagaMenu" && !GameObject::Find("LevelPlay"); }, 300)) return false;
        const int waited = Time::frameCount - start;
        if (waited < 60) RunFrames(60 - waited);   // the bar's buttons fade in
        return true;
    }

    bool OpenGround(const ScreenCase& c) {
        switch (c.ground) {
            case Ground::Title:
                SceneManager::LoadScene("intro");
                if (!RunUntil([] { return Engine::FindObjectOfType<MainMenu>() != nullptr; }, 900)) return false;
                RunSeconds(1.0);
                return true;
            case Ground::Map:
            case Ground::MapEvent:
            case Ground::SecondSaga:
            case Ground::Anniversary: {
                StartScene();
                if (c.ground == Ground::SecondSaga) {
                    ReturningPlayer(310, c.level);
                    Chapter(11);
                } else {
                    ReturningPlayer(c.level);
                    Chapter(c.level > 30 ? 2 : 0);
                }
                PlayerPrefs::SetString(SagaScreenBase::LAST_SAGA_TYPE, c.ground == Ground::Anniversary ? "AnniversarySagaScreen" : "");
                SceneManager::LoadScene(GlobalVars::SAGA_SCENE);
                if (!MapAtRest()) return false;
                return BarOnTop();
            }
            case Ground::DustTutorial: {
                // Just at level 8 without the store's tutorial: the map dims and points at the dust counter.
                StartScene();
                ReturningPlayer(8);
                UserData::Instance()->store_tutorial1 = false;
                Chapter(0);
                GlobalVars::unlockNextLevelAnim = true;
                SceneManager::LoadScene(GlobalVars::SAGA_SCENE);
                if (!RunUntil([] {
                        auto* m = Engine::FindObjectOfType<SagaScreen>();
                        return m && m->dust_tutorial && m->menu;
                    }, 600))
                    return false;
                map = Engine::FindObjectOfType<SagaScreen>();
                RunSeconds(1.5);
                return true;
            }
            case Ground::Endless:
            case Ground::EndlessEvent:
                StartScene();
                ReturningPlayer(310, 5);
                UserData::Instance()->lastLevelUnlocked_EndlessSaga = c.level;
                SceneManager::LoadScene(GlobalVars::ENDLESS_SCENE);
                if (!MapAtRest()) return false;
                return BarOnTop();
            case Ground::Board: {
                StartScene();
                ReturningPlayer(std::max(c.level, 30));
                for (Powerup::Types type : {Powerup::Types::ButterflyTile, Powerup::Types::WishMagicTile, Powerup::Types::Mibbet})
                    PowerupManager::Instance()->AddPowerup(type, 3);
                // The products and their dust prices, which the map read on the way here.
                PurchaseConsumer::Instance()->LoadProducts();
                if (!LevelManager::SetCurrentLevel(c.level, c.levelType)) return false;
                SceneManager::LoadScene(GlobalVars::GAME_SCENE);
                if (!RunUntil([] { return GameObject::Find("Board") != nullptr; }, 300)) return false;
                GameObject* go = GameObject::Find("Board");
                Ref<ConnectGame> g(go->GetComponent<ConnectGame>());
                if (!g) return false;
                // The level's start: its goal banner gone, the board (or its tutorial) waiting for the player.
                RunUntil([&] { return g && !g->isLoading && !Ui()->HasActiveWindow(); }, 900);
                RunSeconds(1.0);
                return true;
            }
        }
        return false;
    }

    SagaScreenBase* map = nullptr;
    // A case that ends on another map (a road between the sagas): checked as a map.
    bool landedOnMap = false;
    std::unique_ptr<drawn::DrawnFontMeasure> measure;
};

// --- the case table ---

bool OpenWindow(const char* className) {
    UIWindowBase* w = UIManager::Instance()->CreateWindowByName(className);
    return w != nullptr;
}
std::function<bool(ScreenCheck&)> Window(const char* className) {
    return [className](ScreenCheck&) { return OpenWindow(className); };
}
std::function<bool(ScreenCheck&)> Store(int tab) {
    return [tab](ScreenCheck&) { return UIManager::Instance()->ShowStoreMenu(nullptr, tab, false, 0, false, false) != nullptr; };
}
std::function<bool(ScreenCheck&)> PowerupStore(Powerup::Types type) {
    return [type](ScreenCheck&) {
        return UIManager::Instance()->ShowPowerUpStoreMenu(nullptr, static_cast<int>(type), false) != nullptr;
    };
}
// The wheel with streak day `day` due, or (0) already spun today.
std::function<bool(ScreenCheck&)> Wheel(int day) {
    return [day](ScreenCheck&) {
        UserData* ud = UserData::Instance();
        if (day == 1) {
            ud->lastLoginPerDay = 0;
            ud->continousDaysLoggedIn = 0;
        } else if (day > 1) {
            ud->lastLoginPerDay = (Clock::Now() - TimeSpan::FromDays(day - 1)).ticks;
            ud->continousDaysLoggedIn = day - 1;
        }
        SpinWheelStage2::wheelMode = SpinWheelStage2::WheelModeDefault;
        return UIManager::Instance()->ShowDailySpin(2, nullptr, nullptr) != nullptr;
    };
}

// A promotion's window as the map's offers open it: the catalogue's first promotion of the
// product, with its texts and price.
std::function<bool(ScreenCheck&)> PromoOf(InAppPurchase::Product product) {
    return [product](ScreenCheck&) {
        PromoManager* pm = PromoManager::Instance();
        for (const PromoEntry& e : pm->promos)
            if (e.product == product) return UIManager::Instance()->ShowPromo(e, nullptr, nullptr) != nullptr;
        return false;
    };
}

// --- the roads between the sagas, taken as a player takes them ---

// A tap where the button is drawn, through the pointer as a player's.
bool TapDrawn(UIButton* b) {
    Camera* cam = Camera::main();
    if (!b || !cam || !b->gameObject()->activeInHierarchy()) return false;
    const Vector3 at = cam->WorldToScreenPoint(b->transform()->position());
    ScriptedPointer::Tap({at.x, at.y});
    return true;
}
SagaMenu* RoadBar() { return Engine::FindObjectOfType<SagaMenu>(); }

// The wipe (or the scene change) over and `shown` the map on display, at rest under its bar.
bool LandedOn(ScreenCheck& t, const std::function<SagaScreenBase*()>& shown) {
    if (!t.SettleUntil([&] {
            SagaScreenBase* s = shown();
            return s && s->sagaEnabled && !s->isLoading && !s->isDoingShoeAnimation && !MapWipe::Running() && s->menu &&
                   !s->IsRoutineRunning("SagaScreenPostStart");
        }, 1800))
        return false;
    if (!t.BarOnTop()) return false;
    t.map = shown();
    t.landedOnMap = true;
    return t.map != nullptr;
}
SagaScreenBase* StoryScreen() { return Engine::FindObjectOfType<SagaScreen>(); }
SagaScreenBase* PartyScreen() { return AnniversarySagaScreen::InScene(); }
SagaScreenBase* EndlessScreen() { return Engine::FindObjectOfType<EndlessSagaScreen>(); }

// The party button's preview, and its go.
bool ThroughThePartyPreview(ScreenCheck& t) {
    SagaMenu* bar = RoadBar();
    if (!bar || !TapDrawn(bar->anniversaryButton.get())) return false;
    if (!t.SettleUntil([] { return ScreenCheck::Top() == "AnniversaryPreview"; }, 120)) return false;
    t.Settle(1.0);   // windows take no taps while they open
    auto* preview = dynamic_cast<UIInteractiveWindow*>(ScreenCheck::Ui()->GetCurrentWindow());
    return preview && TapDrawn(preview->defaultButton.get()) && LandedOn(t, PartyScreen);
}
bool StoryToSecondSaga(ScreenCheck& t) {
    SagaMenu* bar = RoadBar();
    return bar && TapDrawn(bar->theBallButton.get()) && LandedOn(t, StoryScreen) &&
           UserData::Instance()->LEVELS_STAGE == UserData::LevelStage::Ball;
}
// On the party map of the story's scene the second-saga switch leads back to the story.
bool PartyToStory(ScreenCheck& t) {
    SagaMenu* bar = RoadBar();
    return bar && TapDrawn(bar->theBallButton.get()) && LandedOn(t, StoryScreen);
}
// Back from the party to the endless map, as the event's screens hand the display back
// (their switch guards run out after 200 s).
bool PartyToEndless(ScreenCheck& t) {
    if (!ThroughThePartyPreview(t)) return false;
    auto* party = AnniversarySagaScreen::InScene();
    auto* endless = Engine::FindObjectOfType<EndlessSagaScreen>();
    if (!party || !endless) return false;
    party->t = -1;
    endless->SagaScreenBase::t = -1;
    party->SwitchAnniversarySaga();
    endless->SwitchAnniversarySaga();
    return LandedOn(t, EndlessScreen);
}
// From the party map of the endless scene, the endless switch leads to the story's scene.
bool EndlessPartyToStory(ScreenCheck& t) {
    if (!ThroughThePartyPreview(t)) return false;
    SagaMenu* bar = RoadBar();
    if (!bar || !TapDrawn(bar->endlessSagaButton.get())) return false;
    if (!t.SettleUntil([] { return SceneManager::ActiveSceneName() == GlobalVars::SAGA_SCENE; }, 600)) return false;
    return LandedOn(t, StoryScreen);
}

std::vector<ScreenCase> ScreenCases() {
    using G = Ground;
    std::vector<ScreenCase> v = {
        // Scenes.
        {"Title", G::Title},
        {"Map", G::Map, 30},
        {"MapChapter4", G::Map, 100},
        {"SecondSaga", G::SecondSaga, 5},
        {"EndlessMap", G::Endless, 1},
        {"AnniversaryMap", G::Anniversary, 30},
        {"DustTutorialMap", G::DustTutorial, 8},
    };
    // The board: every tutorial step kind (a guided chain, a free step, a masked step over the
    // goals, one over the moves) and a level of every tile kind.
    for (int level : {1, 2, 12, 35, 72, 112, 142, 214, 227, 247, 372, 416, 428, 477, 551, 567, 579, 597, 651, 692, 699})
        v.push_back({nullptr, G::Board, level});
    // The goals' tutorial highlight over one goal (the first level's second step), over the
    // prince's distance and over two and three goals (the slots' level with goals added).
    v.push_back({"Board1Goals", G::Board, 1, LT::Normal, [](ScreenCheck& t) {
                     ConnectGame* g = Engine::FindObjectOfType<ConnectGame>();
                     if (!g || !g->tutorialActive) return false;
                     g->SetTutorialVisuals(false);   // as the end of the step's turn does
                     g->UpdateTutorialStep();
                     t.Settle(0.5);
                     return g->tutorialActive && g->tutorialMask && !g->tutorialMask->holes.empty();
                 }});
    v.push_back({nullptr, G::Board, 212});
    for (int more : {1, 2})
        v.push_back({more == 1 ? "Board12TwoGoals" : "Board12ThreeGoals", G::Board, 12, LT::Normal, [more](ScreenCheck&) {
                         ConnectGame* g = Engine::FindObjectOfType<ConnectGame>();
                         LevelData* data = g ? g->levelData.get() : nullptr;
                         if (!data) return false;
                         for (int k = 0; k < more; ++k)
                             data->winConditionsTiles.push_back(
                                 std::make_unique<WinConditionTiles>(BoardObjectKind::NormalTile, k ? TileColors::Blue : TileColors::Red, 46 - 8 * k));
                         return true;
                     }});
    v.push_back({"BoardEndless1", G::Board, 1, LT::EndlessSaga});
    v.push_back({"BoardAnniversary1", G::Board, 1, LT::Anniversary});

    // Windows over the map.
    struct W {
        const char* name;
        std::function<bool(ScreenCheck&)> open;
    };
    const std::vector<W> mapWindows = {
        {"LevelPlay", [](ScreenCheck&) {
             LevelManager::SetCurrentLevel(12, LT::Normal);
             return UIManager::Instance()->ShowLevelPrompt(nullptr, nullptr, 12) != nullptr;
         }},
        {"LevelPlayCompanions", [](ScreenCheck&) {
             LevelManager::SetCurrentLevel(61, LT::Normal);
             return UIManager::Instance()->ShowLevelPrompt(nullptr, nullptr, 61) != nullptr;
         }},
        {"StoreBundles", Store(StoreMenu::TAB_BUNDLES)},
        {"StoreDust", Store(StoreMenu::TAB_DUST)},
        {"StoreLives", Store(StoreMenu::TAB_LIVES)},
        {"StoreMice", Store(StoreMenu::TAB_MICE)},
        {"StoreWishMagic", Store(StoreMenu::TAB_WISH_MAGIC)},
        {"StoreButterfly", Store(StoreMenu::TAB_BUTTERLY)},
        {"StoreMoves", Store(StoreMenu::TAB_MOVES)},
        {"StoreSubmenu", Store(StoreMenu::TAB_SUBMENU)},
        {"PowerupStoreMibbet", PowerupStore(Powerup::Types::Mibbet)},
        {"PowerupStoreWishMagic", PowerupStore(Powerup::Types::WishMagicTile)},
        {"PowerupStoreButterfly", PowerupStore(Powerup::Types::ButterflyTile)},
        {"PowerupStoreAddMoves", PowerupStore(Powerup::Types::AddMoves)},
        {"WheelDay1", Wheel(1)},
        {"WheelDay5", Wheel(5)},
        {"WheelSpunToday", Wheel(0)},
        // Spun: the prize panel with its picture beside its count.
        {"WheelWon", [](ScreenCheck& t) {
             if (!Wheel(3)(t)) return false;
             t.Settle(0.4);
             auto* w = dynamic_cast<SpinWheelStage2*>(UIManager::Instance()->GetCurrentWindow());
             if (!w || !w->wheelSpin) return false;
             w->wheelSpin->OnBeginDrag({0, 0});
             w->wheelSpin->turningSpeed = 900;
             w->wheelSpin->OnEndDrag({0, 0});
             Ref<SpinWheelStage2> ref(w);
             return t.SettleUntil([ref] { return !ref || ref->_isLocked == 1; }, 1200) && ref && (t.Settle(2.5), true);
         }},
        {"DustTutorialWindow", [](ScreenCheck&) { return UIManager::Instance()->ShowDustTutorialWindow(nullptr, nullptr) != nullptr; }},
        {"PurchaseDust", [](ScreenCheck&) { return UIManager::Instance()->ShowPurchaseDustWindow(500, nullptr, nullptr) != nullptr; }},
        {"PurchaseItem", [](ScreenCheck&) { return UIManager::Instance()->ShowPurchaseItemWindow(0, nullptr, nullptr, false) != nullptr; }},
        {"ConfirmMessage", [](ScreenCheck&) {
             return UIManager::Instance()->ShowIAPConfirmationMessage(Locale::GetString("APP_TITLE_SHORT"), Locale::GetWrappedString("PURCHASE_CONFIRM", 32), nullptr) != nullptr;
         }},
        {"TimedMessage", [](ScreenCheck&) {
             return UIManager::Instance()->ShowTimedMessage(Locale::GetWrappedString("ENDING_MESSAGE", 32), 5.0f, nullptr, "Default") != nullptr;
         }},
        {"Promo", PromoOf(InAppPurchase::Product::TSY)},
        {"TheBallSale", PromoOf(InAppPurchase::Product::ballPackage)},
        {"EndlessSagaSale", PromoOf(InAppPurchase::Product::endlessPackage)},
        // The time levels' clocks turned into moves, as the map tells of it.
        {"ClocksToMOves", [](ScreenCheck&) {
             return UIManager::Instance()->ShowClocksToMOves(Locale::GetString("CLOCKS_TO_MOVES_TITLE"),
                                                             Locale::GetWrappedString("CLOCKS_TO_MOVES", 32), nullptr) != nullptr;
         }},
        // The word the dust gift leaves once the store closes: come back tomorrow.
        {"MessageBoxOK", [](ScreenCheck&) {
             MessageBoxOK* box = UIManager::Instance()->ShowWindow<MessageBoxOK>(nullptr);
             if (!box) return false;
             box->SetTitle(std::string());
             box->EnableCloseButton(false);
             box->SetButtonText(Locale::GetString("BUTTON_OK"));
             box->SetMessage(Locale::GetWrappedString("COME_BACK_TOMORROW", 24));
             return true;
         }},
        {"ComingSoonLevels", [](ScreenCheck&) {
             UIManager::Instance()->ShowComingSoonLevelsWindow(0, nullptr, nullptr);
             return true;
         }},
    };
    for (const W& w : mapWindows) v.push_back({w.name, G::Map, 30, LT::Normal, w.open});
    // The dust tutorial's walk: the counter pressed, the tutorial store under its window,
    // which waits for a tap.
    v.push_back({"DustTutorialStore", G::DustTutorial, 8, LT::Normal, [](ScreenCheck& t) {
                     auto* map = Engine::FindObjectOfType<SagaScreen>();
                     if (!map || !map->Menu()) return false;
                     map->Menu()->buttonFairyDust->OnPress.Invoke();
                     return t.SettleUntil([map] {
                         DustTutorialWindow* w = map->DustTutorialWindowShown();
                         return w && w->message_box_tap && w->message_box_tap->activeSelf();
                     }, 900);
                 }});
    // The options' own windows open over the options, as their buttons do.
    for (const char* cls : {"About", "HowToPlay"})
        v.push_back({cls, G::Map, 30, LT::Normal, [cls](ScreenCheck& t) {
                         if (!OpenWindow("OptionsMenu1")) return false;
                         t.Settle(0.5);
                         return OpenWindow(cls);
                     }});
    // The roads between the sagas, each as the player takes it.
    v.push_back({"StoryToSecondSaga", G::Map, 30, LT::Normal, StoryToSecondSaga});
    v.push_back({"StoryToParty", G::MapEvent, 30, LT::Normal, ThroughThePartyPreview});
    v.push_back({"PartyToStory", G::Anniversary, 30, LT::Normal, PartyToStory});
    v.push_back({"EndlessToParty", G::EndlessEvent, 1, LT::Normal, ThroughThePartyPreview});
    v.push_back({"PartyToEndless", G::EndlessEvent, 1, LT::Normal, PartyToEndless});
    v.push_back({"EndlessPartyToStory", G::EndlessEvent, 1, LT::Normal, EndlessPartyToStory});
    // The event's windows, as its screens open them. (Its fail question has a template but
    // nothing opens it.)
    v.push_back({"AnniversaryPreview", G::MapEvent, 30, LT::Normal, [](ScreenCheck& t) {
                     auto* bar = Engine::FindObjectOfType<SagaMenu>();
                     if (!bar || !bar->anniversaryButton) return false;
                     bar->anniversaryButton->OnPress.Invoke();
                     return t.SettleUntil([] { return ScreenCheck::Top() == "AnniversaryPreview"; }, 120);
                 }});
    v.push_back({"AnniversaryMenu", G::MapEvent, 30, LT::Normal, [](ScreenCheck& t) {
                     Engine::FindObjectOfType<SagaScreen>()->ShowAnniversary();
                     return t.SettleUntil([] { return ScreenCheck::Top() == "AnniversaryMenu"; }, 120);
                 }});
    v.push_back({"AnniversaryPopUp", G::MapEvent, 30, LT::Normal, [](ScreenCheck& t) {
                     Engine::FindObjectOfType<SagaScreen>()->ShowAnniversaryPopup();
                     return t.SettleUntil([] { return ScreenCheck::Top() == "AnniversaryPopUp"; }, 120);
                 }});
    v.push_back({"AnniversaryWin", G::Anniversary, 30, LT::Normal, [](ScreenCheck& t) {
                     AnniversarySagaScreen* e = AnniversarySagaScreen::InScene();
                     if (!e) return false;
                     e->ShowWinWindow(0);
                     return t.SettleUntil([] { return ScreenCheck::Top() == "AnniversaryWin"; }, 120);
                 }});
    // Every other window by its class, as its opener makes it.
    for (const char* cls :
         {"BuyLifes",
          "ClaimLife", "CouragePinRewards", "RewardInfo", "DynamicSale", "EnableNotifications",
          "FreeDustDialog", "FreePowerupsDialog", "FreeThirdDialog", "TheBallCongrats", "ProgressRestoreGiftPopUp", "UnlockPowerup", "YouWonFairyDust",
          "OptionsMenu1", "OptionsMenu2", "ExitConfirm", "SureExit", "ExitAppConfirm", "LostLife",
          "UnlockLevel", "InputTestTarvel"})
        v.push_back({cls, G::Map, 30, LT::Normal, Window(cls)});
    // Windows over the board.
    const std::vector<W> boardWindows = {
        // A power-up chosen on the board, by a tap on its button: its name and description shown.
        {"BoardPowerupChosen", [](ScreenCheck& t) {
             UIPowerup* button = nullptr;
             for (UIPowerup* p : Engine::FindObjectsOfType<UIPowerup>())
                 if (p->powerupId == Powerup::Types::ButterflyTile) button = p;
             if (!button) return false;
             Vector3 at = Camera::main()->WorldToScreenPoint(button->transform()->position());
             ScriptedPointer::Tap({at.x, at.y});
             t.Settle(0.2);
             return true;
         }},
        // A five-digit score in its box.
        {"BoardScoreFiveDigits", [](ScreenCheck& t) {
             if (!LevelManager::currentLevelData) return false;
             LevelManager::currentLevelData->totalScore = 48260;
             auto* visuals = Engine::FindObjectOfType<BoardVisuals>();
             if (!visuals) return false;
             visuals->UpdateScoreDisplay();
             t.Settle(0.2);
             return true;
         }},
        {"InGameMenu", Window("InGameMenu")},
        {"RetryConfirm", Window("RetryConfirm")},
        {"LevelComplete", [](ScreenCheck&) { return UIManager::Instance()->ShowLevelCompleteDialog(nullptr) != nullptr; }},
        {"LevelFailed", Window("LevelFailed")},
        {"UsePowerup", Window("UsePowerup")},
        {"UsePowerUpTutorial", Window("UsePowerUpTutorial")},
        {"WinMessage", [](ScreenCheck&) { return UIManager::Instance()->ShowWinMessage(Locale::GetString("END_SHORT_WIN_GREAT"), nullptr, "DimingMask", 0) != nullptr; }},
        {"RoundMessage", [](ScreenCheck&) { return UIManager::Instance()->ShowRoundMessage(Locale::GetString("END_SHORT_LOSE"), nullptr, "Default", 0) != nullptr; }},
    };
    // A level without a tutorial step, so the window stands over the plain board.
    for (const W& w : boardWindows) v.push_back({w.name, G::Board, 41, LT::Normal, w.open});
    // A level past the seventh won before the store's second tutorial: the win tells of fairy dust.
    v.push_back({"LevelCompleteDustTutorial", G::Board, 12, LT::Normal, [](ScreenCheck& t) {
                     UserData::Instance()->store_tutorial2 = false;
                     if (!UIManager::Instance()->ShowLevelCompleteDialog(nullptr)) return false;
                     t.Settle(5.0);   // the stars counted, the tutorial's bubble grown
                     return true;
                 }});
    // The event's own fail question, on an event level, once the level's pan and its goal
    // banner are over (the fail comes at the level's end).
    v.push_back({"LevelFailedAnniversary", G::Board, 1, LT::Anniversary, [](ScreenCheck& t) {
                     ConnectGame* g = Engine::FindObjectOfType<ConnectGame>();
                     if (!g || !t.SettleUntil([g] { return !g->IsRoutineRunning("InitialScroll") && !ScreenCheck::Ui()->HasActiveWindow(); }, 900))
                         return false;
                     return OpenWindow("LevelFailedAnniversary");
                 }});
    return v;
}

std::string CaseName(const ScreenCase& c) {
    if (c.name) return c.name;
    return "Board" + std::to_string(c.level);
}

TEST_P(ScreenCheck, DrawsAsAPlayerShouldSeeIt) {
    const ScreenCase& c = std::get<0>(GetParam());
    const ScreenShape& shape = std::get<1>(GetParam());
    const std::string screen = CaseName(c);
    ASSERT_TRUE(OpenGround(c)) << screen << " did not open (top window: " << Top() << ")";
    if (c.open) {
        ASSERT_TRUE(c.open(*this)) << screen << " did not open";
        RunSeconds(1.5);   // grown in, its texts laid out
    }
    if (c.winter) {
        // The theme came the game's own way: the shipped calendar read at start, today's date in it.
        ASSERT_TRUE(HollidaysManager::Instance()->GetFirstActiveHollyday()) << "no holiday active on " << screen;
        UIWindowBase* top = c.open ? Ui()->GetCurrentWindow() : nullptr;
        EXPECT_TRUE(std::any_of(Graphics::LastDrawList().begin(), Graphics::LastDrawList().end(), [&](const DrawItem& d) {
            return d.color.a > 0.02f && d.sprite.rfind("Holidays/", 0) == 0 && (!top || screens::Below(d, top->gameObject()));
        })) << screen << " shows nothing of the holiday";
    }
    // The frame painted once, as the window shows it (and kept as a picture on request).
    const char* dir = std::getenv("SCREENS_DIR");
    const screens::Picture picture = screens::PaintPicture(Graphics::LastDrawList(), shape.w, shape.h,
                                                           dir ? std::string(dir) + "/" + screen + "_" + shape.name + ".png" : "");
    screens::Frame f;
    f.width = shape.w;
    f.height = shape.h;
    if (UIWindowBase* w = Ui()->GetCurrentWindow()) f.window = w->gameObject();
    for (auto& w : Ui()->windowsStack)
        // The map's bar is part of the scene: it stays under the dim.
        if (w && w->gameObject() != f.window && w->ClassName() != "SagaMenu") f.beneath.push_back(w->gameObject());
    if (!f.window && c.ground == Ground::Board) f.sceneButtons = Engine::FindObjectsOfType<UIButton>();
    if ((!c.open || landedOnMap) && map) {
        f.map = map;
        if (auto* s = dynamic_cast<SagaScreen*>(map)) f.bar = s->Menu();
        if (!f.bar) f.bar = Engine::FindObjectOfType<SagaMenu>();
    }
    // Where the glyphs of the layer in front fall (the top window's texts, else all).
    const screens::Picture glyphs = screens::PaintTextMask(Graphics::LastDrawList(), shape.w, shape.h,
                                                           [&](const DrawItem& d) { return !f.window || screens::Below(d, f.window); });
    ASSERT_TRUE(picture.ok() && glyphs.ok()) << "the frame could not be painted";
    f.picture = &picture;
    f.glyphs = &glyphs;
    for (const screens::Fault& fault : screens::Check(f)) {
        if (DrawnOnPurpose(screen, shape.name, fault)) continue;
        ADD_FAILURE() << screen << " " << shape.name << " " << fault.rule << " " << fault.path << ": " << fault.detail;
    }
}

// The window classes a case opens under another name, and those no case needs to open.
const std::set<std::string> kWindowsOpenedByOtherNames = {
    "LevelPlay",          // LevelPlay, LevelPlayCompanions
    "StoreMenu",          // Store<tab>, DustTutorialStore
    "StorePowerUpMenu",   // PowerupStore<type>
    "SpinWheelStage2",    // Wheel<state>
    "ConfirmMessage", "UITimedMessage", "UIWinMessage", "UIGlimriseMessage",   // their openers' cases
    "SagaMenu",           // the maps' bar, in every map case
    "MainMenu",           // the title
    "PromoSaleWindow",
};
// The event's fail question has a template that nothing opens; the plain scrolling text opens
// only in the windows demo scene.
const std::set<std::string> kWindowsNothingOpens = {"AnniversaryFailQuestion", "UIScrollableText"};

class ScreenCaseTable : public GameHarness {};

// A window template without a case here is a window the check never looks at.
TEST_F(ScreenCaseTable, EveryWindowTemplateHasACase) {
    RegisterGameContent();
    RegisterDeveloperTemplates();
    std::set<std::string> covered = kWindowsOpenedByOtherNames;
    for (const ScreenCase& c : ScreenCases()) covered.insert(CaseName(c));
    for (const std::string& path : Templates::ListFolder(std::string(UIManager::kTemplateFolder) + "/")) {
        const std::string cls = path.substr(path.rfind('/') + 1);
        if (kWindowsNothingOpens.count(cls)) continue;
        EXPECT_TRUE(covered.count(cls)) << "no screen case opens the window " << cls;
    }
}

// The same screens on a day of the winter holiday: every window and banner whose template
// carries the theme's garland, ornaments or button caps, and the scenes the theme dresses (the
// title's and the map's buttons, the board's snowed frame). The event's cases already run on
// a winter day.
std::vector<ScreenCase> HolidayScreenCases() {
    const std::set<std::string> scenes = {"Title", "Map", "Board1", "Board35"};
    // Board interactions without a window of their own (the board cases cover their look), and
    // windows whose templates wear no decoration of the themes.
    const std::set<std::string> undecorated = {"BoardPowerupChosen", "BoardScoreFiveDigits", "CouragePinRewards",
                                               "DustTutorialWindow", "DustTutorialStore", "WheelDay1", "WheelDay5",
                                               "WheelWon"};
    std::vector<ScreenCase> v;
    for (ScreenCase c : ScreenCases()) {
        const std::string name = CaseName(c);
        if (c.ground == Ground::MapEvent || c.ground == Ground::Anniversary) continue;
        // The stores' cards and panels are their own look (their submenu is a plain window).
        const bool store = name.find("Store") != std::string::npos && name != "StoreSubmenu";
        if (c.open ? undecorated.count(name) != 0 || store : scenes.count(name) == 0) continue;
        c.winter = true;
        v.push_back(std::move(c));
    }
    // The goal banner an event level shows after its pan: the longest banner text of the game.
    v.push_back({"BoardGoalMessage", Ground::Board, 1, LT::Anniversary, [](ScreenCheck& t) {
                     return t.SettleUntil([] { return ScreenCheck::Top() == "UITimedMessage"; }, 900);
                 }, true});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenCheck, ::testing::Combine(::testing::ValuesIn(ScreenCases()), ::testing::ValuesIn(kScreenShapes)),
                         [](const ::testing::TestParamInfo<std::tuple<ScreenCase, ScreenShape>>& info) {
                             return CaseName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(WinterScreens, ScreenCheck,
                         ::testing::Combine(::testing::ValuesIn(HolidayScreenCases()), ::testing::ValuesIn(kScreenShapes)),
                         [](const ::testing::TestParamInfo<std::tuple<ScreenCase, ScreenShape>>& info) {
                             return CaseName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace

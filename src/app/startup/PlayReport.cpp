/*
 * Turns the state of the running game into one line of key=value text and logs it when it changes.
 * Each frame LateUpdate builds the short form as a key; a new key, or a second gone by, leads to
 * the full form with positions, and only a line unlike the last is logged. The helpers decide what
 * counts as ready and shown, because positions are of use only for things that have come to rest.
 */
#include "app/startup/PlayReport.h"
#include <cmath>
#include <sstream>
#include "app/player/UserData.h"
#include "board/level/LevelData.h"
#include "board/look/BoardVisuals.h"
#include "board/objects/BaseTile.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "play/AutoPlayer.h"
#include "play/ConnectGame.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/SagaScreen.h"
#include "ui/UIManager.h"
#include "ui/buttons/UIButton.h"
#include "ui/windows/UIInteractiveWindow.h"

namespace {
// World position to window pixels, top-left origin (what X pointer events use).
std::string At(const Vector3& world) {
    Camera* cam = Camera::main();
    if (!cam) return "?";
    Vector3 s = cam->WorldToScreenPoint(world);
    std::ostringstream o;
    // The camera measures y from the bottom, so it is flipped: at height 720, y 700 becomes 20.
    o << std::lround(s.x) << "," << std::lround(Screen::height() - s.y);
    return o.str();
}

UIWindowBase* TopWindow() {
    // HasInstance() is asked first so that reporting does not itself create the manager.
    UIManager* ui = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
    return ui ? ui->GetCurrentWindow() : nullptr;
}

// A window that is not a UIWindow has no opening or closing to wait for and counts as shown. Null
// gives true as well, so Describe tests the pointer first.
bool Shown(UIWindowBase* w) {
    auto* win = dynamic_cast<UIWindow*>(w);
    return !win || (win->HasFinishedShowing() && !win->IsClosing());
}

bool SceneReady(const std::string& scene) {
    // A scene whose screen object is not there yet is not ready; scenes without a rule here are
    // ready at once.
    if (scene == "saga") {
        auto* s = Engine::FindObjectOfType<SagaScreen>();
        return s && !s->isLoading;
    }
    if (scene == "mixedScene") {
        ConnectGame* g = AutoPlayer::Game();
        // The board at rest; a window on top (the pause menu) does not make it unready.
        return g && !g->isLoading && AutoPlayer::AtRest(g);
    }
    return true;
}
}  // namespace

void PlayReport::Create() {
    if (Engine::FindObjectOfType<PlayReport>()) return;
    GameObject* go = GameObject::Create("PlayReport");
    DontDestroyOnLoad(go);
    go->AddComponent<PlayReport>();
}

std::string PlayReport::Describe(bool withPositions) {
    std::ostringstream o;
    const std::string scene = SceneManager::ActiveSceneName();
    UIWindowBase* top = TopWindow();
    const bool ready = SceneReady(scene);
    const bool shown = top && Shown(top);
    o << "scene=" << scene << " ready=" << (ready ? 1 : 0) << " top=" << (top ? top->ClassName() : "-")
      << " shown=" << (shown ? 1 : 0) << " size=" << Screen::width() << "x" << Screen::height();
    if (UserData* u = UserData::Instance(); u->HasLoaded()) o << " lives=" << u->currentLives;
    ConnectGame* game = scene == "mixedScene" ? AutoPlayer::Game() : nullptr;
    if (game && game->levelData) {
        o << " score=" << game->levelData->totalScore << " moves=" << game->levelData->loseConditionMoves.moves
          << " chained=" << (game->selectionMode ? game->selectedTiles.size() : 0);
        if (BoardVisuals* look = game->boardVisuals.get())
            if (Transform* land = look->transform()->Find("rama/Landscape"))
                o << " layout=" << (land->gameObject()->activeSelf() ? "landscape" : "portrait");
    }
    // The short form is the start of the full one, so whatever should trigger a new line at once
    // belongs above this point.
    if (!withPositions) return o.str();
    if (top && shown) {
        o << " buttons=";
        bool first = true;
        for (UIButton* b : top->GetComponentsInChildren<UIButton>()) {
            // Only buttons that are enabled and active are listed, as name@x,y joined by a
            // vertical bar.
            if (!b->enabled() || !b->gameObject()->activeInHierarchy()) continue;
            o << (first ? "" : "|") << b->gameObject()->name << "@" << At(b->transform()->position());
            first = false;
        }
        if (auto* w = dynamic_cast<UIInteractiveWindow*>(top); w && w->defaultButton)
            o << " default=" << At(w->defaultButton->transform()->position());
    }
    if (scene == "saga" && ready) {
        auto* s = Engine::FindObjectOfType<SagaScreen>();
        LevelList* list = s && s->levels ? s->levels->GetLevelList() : nullptr;
        for (int i = 0; list && i < list->IconCount(); ++i)
            if (list->IconAt(i)->levelNum == 1) o << " level1=" << At(list->IconAt(i)->transform()->position());
    }
    // A chain is offered only on a playable board at rest with no window over it, and only from
    // three tiles up. Its points are joined by semicolons because each holds a comma, as in
    // 100,200;140,200;180,200.
    if (game && ready && !top && AutoPlayer::Playable(game)) {
        AutoPlayer bot(1);
        std::vector<BaseTile*> chain = bot.LongestChain(game, 2000);
        if (chain.size() >= 3) {
            o << " chain=";
            for (size_t i = 0; i < chain.size(); ++i)
                o << (i ? ";" : "") << At(chain[i]->transform()->position());
        }
    }
    return o.str();
}

void PlayReport::LateUpdate() {
    const std::string key = Describe(false);
    const bool changed = key != lastKey_;
    // Positions settle a little after the state does (tweens end, tiles land): they are
    // logged again, at most once a second, while they move.
    // The whole line (a chain search on the board) is made at most once a second while
    // nothing changes, whether or not it then differs.
    if (!changed && Time::realtimeSinceStartup - lastDescribed_ < 1.0f) return;
    // Reached on a changed key or a full second after the last full line: with one made at 10.0
    // and no change, a frame at 10.4 has already returned and one at 11.0 gets here.
    std::string line = Describe(true);
    lastKey_ = key;
    lastDescribed_ = Time::realtimeSinceStartup;
    if (line == lastLine_) return;
    lastLine_ = line;
    Debug::Log("[Report] " + line);
}

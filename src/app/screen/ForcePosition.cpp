/*
 * Keeps a shared list of enabled pins and applies them from a single frame hook, registered when
 * the list is first used. The list holds bare pointers, so a pin has to leave it through OnDisable
 * before its memory goes.
 */
#include "app/screen/ForcePosition.h"
#include <algorithm>
#include <vector>
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {
// The pins run once a frame after every late step, so nothing moves them before drawing.
std::vector<ForcePosition*>& Live() {
    static std::vector<ForcePosition*> live;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddFrameHook(FramePhase::AfterLateUpdate, [] {
            // Walks a copy, because applying a pin may change the list; the lookup then skips pins
            // that have left it meanwhile.
            std::vector<ForcePosition*> now = Live();
            for (ForcePosition* p : now)
                if (std::find(Live().begin(), Live().end(), p) != Live().end()) p->Apply();
        });
        Engine::AddResetHook([] { Live().clear(); });
    }
    return live;
}
}  // namespace

void ForcePosition::Start() { originalPosition = transform()->position(); }

void ForcePosition::OnEnable() {
    auto& live = Live();
    // The check keeps a pin from being entered twice.
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void ForcePosition::OnDisable() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void ForcePosition::Apply() { transform()->SetPosition(keepOriginalPosition ? originalPosition : position); }

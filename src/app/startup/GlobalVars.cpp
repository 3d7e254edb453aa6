/*
 * Gives the flags shared between scenes their start values and puts them back through an engine
 * reset hook.
 */
#include "app/startup/GlobalVars.h"
#include "engine/Engine.h"

bool GlobalVars::unlockNextLevelAnim = false;
bool GlobalVars::newUnlockedLevel = false;
bool GlobalVars::finishedLevel = false;
float GlobalVars::mapZoom = 1.0f;
bool GlobalVars::force_ball_anim = false;
bool GlobalVars::ball_just_purchased = false;
bool GlobalVars::restore = false;
bool GlobalVars::showBuyLives = false;
bool GlobalVars::leader_boards_loaded = false;

namespace {
// The comma expression drops the call's result and yields true, so the hook is added while statics
// are initialised.
const bool g_globalVarsResetHooked = (Engine::AddResetHook([] { GlobalVars::Reset(); }), true);
}

// A new flag needs a line here too, or its value outlives a reset.
void GlobalVars::Reset() {
    unlockNextLevelAnim = false;
    newUnlockedLevel = false;
    finishedLevel = false;
    mapZoom = 1.0f;
    force_ball_anim = false;
    ball_just_purchased = false;
    restore = false;
    showBuyLives = false;
    leader_boards_loaded = false;
    context.clear();
}

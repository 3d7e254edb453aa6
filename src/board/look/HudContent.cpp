/*
 * Registers the looks, effects, power-up templates and demo scenes in one call.
 */
#include "board/look/HudDemo.h"
#include "board/look/HudTemplates.h"
#include "play/UIPowerupTemplates.h"

void RegisterHudContent() {
    HudTemplates::RegisterLooks();
    HudTemplates::RegisterEffects();
    UIPowerupTemplates::Register();
    HudDemo::RegisterScenes();
}

/*
 * Registers launch content by delegating to one function per feature; a new feature gets its call
 * here.
 */
#include "app/startup/LaunchContent.h"
#include "app/overlay/LoadingOverlayTemplate.h"
#include "app/startup/IntroScene.h"
#include "app/startup/PlaceholderScene.h"
#include "ui/menus/MenuTemplates.h"

void RegisterLaunchContent() {
    RegisterLoadingOverlayTemplate();
    RegisterIntroScene();
    RegisterPlaceholderScenes();
    RegisterMenuTemplates();
}

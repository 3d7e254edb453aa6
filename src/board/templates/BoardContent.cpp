/*
 * Runs the registration steps in a fixed order: story effects, board templates, characters, then
 * the demo scenes.
 */
#include "board/templates/BoardContent.h"
#include "board/controller/BoardDemo.h"
#include "board/templates/BoardSprites.h"
#include "board/templates/CharacterTemplates.h"
#include "board/templates/StoryKindTemplates.h"

void RegisterBoardContent() {
    StoryKindTemplates::RegisterEffects();
    RegisterBoardTemplates();
    CharacterTemplates::Register();
    BoardDemo::RegisterScenes();
}

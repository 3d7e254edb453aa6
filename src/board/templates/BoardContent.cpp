#include "board/templates/BoardContent.h"
#include "board/controller/BoardDemo.h"
#include "board/templates/BoardSprites.h"

void RegisterBoardContent() {
    RegisterBoardTemplates();
    BoardDemo::RegisterScenes();
}

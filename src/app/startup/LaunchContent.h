#pragma once

// The launch's content: the loading overlay, the intro scene, the placeholder map and board
// scenes, and the title, options, pause and confirmation windows.
void RegisterLaunchContent();

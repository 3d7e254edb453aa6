#pragma once

// Registers the templates "UIPrefabs/Dialogs/<Class>" of the title, options, pause and
// confirmation windows, and of the about and how-to-play windows.
void RegisterMenuTemplates();
void RegisterScrollTextTemplates();

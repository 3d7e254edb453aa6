#pragma once

// Registers the window templates ("UIPrefabs/Dialogs/<ClassName>"), the button highlights
// ("Prefabs/ButtonHighlight...") and the window gallery scene "windows-demo" (idempotent).
void RegisterWindowTemplates();

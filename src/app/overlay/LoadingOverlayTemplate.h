#pragma once

// Registers "Prefabs/LoadingOverlay" and the sprites it draws with.
void RegisterLoadingOverlayTemplate();

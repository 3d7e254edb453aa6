#pragma once

// Registers the map's button bar ("UIPrefabs/Dialogs/SagaMenu"), its sprites, and the
// notices the map opens on its return after a level (idempotent).
void RegisterMapReturnContent();

#pragma once

// The daily wheel's window template ("UIPrefabs/Dialogs/SpinWheelStage2") and its sprites
// (idempotent).
void RegisterSpinWheelContent();

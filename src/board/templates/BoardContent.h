#pragma once

// Registers the board's sprites, its object templates (board objects, looks, frames,
// environments) and its debug scenes.
void RegisterBoardContent();
// The templates alone (part of RegisterBoardContent).
void RegisterBoardTemplates();

#pragma once

// Registers the "demo" scene and the sprites it draws: a small showcase of drawing, text,
// particles, tweens, pointer input and sound.
void RegisterDemoScene();

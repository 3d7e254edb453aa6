#pragma once

class GameObject;

// Everything the map brings: its sprites, the chapter and icon templates, and the scene
// "saga" (the normal and second saga map).
class SagaContent {
public:
    static constexpr float kCameraSize = 5;

    // Registers the sprites, templates and the scene (idempotent).
    static void Register();
    // Builds the scene "saga": camera, screen, map, backgrounds, chapters.
    static void BuildScene();
    // The screen object of a built scene ("SagaScreenLogic").
    static GameObject* BuildMap();
};

// The map's part of RegisterGameContent(); it runs last so its scene "saga" replaces the
// placeholder.
void RegisterSagaContent();

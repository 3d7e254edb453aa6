#pragma once

class GameObject;

// The scene "EndlessSaga": camera, the endless map with its background and level roots,
// and its screen; plus the sprites of the folder "EndlessSaga" and the marker template.
class EndlessContent {
public:
    static void Register();
    static GameObject* BuildScene();
};

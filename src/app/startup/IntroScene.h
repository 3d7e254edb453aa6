#pragma once

// Registers the "intro" scene (logos, gems, butterflies, wand) and its sprites.
void RegisterIntroScene();

// Builds the camera every scene of the game starts from (tagged "MainCamera").
class GameObject;
GameObject* CreateMainCamera();

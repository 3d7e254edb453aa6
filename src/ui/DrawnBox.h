#pragma once
#include <string>
#include "engine/Math.h"

class GameObject;

// The world box of what an object's tree draws: sprites that have a picture and texts that
// have characters, on active objects, leaving out the subtrees named `skip` (a window's
// full-screen "DimMask", say). False when nothing is drawn.
bool DrawnWorldBox(const GameObject* root, Vector2& lo, Vector2& hi, const std::string& skip = "");

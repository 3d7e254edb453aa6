#pragma once

class GameObject;

// The templates of the story kinds: the coach with its slipper, the stag and its path pieces,
// the spider and its puff, and the dress fragments with their glows (their looks are in
// content/Looks/BoardKinds.json).
namespace StoryKindTemplates {
void RegisterEffects();
GameObject* Coach();
GameObject* Deer();
GameObject* DeerPathSlot();
GameObject* Spider();
GameObject* DressFragment();
}  // namespace StoryKindTemplates

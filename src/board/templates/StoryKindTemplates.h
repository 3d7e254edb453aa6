#pragma once

class GameObject;

// The templates and sprites of the story kinds: the coach with its slipper, the stag and its
// path pieces, the spider and its puff, and the dress fragments with their glows.
namespace StoryKindTemplates {
void RegisterSprites();
GameObject* Coach();
GameObject* Deer();
GameObject* DeerPathSlot();
GameObject* Spider();
GameObject* DressFragment();
}  // namespace StoryKindTemplates

#pragma once

// The power-up buttons of every type with their kind's behaviour and tuning, and the art the
// kinds make on the board (characters, wand, arrows, stars, cracks, puffs, coat markers).
namespace PowerupTemplates {
void Register();
}

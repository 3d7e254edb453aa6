#pragma once
#include <string>
#include <vector>

// The heroine models beside the board ("Characters/" plus a character name): a figure of
// separate parts (shadow, hair, body, head, eyes, arms) on a pose node that the model's
// state machine moves, one motion for every trigger the heroine can be sent.
namespace CharacterTemplates {
void Register();
// Every character name the levels and the level prompt can ask for.
const std::vector<std::string>& Names();
// Every trigger the models answer, in the order the heroine's table lists them.
const std::vector<std::string>& Triggers();
}  // namespace CharacterTemplates

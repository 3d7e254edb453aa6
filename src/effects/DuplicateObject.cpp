/*
 * Clones the object under its own parent on start; a count of zero or less makes none.
 */
#include "effects/DuplicateObject.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

void DuplicateObject::Start() {
    GameObject* original = objectToClone.get();
    if (!original) return;
    for (int i = 0; i < numberOfCopies; ++i) Instantiate(original, original->transform()->parent());
}

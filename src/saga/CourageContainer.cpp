/*
 * Compares the stars with the target and shows or hides the box, the text and the button to match,
 * skipping a reference that is empty.
 */
#include "saga/CourageContainer.h"
#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"
#include "ui/buttons/UIButton.h"

void CourageContainer::SetNumbers(int stars, int target_stars) {
    // 19 of 20 stars closes it and 20 of 20 opens it.
    if (stars < target_stars) SetClosed();
    else SetOpened();
}

void CourageContainer::SetClosed() {
    opened = false;
    if (GameObject* b = box.get()) b->SetActive(true);
    if (TextMesh* t = text.get()) t->gameObject()->SetActive(false);
    if (UIButton* b = button.get()) b->gameObject()->SetActive(true);
}

void CourageContainer::SetOpened() {
    opened = true;
    if (GameObject* b = box.get()) b->SetActive(false);
    if (TextMesh* t = text.get()) t->gameObject()->SetActive(false);
    if (UIButton* b = button.get()) b->gameObject()->SetActive(false);
}

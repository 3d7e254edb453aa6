/*
 * Gives board objects their default look and placement. The methods act on the object's own sprite
 * and transform and do nothing to a part that is absent.
 */
#include "board/objects/BoardObject.h"
#include "board/level/Board.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"

void BoardObject::Fade() {
    if (SpriteRenderer* sr = OwnSprite()) sr->color = fadeColor;
}

void BoardObject::UnFade() {
    if (SpriteRenderer* sr = OwnSprite()) sr->color = Color::white();
}

void BoardObject::Activate(bool a) {
    // Recorded even when there is no scene object to switch.
    active = a;
    if (gameObject()) gameObject()->SetActive(a);
}

void BoardObject::PlaceLocal(const Vector3& localPos) {
    if (transform()) transform()->localPosition = localPos;
}

Vector2 BoardObject::ScreenPosition(int row, int col) const {
    // Without a board every cell gives (0, 0).
    if (!board) return {0, 0};
    Vector3 p = board->GetLocalPos(row, col, 0);
    return {p.x, p.y};
}

SpriteRenderer* BoardObject::OwnSprite() const {
    return gameObject() ? gameObject()->GetComponent<SpriteRenderer>() : nullptr;
}

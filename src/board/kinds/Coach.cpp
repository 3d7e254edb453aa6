#include "board/kinds/Coach.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

void Coach::SetColor(int colorValue) {
    TileColors c = colorValue >= 0 && colorValue < static_cast<int>(TileColors::Total) ? static_cast<TileColors>(colorValue)
                                                                                     : TileColors::None;
    SetTileColor(c);
    if (SpriteRenderer* sr = OwnSprite()) {
        const std::string& s = colorSprites[static_cast<size_t>(c)];
        if (!s.empty()) sr->sprite = s;
    }
}

void Coach::TempSubstractConnections(int n) {
    temp_connection_numbers -= n;
    UpdateSprite();
}

void Coach::EndTempSubstractConnections() {
    temp_connection_numbers = connection_numbers;
    UpdateSprite();
}

void Coach::UpdateSprite() {
    if (Transform* t = transform() ? transform()->Find("count") : nullptr)
        if (auto* text = t->gameObject()->GetComponent<TextMesh>()) text->text = std::to_string(connection_numbers);
}

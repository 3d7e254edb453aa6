/*
 * Turns an interface picture into one draw item, sized by its UIRect or, without one, by the
 * sprite's own size. The item is centred on the rectangle, not on the pivot.
 */
#include "engine/render/UIImage.h"
#include <algorithm>
#include <cmath>
#include "engine/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/UIRect.h"

Vector2 UIImage::LocalSize() const {
    if (auto* r = GetComponent<UIRect>()) return r->size;
    return sprite.empty() ? Vector2{100, 100} : SpriteLibrary::Size(sprite);
}

void UIImage::CollectLocal(std::vector<DrawItem>& out) const {
    Vector3 pos = transform()->position();
    Vector3 s = transform()->lossyScale();
    Vector2 size = LocalSize();
    Vector2 pivotOffset{0, 0};
    if (auto* r = GetComponent<UIRect>()) {
        Rect rc = r->rect();
        // The signed scale carries the middle to the other side of the pivot when the element is
        // mirrored; the size below takes the absolute scale, and the flips record the sign.
        pivotOffset = {(rc.x + rc.width / 2) * s.x, (rc.y + rc.height / 2) * s.y};
    }
    Vector2 drawn{size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
    if (preserveAspect && !sprite.empty()) {
        Vector2 natural = SpriteLibrary::Size(sprite);
        if (natural.x > 0 && natural.y > 0) {
            // The smaller ratio fits the whole picture inside: a 50 x 50 sprite in 200 x 100 gets
            // factor 2 and draws at 100 x 100.
            float k = std::min(drawn.x / natural.x, drawn.y / natural.y);
            drawn = natural * k;
        }
    }
    DrawItem d;
    d.kind = DrawKind::UIImage;
    d.source = Ref<Component>(const_cast<UIImage*>(this));
    d.objectName = gameObject()->name;
    d.sprite = sprite;
    if (!sprite.empty() && !SpriteLibrary::Exists(sprite)) {
        d.missingSprite = true;
        SpriteLibrary::ReportMissing(sprite);
    }
    d.color = FinalColor();
    d.center = {pos.x + pivotOffset.x, pos.y + pivotOffset.y};
    d.size = drawn;
    d.rotation = transform()->worldRotationZ();
    d.flipX = s.x < 0;
    d.flipY = s.y < 0;
    d.z = pos.z;
    out.push_back(std::move(d));
}

#pragma once
#include <memory>
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Material.h"

class Canvas;
struct DrawItem;

// Base of flat interface elements: colour, optional material, and its canvas.
class UIGraphic : public Behaviour {
public:
    Color color = Color::white();
    std::shared_ptr<Material> material;   // none: plain colour
    bool raycastTarget = true;

    UIGraphic() = default;
    UIGraphic(const UIGraphic&) = default;

    // The nearest canvas above (or on) this object; none when it has none.
    Canvas* canvas() const;
    // Size in local units: the element's UIRect, else the content's own size.
    virtual Vector2 LocalSize() const = 0;
    // Colour with the material's "_Color" and the canvas groups' alpha applied.
    Color FinalColor() const;
    // Items in canvas units (overlay: pixels; camera canvases: world), converted by the caller.
    virtual void CollectLocal(std::vector<DrawItem>& out) const = 0;
};

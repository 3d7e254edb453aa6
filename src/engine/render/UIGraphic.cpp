/*
 * Finds an element's canvas and works out its final colour from its own colour, the material's
 * tint and the canvas groups' alpha.
 */
#include "engine/render/UIGraphic.h"
#include "engine/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"

Canvas* UIGraphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Color UIGraphic::FinalColor() const {
    Color c = color;
    if (material && material->HasProperty("_Color")) c = c * material->GetColor("_Color");
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

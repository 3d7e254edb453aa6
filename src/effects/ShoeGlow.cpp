/*
 * Drives a colour back and forth between two ends by reading it from whatever draws the object,
 * moving it a little toward the target and writing it back. No phase is stored: Update tells from
 * the colour itself which end has been reached and then swaps the target.
 */
#include "effects/ShoeGlow.h"
#include <cmath>
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"

bool ShoeGlow::ColorsEqual(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) <= 0.025f && std::fabs(a.g - b.g) <= 0.025f && std::fabs(a.b - b.b) <= 0.025f;
}

// The renderer's material colour, else its own tint, else the interface image's colour.
Color ShoeGlow::Current() const {
    if (auto* r = GetComponent<Renderer>()) {
        if (r->HasMaterial()) return r->MaterialTint();
        if (auto* s = dynamic_cast<SpriteRenderer*>(r)) return s->color;
    }
    if (auto* img = GetComponent<UIImage>()) return img->color;
    return Color::white();
}

// Must pick its destination in the same order as Current, or Update would read one colour and
// write another.
void ShoeGlow::Apply(const Color& c) {
    if (auto* r = GetComponent<Renderer>()) {
        if (r->HasMaterial()) {
            r->material()->SetColor(c);
            return;
        }
        if (auto* s = dynamic_cast<SpriteRenderer*>(r)) {
            s->color = c;
            return;
        }
    }
    if (auto* img = GetComponent<UIImage>()) img->color = c;
}

void ShoeGlow::Start() { initialColor = targetColor = Current(); }

void ShoeGlow::Update() {
    Color current = Current();
    // Easing only approaches its target, so arrival is judged within a tolerance; alpha plays no
    // part in it.
    if (ColorsEqual(current, initialColor))
        targetColor = Color(initialColor.r * minValue, initialColor.g * minValue, initialColor.b * minValue,
                            initialColor.a * minValue);
    else if (ColorsEqual(current, targetColor))
        targetColor = initialColor;
    // With speed 7 and a frame of 1/30 s this is about 0.084 of the remaining way.
    float f = Mathf::Clamp01(speed * std::pow(Time::deltaTime, 1.3f));
    Apply(Color::Lerp(current, targetColor, f));
}

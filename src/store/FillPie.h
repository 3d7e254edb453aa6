#pragma once
#include <string>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;
class SpriteRenderer;
class TextMesh;

// One slice of the wheel: its prize count (the caption), its weight in the draw and its
// prize kind, with the parts the window animates.
class FillPie : public Behaviour {
public:
    Ref<TextMesh> caption;
    float chance = 0;
    Ref<GameObject> borderEffect;
    Ref<GameObject> prize;       // where the prize image starts its flight to the panel
    Ref<GameObject> icon;        // prize image (a sprite)
    Ref<GameObject> icon2;       // second prize image, for prizes drawn from two sprites
    Vector3 icon2Scaling{1, 1, 1};
    std::string powerupName = "magic";
    Ref<GameObject> wholeIcon;   // shrinks and grows in the animated fill
    Ref<SpriteRenderer> image;   // the slice's own face

    FillPie() = default;
    FillPie(const FillPie&) = delete;

    std::string CaptionText() const;
    // The caption read as an integer; 0 when it does not read.
    int Count() const;
};

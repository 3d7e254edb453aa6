#pragma once
#include <string>

class GameObject;
class TextMesh;

// How a self-closing banner grows its background around its text.
struct BannerFactors {
    float sprite;        // background sprites: m x this
    float evolution;     // the ornament shown without a holiday
    float decorator;     // the holiday's decorations
    bool hideEvolutionFirst;
};

// Sets the text and scales every active sprite of the banner to it (at least 0.6 of the
// ornament's measure), then shows the ornament or the holiday's decorations.
void FitBannerToText(GameObject* banner, TextMesh* messageText, GameObject* evolution, const std::string& text,
                     const BannerFactors& factors);

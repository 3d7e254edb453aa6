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

inline constexpr BannerFactors kTimedBannerFactors{1.6f, 1.6f, 1.6f, true};
// The level-end and the win banners.
inline constexpr BannerFactors kLevelEndBannerFactors{1.5f, 1.6f, 1.5f, false};

// The fit grows the plate by (the text / twice the plate as the template wears it) x the sprite
// factor, so the template's plate scale sets the room round a text: a plate of scale
// factor / (2 x room) ends at room x the text's size.
constexpr float BannerPlateScale(const BannerFactors& f, float room) { return f.sprite / (2 * room); }

// Sets the text and scales every active sprite of the banner to it (at least 0.6 of the
// ornament's measure), then shows the ornament or the holiday's decorations.
void FitBannerToText(GameObject* banner, TextMesh* messageText, GameObject* evolution, const std::string& text,
                     const BannerFactors& factors);

#pragma once
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;
class SpriteRenderer;

// Draws the scenery of whichever chapter background its renderer shows (rebuilt when the
// sprite changes), hides it with the renderer, and dims ground and scenery while the
// material's "_EffectAmount" marks the chapter as not reached yet.
class MapBackdrop : public Behaviour {
public:
    static constexpr float kDimmed = 0.55f;

    MapBackdrop() = default;
    MapBackdrop(const MapBackdrop&) = delete;

    void Start() override;
    void LateUpdate() override;

    // Builds the scenery now (the map calls it before the first frame is drawn).
    void Refresh();
    const std::string& shownSprite() const { return shown_; }
    int PieceCount() const;

private:
    void Rebuild(const std::string& sprite);
    void ApplyDim(float dim);
    Ref<GameObject> holder_;
    std::string shown_;
    bool built_ = false;
    float dim_ = 0;
    std::vector<Color> baseColors_;
};

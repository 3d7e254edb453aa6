#pragma once
#include <string>
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;
class SpriteRenderer;
class TextMesh;

// One level's icon on a map: the shown number, the stars, a padlock while locked or hidden,
// the coming-soon badge on the first hidden level, and the press feedback.
class LevelIcon : public Behaviour {
public:
    static constexpr const char* kPadlockTemplate = "Prefabs/padlock";
    static constexpr const char* kComingSoonTemplate = "Prefabs/ComingSoon";

    bool isLocked = false;
    int numStars = 2;
    int levelNum = 1;
    bool fairyLevel = false;
    Ref<SpriteRenderer> starSpriteRenderer;
    Ref<TextMesh> levelText;
    bool down = false;
    Color oldColor = Color::black();
    Ref<GameObject> padlock;
    bool fileExists = true;
    int currentFirstHiddenLevel = 0;
    Ref<GameObject> pumpkinObject;
    DateTime dueDate;
    bool isVisible = true;

    LevelIcon() = default;
    LevelIcon(const LevelIcon& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<LevelIcon>(*this); }

    void Awake() override;
    void Update() override;

    void SetLevelText(const std::string& text);
    void SetStarSprite(const std::string& sprite);
    bool IsLocked() const;
    bool IsVisible() const { return isVisible; }
    void UpdateVisuals();

    void OnDown();
    void OnCancel();
    void OnPressed();
    void OnFadeTo(float target, float duration);
    void EnableClingAnim(bool enable);
    void ShowOriginalElements(bool show);
    void ShowPumpkin(bool show);
    void CreatePadlockIfLocked();
    void CreatePumpkin();
    void DestroyPumpkin(bool no_effects);
    void UpdateTimeCounterText();

    // The renderer of the icon's face (on the icon's own object).
    SpriteRenderer* Face() const;
    bool HasActivePadlock() const;

private:
    void Release();
    void DestroyPadlock();
};

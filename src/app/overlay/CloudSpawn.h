#pragma once
#include <functional>
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/tween/Ease.h"

class BranchGrow;
class Camera;
class GameObject;
class ParticleSystem;
class TextMesh;

// The one full-screen overlay: it covers every scene change (caption, growing branches,
// particles) and doubles as the dim backdrop behind modal windows. Made once by the
// controller from "Prefabs/LoadingOverlay"; it survives every scene load.
class CloudSpawn : public Behaviour {
public:
    enum class TransitionType { In = 0, Out = 1 };

    // World units the overlay covers at scale 1 in landscape.
    static constexpr float kReferenceWidth = 18.432f;
    static constexpr float kReferenceHeight = 13.824f;
    static constexpr Color transparency = Color(1, 1, 1, 0);

    // Set on the template.
    float transitionInTime = 0;
    float transitionOutTime = 0;
    Ease transitionOutType = Ease::InQuad;
    Ref<GameObject> loadingText;
    Ref<GameObject> background;
    Ref<BranchGrow> branch1, branch2;
    Ref<ParticleSystem> particles;
    Ref<GameObject> hintBox;
    Ref<TextMesh> hintText;
    // Draws the overlay above every scene camera while it covers a scene change.
    Ref<Camera> overlayCamera;

    // Read by windows, map screens and the intro.
    bool visible = false;                  // the modal backdrop is up
    bool pause = false;                    // last opened as a modal backdrop
    bool isOverlayVisible = false;         // up for a scene change
    bool callActionDelayedStarted = false; // a delayed action is pending

    int anim_stage = 0;
    float anim_time = 0;
    int oldScreenWidth = -1, oldScreenHeight = -1;
    float camera_size = -1;

    // The board's tutorial pointer and text, which must draw above the overlay while it is
    // up; the board scene installs this (none elsewhere).
    static inline std::function<std::vector<GameObject*>()> boardTutorialObjects;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartTransitionIn(std::function<void()> action);
    void StartTransitionOut(std::function<void()> action);
    // `behind`: the window the backdrop goes right behind (default: the top window).
    void StartPauseTransitionIn(std::function<void()> action, Transform* behind = nullptr);
    void StartPauseTransitionOut(std::function<void()> action);
    // While up as the modal backdrop, it moves right behind `window` (the new top window),
    // so that every window under that one is dimmed with the scene.
    void KeepBehind(Transform* window);
    void ScaleToScreen();
    void ShowHint(bool show) {}
    bool isLoadingOverlayVisible() const { return isOverlayVisible; }

private:
    Routine CallActionDelayed(std::function<void()> action, TransitionType type, float time);
    Routine RestoreBoardLayers(float delay);
    void LowerBoardLayers();
    void SetCaption(const std::string& text);
    void PlaceCaption(const std::string& text);
    std::string CaptionBase() const;
    TextMesh* Caption() const;
    void SetOpacityNow(float alpha);
    void ReturnPooledTexts();
    void PlaceInFront(bool inFront);
    void PlaceBehind(Transform* window);
    void PlayPanelSound();

    int screenListenerId_ = 0;
};

#pragma once
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "ui/windows/UIWindowBase.h"

class ParticleSystem;

// A window that fades in and out, fits itself to the screen, takes the back key, dresses up
// for holidays and may localise its texts.
class UIWindow : public UIWindowBase {
public:
    // Set on the template.
    bool autoLocalized = false;
    float transitionInTime = 0;     // 0 or less becomes 0.1 when the window is created
    float transitionInTimer = 0;    // time since the first frame (stops growing at 20x)
    float transitionOutTime = 0;
    float transitionOutTimeMultiplier = 1;
    Ease transitionOutType = Ease::InQuad;
    static constexpr Color transparency = Color(1, 1, 1, 0);
    // Design size of a window in landscape, in world units.
    static constexpr float referenceWidth = 18.432f;
    static constexpr float referenceHeight = 13.824f;
    int oldScreenWidth = -1, oldScreenHeight = -1;   // -1, -1: never fitted
    float x_scale = 1, y_scale = 1;
    bool scale = false;             // grow in from a tenth at the first fit; shrink when closing
    Ref<ParticleSystem> particles;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    virtual void ScaleToScreen();
    virtual void OnScreenSizeChanged(int width, int height);
    virtual void OnBackButton();
    // Fades out, then closes. A window already closing ignores further requests.
    virtual void StartClosing();
    virtual void SetHollyDayFluff();

    // Drops the opener's actions for this one, then closes.
    void StartClosing(ActionList::Fn action);
    void InitLocalizedStrings();
    bool HasFinishedShowing() const { return transitionInTimer > 5 * transitionInTime; }
    bool IsClosing() const { return closing_; }

protected:
    // The fit shared by the window classes with the reference size chosen by the caller.
    void FitToScreen(float refLandscapeW, float refLandscapeH, float refPortraitW, float refPortraitH);
    // The UIWindow part of closing (no backdrop handling).
    void BeginFadeOut();
    // Visible world height and width of the main camera (camera size 5 when there is none).
    static float VisibleHeight();
    static float VisibleWidth();

    bool closing_ = false;

private:
    int screenListenerId_ = 0;
};

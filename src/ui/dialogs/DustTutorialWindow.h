#pragma once
#include "ui/windows/UIInteractiveWindow.h"

class Animator;
class GameObject;
class UIText;

// The window of the map's fairy-dust tutorial, shown over the store: an animated fairy-dust
// box, the message that the dust was earned and, once the map's sequence asks for it, the
// tap prompt. It grants nothing; the map's sequence drives it and closes it.
class DustTutorialWindow : public UIInteractiveWindow {
public:
    static inline const std::string kBounceState = "DustBoxBounceLoop";
    static inline const std::string kTapToSkip = "TapToSkipp";

    Ref<GameObject> cinematic;
    Ref<UIText> message, message_tap;
    Ref<GameObject> message_box, message_box_tap;
    Ref<GameObject> message_bgd1, message_bgd2, message_bgd3, message_bgd4;
    Ref<GameObject> blurr;

    void Start() override;
    void ScaleToScreen() override;
    // Acts as the default button while that button is there and shown; otherwise ignored.
    void OnBackButton() override;

    // The box's state machine (on `cinematic`), or none.
    Animator* CinematicAnimator() const;

    static void RegisterTemplate();
};

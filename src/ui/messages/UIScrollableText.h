#pragma once
#include <string>
#include "ui/windows/UIInteractiveWindow.h"

class Camera;
class GameObject;
class TextMesh;

// A window showing a long text in a clipped area, scrolled by dragging the text, by
// dragging the bubble of its bar, or by a click on the bar. The text lives on its own layer,
// drawn only by the window's scroll camera, whose viewport is the text area.
class UIScrollableText : public UIInteractiveWindow {
public:
    static constexpr const char* kTextLayer = "ScrollText";

    float height = 0;                 // visible text area, world units (every frame)
    Ref<Camera> scrollCamera;
    Ref<GameObject> textContainer;    // its world y is the text's top edge
    Ref<GameObject> scrollBubble, scrollBar;
    Ref<GameObject> backSprite;       // the panel that defines the text area
    Vector3 lastTouchPos;
    bool bubble_grabbed = false;
    bool click_on_bar = false;
    float bar_height = 0;
    float deltaY = 0;                 // scroll speed, world units a frame
    float dragSpeed = 1;              // damping of deltaY

    void Start() override;
    void Update() override;
    void ScaleToScreen() override;

    virtual float GetTextHeight();
    void SetText(const std::string& text);
    void SetCameraViewPort();
    void UpdateDrag();
    void UpdateScroll();
    void UpdateScrollBubble();
    bool UpdateBar(UIInputEvent* event);
    void JumpToBubble(UIInputEvent* event);

private:
    TextMesh* Text() const;
    float Top() const;
    float Bottom() const;
    // Where the container sits when the text's end is at the area's bottom.
    float EndY();
    static Vector3 WorldPoint(UIInputEvent* event);
    static float WorldHeight(GameObject* go);
    void SetY(GameObject* go, float y);
};

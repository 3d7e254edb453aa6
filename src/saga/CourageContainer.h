#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class TextMesh;
class UIButton;

// A chapter's star box: closed (box and button) below the target, opened (all hidden) at it.
class CourageContainer : public Behaviour {
public:
    Ref<UIButton> button;
    Ref<GameObject> box;
    Ref<TextMesh> text;
    bool opened = false;

    CourageContainer() = default;
    CourageContainer(const CourageContainer&) = default;
    COMPONENT_CLONE(CourageContainer)

    void SetNumbers(int stars, int target_stars);
    void SetClosed();
    void SetOpened();
};

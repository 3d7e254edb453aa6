#pragma once
#include <string>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

// A scene button that darkens briefly when tapped and carries a text child "Text".
class DialogButton : public Behaviour {
public:
    DialogButton() = default;
    DialogButton(const DialogButton&) = default;
    COMPONENT_CLONE(DialogButton)

    void SetText(const std::string& text);
    void OnTapped();

private:
    Routine UdpateTappedVisual();
    void Tint(const Color& c);
};

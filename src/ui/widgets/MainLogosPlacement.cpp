/*
 * Recomputes the Anchor's alignment and offset from the screen's aspect ratio every frame, so a
 * rotation or resize takes effect at once. The offsets derive from the one saved in Start, not
 * from the current one, so the factors do not pile up.
 */
#include "ui/widgets/MainLogosPlacement.h"
#include "effects/Anchor.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

void MainLogosPlacement::Start() {
    if (::Anchor* a = gameObject()->GetComponent<::Anchor>()) initialOffset = {a->offset.x, a->offset.y};
}

void MainLogosPlacement::Update() {
    ::Anchor* a = gameObject()->GetComponent<::Anchor>();
    if (!a || Screen::height() <= 0) return;
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    if (aspect < 1) {
        a->horizontalAlign = ::Anchor::HAlign::Center;
        // 1080x2160 is 0.5 and takes 3.2; 640x960 is about 0.667 and takes 2.8; 768x1024 is 0.75
        // and keeps part of the x offset.
        if (aspect < 0.57f)
            a->offset = {0, initialOffset.y * 3.2f, 0};
        else if (aspect < 0.67f)
            a->offset = {0, initialOffset.y * 2.8f, 0};
        else
            a->offset = {initialOffset.x * 0.65f, initialOffset.y * 1.3f, 0};
    } else {
        a->verticalAlign = ::Anchor::VAlign::Center;
        a->horizontalAlign = ::Anchor::HAlign::Center;
        a->offset = {initialOffset.x, initialOffset.y, 0};
    }
}

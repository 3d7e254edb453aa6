/*
 * Fits the level-end banner to its text and schedules its closing, with the duration counted from
 * the fade-in's end.
 */
#include "ui/messages/UIGlimriseMessage.h"
#include "engine/GameObject.h"
#include "ui/messages/BannerFit.h"

void UIGlimriseMessage::SetText(const std::string& text) {
    FitBannerToText(gameObject(), messageText.get(), evolution.get(), text, kLevelEndBannerFactors);
}

void UIGlimriseMessage::Start() {
    UIWindow::Start();
    Invoke([this] { StartClosing(); }, duration + transitionInTime, "StartClosing");
}

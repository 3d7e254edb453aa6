/*
 * Fits a notice to its text and schedules its closing once the fade-in and the display duration
 * have passed.
 */
#include "ui/messages/UITimedMessage.h"
#include "engine/GameObject.h"
#include "ui/messages/BannerFit.h"

void UITimedMessage::SetText(const std::string& text) {
    FitBannerToText(gameObject(), messageText.get(), evolution.get(), text, kTimedBannerFactors);
}

void UITimedMessage::Start() {
    UIWindow::Start();
    Invoke([this] { StartClosing(); }, duration + transitionInTime, "StartClosing");
}

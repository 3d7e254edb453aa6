/*
 * Wires the Continue button to close the window, fills in its label and the two texts, and picks
 * the message's line spacing from the device language.
 */
#include "ui/dialogs/ConfirmMessage.h"
#include "app/text/Locale.h"
#include "engine/render/TextMesh.h"
#include "ui/buttons/UITextButton.h"

void ConfirmMessage::Start() {
    UIInteractiveWindow::Start();
    if (UITextButton* b = continueButton.get()) {
        b->OnPress.Add([this] { StartClosing(); });
        b->SetText(Locale::GetString("CONTINUE"));
    }
    if (TextMesh* t = messageText.get()) {
        const std::string device = Locale::DetectLocale();
        // rfind with position 0 is a prefix test, so a locale such as "zh-TW" matches as well as
        // plain "zh".
        const bool cjk = device.rfind("ja", 0) == 0 || device.rfind("zh", 0) == 0 || device.rfind("ko", 0) == 0;
        t->lineSpacing = cjk ? 1.3f : 0.9f;
    }
}

void ConfirmMessage::SetText(const std::string& title, const std::string& message) {
    if (titleText) titleText->text = title;
    if (messageText) messageText->text = message;
}

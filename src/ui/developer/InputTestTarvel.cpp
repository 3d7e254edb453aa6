/*
 * Edits an identifier as plain text and writes it to the preferences for other code to read. Start
 * loads the stored values and wires the buttons; after that each edit of the text goes through
 * ShowTarvel, so the label follows the string. The two settings are saved at different moments:
 * the server choice at each press, the identifier only on confirmation.
 */
#include "ui/developer/InputTestTarvel.h"
#include "engine/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "ui/buttons/UIDualStateButton.h"
#include "ui/buttons/UITextButton.h"

void InputTestTarvel::ShowTarvel() {
    if (TextMesh* t = tarvelText.get()) t->text = tarvel;
}

void InputTestTarvel::Start() {
    UIInteractiveWindow::Start();
    force_close_overlay = true;
    // The text is "0" unless a stored one replaces it. Digits are appended to whatever stands
    // here, so pressing 5 gives "05" until the clear button empties it.
    tarvel.assign(1, '0');
    std::string stored = PlayerPrefs::GetString(kTarvelKey, "");
    if (!stored.empty()) tarvel = stored;
    ShowTarvel();
    use_test_server = PlayerPrefs::GetString(kServerKey, "") == "true";
    if (UIDualStateButton* b = testSetverButton.get()) {
        b->OnPress.Add([this] { SetTestSetver(); });
        b->SetState(use_test_server ? UIDualStateButton::State::Down : UIDualStateButton::State::Up);
    }
    if (UIButton* b = defaultButton.get()) b->OnPress.Add([this] { SetTarvel(); });
    for (int d = 0; d < 10; ++d)
        if (UITextButton* b = digitButtons[static_cast<size_t>(d)].get())
            b->OnPress.Add([this, d] { EnterNumber(std::to_string(d)); });
    if (UITextButton* b = clearButton.get()) b->OnPress.Add([this] { ClearTarvel(); });
}

void InputTestTarvel::EnterNumber(const std::string& number) {
    // Appended a character at a time: gcc 12 warns falsely about a string append here.
    for (char c : number) tarvel.push_back(c);
    ShowTarvel();
}

void InputTestTarvel::ClearTarvel() {
    tarvel.clear();
    ShowTarvel();
}

void InputTestTarvel::SetTestSetver() {
    use_test_server = !use_test_server;
    PlayerPrefs::SetString(kServerKey, use_test_server ? "true" : "false");
    if (UIDualStateButton* b = testSetverButton.get())
        b->SetState(use_test_server ? UIDualStateButton::State::Down : UIDualStateButton::State::Up);
}

void InputTestTarvel::SetTarvel() {
    // An empty identifier is not written, so clearing the pad and confirming keeps the one stored
    // before.
    if (!tarvel.empty()) {
        PlayerPrefs::SetString(kTarvelKey, tarvel);
        PlayerPrefs::SetString(kDataKey, "true");
    }
    if (!IsClosing() && !IsClosed()) StartClosing();
}

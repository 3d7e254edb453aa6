#pragma once
#include <array>
#include <string>
#include "ui/windows/UIInteractiveWindow.h"

class TextMesh;
class UIDualStateButton;
class UITextButton;

// A testers' pad for a progress-restore identifier and the choice of the test server; it only
// stores them in the preferences.
class InputTestTarvel : public UIInteractiveWindow {
public:
    static constexpr const char* kTarvelKey = "TEST_RESTORE_TARVEL";
    static constexpr const char* kDataKey = "TEST_RESTORE_DATA";
    static constexpr const char* kServerKey = "TEST_RESTORE_USE_TEST_SERVER";

    std::array<Ref<UITextButton>, 10> digitButtons;
    Ref<TextMesh> tarvelText;
    std::string tarvel = "0";
    Ref<UIDualStateButton> testSetverButton;
    Ref<UITextButton> clearButton;
    bool use_test_server = false;

    void Start() override;
    void EnterNumber(const std::string& number);
    void ClearTarvel();
    void SetTestSetver();
    void SetTarvel();

private:
    void ShowTarvel();
};

#pragma once
#include <functional>
#include <string>
#include <vector>
#include "ui/messages/UIScrollableText.h"

class UIButton;

// Title, version, publisher and developer, the help, terms and privacy links, credits and the
// privacy notices, in a scrolling window. Every link asks first (SureExit).
class About : public UIScrollableText {
public:
    std::vector<Ref<TextMesh>> texts;       // at least 23
    std::vector<Ref<GameObject>> elements;  // stacked top to bottom
    std::vector<Ref<UIButton>> links;       // bound by the template

    static constexpr const char* kVersion = "1.3.0";

    void Start() override;
    void Update() override;
    float GetTextHeight() override;

    void OpenSupport();
    void OpenTerms();
    void OpenPrivacy();
    void OpenCaliforniaPrivacyRights();
    void OpenDNSMI();
    void OpenChildrenPrivacyPolicy();
    void OpenVessar();
    void OpenUrl(const std::string& url);

    // Addresses for the device locale (Locale::DetectLocale), from the configuration.
    static std::string GetSupportURL();
    static std::string GetTermsURL();
    static std::string GetPrivacyURL();
    // The same for a given locale code.
    static std::string GetSupportURL(const std::string& locale);
    static std::string GetTermsURL(const std::string& locale);
    static std::string GetPrivacyURL(const std::string& locale);
    static std::string GetVessarURL(const std::string& textLocale);
    static std::string GetAppVersionString() { return kVersion; }

private:
    // Confirms, then opens the address the getter gives when Yes is pressed.
    void OpenLink(std::function<std::string()> address);
};

/*
 * Fills a scrolling window with product, legal and credit texts and opens the web links in it.
 * Start writes translated texts and configured address captions into numbered slots, then stacks
 * the elements. Each link passes a getter to OpenLink, which hides the scrolled text behind a
 * confirmation and hands the resulting address to OpenUrl. The addresses come from configuration
 * settings, some of them chosen by locale.
 */
#include "ui/menus/About.h"
#include "app/startup/MainController.h"
#include "app/text/Locale.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "ui/UIManager.h"
#include "ui/menus/ScrollLayout.h"
#include "ui/menus/SureExit.h"

namespace {
// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is not scanned. The comparison is case-sensitive.
bool AboutStartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// A link's address: the setting for the first language prefix the locale starts with, else
// the default setting. Settings are "<base>" and "<base>_<prefix>".
std::string ByLanguage(const std::string& base, const std::string& locale, std::initializer_list<const char*> prefixes) {
    // With "de_DE" the prefix "de" matches and "<base>_de" is read; if that is empty, the loop
    // breaks and the default setting is used. The Chinese entries are full codes, so "zh_HK"
    // matches neither and also gets the default.
    for (const char* p : prefixes) {
        if (!AboutStartsWith(locale, p)) continue;
        std::string v = MainController::GetConfigValue(base + "_" + p);
        if (!v.empty()) return v;
        break;
    }
    return MainController::GetConfigValue(base);
}

std::string Shown(const char* key) { return MainController::GetConfigValue(key); }
}  // namespace

std::string About::GetSupportURL(const std::string& locale) {
    return ByLanguage("AboutSupportURL", locale, {"ru", "fr", "it", "de", "es", "ja", "ko", "zh_TW", "zh_CN", "pt"});
}
std::string About::GetTermsURL(const std::string& locale) {
    return ByLanguage("AboutTermsURL", locale, {"ru", "it", "es", "fr", "pt", "de", "ja", "zh_TW", "zh_CN", "ko"});
}
std::string About::GetPrivacyURL(const std::string& locale) {
    return ByLanguage("AboutPrivacyURL", locale, {"ru", "it", "es", "fr", "pt", "de", "ja", "zh_TW", "zh_CN", "ko"});
}
std::string About::GetSupportURL() { return GetSupportURL(Locale::DetectLocale()); }
std::string About::GetTermsURL() { return GetTermsURL(Locale::DetectLocale()); }
std::string About::GetPrivacyURL() { return GetPrivacyURL(Locale::DetectLocale()); }

// Unlike the prefix lookups above, this needs the exact code "ru_RU"; a plain "ru" gets the
// default address.
std::string About::GetVessarURL(const std::string& textLocale) {
    if (textLocale == "ru_RU") {
        std::string ru = MainController::GetConfigValue("AboutHomeURL_ru");
        if (!ru.empty()) return ru;
    }
    return MainController::GetConfigValue("AboutHomeURL");
}

void About::Start() {
    UIScrollableText::Start();
    struct Entry { int index; const char* key; int wrap; };
    // Indexes 6, 8, 10, 18, 20 and 22 are left out on purpose: they take address captions from the
    // configuration further down. A new entry must not reuse those numbers.
    static const Entry kTexts[] = {
        {0, "ABOUT_TITLE", 24}, {1, "ABOUT_VERSION", 24}, {2, "ABOUT_PUBLISHER", 28}, {3, "ABOUT_DEVELOPER", 28},
        {4, "ABOUT_VISIT", 28}, {5, "ABOUT_CUSTOMER_SUPPORT", 28}, {7, "ABOUT_TERMS_OF_USE", 28},
        {9, "ABOUT_PRIVACY_POLICY", 28}, {11, "CREDITS", 28}, {12, "CREDITS_VESSAR", 28},
        {13, "CREDITS_VESSAR_TITLES", 66}, {14, "CREDITS_KESTROW", 28}, {15, "CREDITS_KESTROW_TITLES", 66},
        {16, "ABOUT_ZEMBRIC", 28}, {17, "ABOUT_CALIFORNIA_PRIVACY_RIGHTS", 28}, {19, "ABOUT_DNSMI", 28},
        {21, "ABOUT_CHILDREN_PRIVACY_POLICY", 28},
    };
    auto set = [this](int i, const std::string& text) {
        // A template with fewer slots, or with an unbound one, just loses that text.
        if (i < static_cast<int>(texts.size()) && texts[i]) texts[i]->text = text;
    };
    for (const Entry& e : kTexts) {
        std::string text = Locale::GetWrappedString(e.key, e.wrap);
        // Only the version line has a placeholder: "Version %1" would become "Version 1.3.0". A
        // translation without "%1" is shown unchanged.
        if (e.index == 1)
            if (size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, kVersion);
        set(e.index, text);
    }
    set(6, Shown("AboutSupportShown"));
    set(8, Shown("AboutTermsShown"));
    set(10, Shown("AboutPrivacyShown"));
    set(18, Shown("AboutCaliforniaShown"));
    set(20, Shown("AboutDNSMIShown"));
    set(22, Shown("AboutChildrenShown"));
    ScrollLayout::Stack(this, elements, 3.5f, true);
}

void About::Update() {
    ScrollLayout::Wheel(this);
    UIScrollableText::Update();
}

float About::GetTextHeight() { return ScrollLayout::ContentHeight(textContainer.get()); }

// The getter is called only once the player confirms, so the locale and settings are read at that
// moment. Both callbacks end with the camera enabled again, the first directly and the second
// through OpenUrl, and both check that this window still exists.
void About::OpenLink(std::function<std::string()> address) {
    // The scrolled text would draw over the confirmation.
    if (Camera* cam = scrollCamera.get()) cam->SetEnabled(false);
    Ref<About> self(this);
    UIManager::Instance()->ShowInteractiveWindow<SureExit>(
        [self] {
            if (self && self->scrollCamera) self->scrollCamera->SetEnabled(true);
        },
        [self, address] {
            if (self) self->OpenUrl(address());
        });
}

void About::OpenUrl(const std::string& url) {
    // This comes before the address check so that a rejected address still leaves the scrolled
    // text visible. An empty setting is rejected too, as it has neither prefix.
    if (Camera* cam = scrollCamera.get()) cam->SetEnabled(true);
    // Only web pages: an address from the settings never reaches the opener as an option
    // or a local file.
    if (!AboutStartsWith(url, "https://") && !AboutStartsWith(url, "http://")) {
        Debug::LogWarning("About: not a web address, not opened: " + url);
        return;
    }
    Application::OpenURL(url);
}

void About::OpenSupport() { OpenLink([] { return GetSupportURL(); }); }
void About::OpenTerms() { OpenLink([] { return GetTermsURL(); }); }
void About::OpenPrivacy() { OpenLink([] { return GetPrivacyURL(); }); }
void About::OpenCaliforniaPrivacyRights() { OpenLink([] { return MainController::GetConfigValue("AboutCaliforniaPrivacyURL"); }); }
void About::OpenDNSMI() { OpenLink([] { return MainController::GetConfigValue("AboutDNSMIURL"); }); }
void About::OpenChildrenPrivacyPolicy() { OpenLink([] { return MainController::GetConfigValue("AboutChildrenPrivacyURL"); }); }
// The home page follows the game's current text locale, while the support, terms and privacy links
// follow the detected device locale.
void About::OpenVessar() { OpenLink([] { return GetVessarURL(Locale::currentLocale); }); }

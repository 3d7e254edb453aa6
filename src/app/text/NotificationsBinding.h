#pragma once
#include <string>

// The device bridge for the default language and country.
class NotificationsBinding {
public:
    // Language and country joined as "{0}_{1}" ("es_ES"); on desktop taken from the locale
    // environment (LC_ALL, LC_MESSAGES, LANG), "en_US" when none is set.
    static std::string Native_GetLanguage();
    // The raw platform locale name ("es_MX.UTF-8"), as the environment gives it.
    static std::string PlatformLocaleName();
};

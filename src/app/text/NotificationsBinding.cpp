/*
 * Turns the locale environment into a language_country pair by cutting encoding and modifier
 * suffixes and unifying the separator, so "es-MX.UTF-8" comes out as "es_MX".
 */
#include "app/text/NotificationsBinding.h"
#include <cstdlib>

std::string NotificationsBinding::PlatformLocaleName() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "";
}

std::string NotificationsBinding::Native_GetLanguage() {
    const std::string name = PlatformLocaleName();
    std::string base = name.substr(0, name.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") return "en_US";
    const size_t sep = base.find_first_of("_-");
    const std::string language = base.substr(0, sep);
    // A name without a country keeps the separator: "fr" gives "fr_".
    const std::string country = sep == std::string::npos ? "" : base.substr(sep + 1);
    return language + "_" + country;
}

/*
 * Chooses the player's locale, loads its text table and answers look-ups, with optional wrapping.
 * DetectLocale turns the system language into a code such as pt_BR; LoadLocale then replaces the
 * shared table and sets font, face and title sprites for that code, which has to happen before
 * look-ups find anything. Table bytes are repaired on loading, so later readers meet valid UTF-8.
 * Wrapping decodes to code points, breaks at blanks and encodes again.
 */
#include "app/text/Locale.h"
#include <algorithm>
#include <cctype>
#include <pugixml.hpp>
#include "app/text/NotificationsBinding.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "engine/Resources.h"

namespace {
// Wrapping counts characters, so texts are handled as code points. Bytes that are not valid
// UTF-8 pass through one by one rather than being dropped.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the number of bytes that follow, and -1 marks a byte that
        // cannot lead. The bytes E3 81 82 have two followers and make 0x3000 + 0x40 + 0x02 =
        // 0x3042, one character for wrapping.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the text fails here, before its missing bytes are read.
        bool ok = extra >= 0 && i + extra < s.size();
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xDC00 + c);   // a lone byte, re-encoded as itself by EncodeUtf8
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// The text with every byte that does not start a well-formed UTF-8 sequence (overlong forms,
// surrogates and values past U+10FFFF included) replaced by U+FFFD, so no reader downstream
// meets broken characters; `repaired` tells whether anything changed.
std::string RepairUtf8(const std::string& s, bool& repaired) {
    repaired = false;
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // C0, C1 and F5 upwards never start a valid sequence and get length 0, as does a stray
        // continuation byte.
        size_t len = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            // The second byte's range rules out the overlong forms, surrogates and too-large values.
            const unsigned char lo = k > 1 ? 0x80 : c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
            const unsigned char hi = k > 1 ? 0xBF : c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
            ok = cc >= lo && cc <= hi;
        }
        if (!ok) {
            out += "\xEF\xBF\xBD";
            repaired = true;
            // The next byte is tried as a lead of its own, so E0 80 80 yields three replacement
            // marks, not one.
            ++i;
            continue;
        }
        out.append(s, i, len);
        i += len;
    }
    return out;
}

std::string ClearEnters(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

// One locale's assets as resource paths. The code is matched whole, so a locale without a row has
// no font and no titles.
struct LocaleResources {
    const char* code;
    const char* font;
    const char* title;
    const char* shortTitle;
};

// FontFaceFor compares a row's font with this path to pick the bold face, so a new Latin or
// Cyrillic row has to use it to be drawn in bold.
constexpr const char* kLatinFont = "Fonts/GRD65__U";
const LocaleResources kResources[] = {
    {"en_US", kLatinFont, "TitleSprites/Logo_en_US", "TitleSprites/Small_logo_en_US"},
    {"de_DE", kLatinFont, "TitleSprites/Logo_en_US", "TitleSprites/Small_logo_en_US"},
    {"fr_FR", kLatinFont, "TitleSprites/Logo_fr_FR", "TitleSprites/Small_logo_en_US"},
    {"it_IT", kLatinFont, "TitleSprites/Logo_it_IT", "TitleSprites/Small_logo_it_IT"},
    {"es_ES", kLatinFont, "TitleSprites/Logo_es_ES", "TitleSprites/Small_logo_en_US"},
    {"es_LA", kLatinFont, "TitleSprites/Logo_es_LA", "TitleSprites/Small_logo_en_US"},
    {"pt_BR", kLatinFont, "TitleSprites/Logo_pt_BR", "TitleSprites/Small_logo_en_US"},
    {"ru_RU", kLatinFont, "TitleSprites/Logo_ru_RU", "TitleSprites/Small_logo_ru_RU"},
    {"ja_JP", "Fonts/MYingHei_JIS0208C", "TitleSprites/Logo_ja_JP", "TitleSprites/Small_logo_en_US"},
    {"ko_KR", "Fonts/YDGothic230", "TitleSprites/Logo_ko_KR", "TitleSprites/Small_logo_ko_KR"},
    {"zh_CN", "Fonts/MYingHeiBold18030C", "TitleSprites/Logo_zh_CN", "TitleSprites/Small_logo_zh_CN"},
    {"zh_TW", "Fonts/MYingHeiC-Bold-Big5HKSCS", "TitleSprites/Logo_zh_TW", "TitleSprites/Small_logo_zh_TW"},
};

// Null for an unlisted code; the functions built on it then return an empty string.
const LocaleResources* ResourcesOf(const std::string& code) {
    for (const auto& r : kResources)
        if (code == r.code) return &r;
    return nullptr;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

// ---------------------------------------------------------------- detection

std::string Locale::DetectLocale() { return DetectLocale(GetSystemLanguage(), NotificationsBinding::Native_GetLanguage()); }

// The device text matters only for Chinese without a named script and for Spanish: es_MX gives
// es_LA, while es_ES.UTF-8 gives es_ES. A language without a case of its own falls to en_US.
std::string Locale::DetectLocale(SystemLanguage language, const std::string& deviceLocale) {
    switch (language) {
        case SystemLanguage::Chinese: return StartsWith(deviceLocale, "zh_TW") ? "zh_TW" : "zh_CN";
        case SystemLanguage::ChineseSimplified: return "zh_CN";
        case SystemLanguage::ChineseTraditional: return "zh_TW";
        case SystemLanguage::French: return "fr_FR";
        case SystemLanguage::German: return "de_DE";
        case SystemLanguage::Italian: return "it_IT";
        case SystemLanguage::Japanese: return "ja_JP";
        case SystemLanguage::Korean: return "ko_KR";
        case SystemLanguage::Portuguese: return "pt_BR";
        case SystemLanguage::Russian: return "ru_RU";
        case SystemLanguage::Spanish: return StartsWith(deviceLocale, "es_ES") ? "es_ES" : "es_LA";
        case SystemLanguage::Other: break;
    }
    return "en_US";
}

// Reads the language from the part of the platform name before the first separator, in lower case:
// pt_BR.UTF-8 gives pt and so Portuguese. English has no entry in the list and comes out as Other,
// which DetectLocale maps to en_US.
Locale::SystemLanguage Locale::GetSystemLanguage() {
    const std::string name = NotificationsBinding::PlatformLocaleName();
    std::string lang;
    for (char c : name) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        lang.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // The whole name is searched below, because the loop stopped before the script: zh_Hant_TW
    // leaves only zh in lang.
    if (lang == "zh") {
        // Only a script names the Chinese form; a country alone leaves it to the device text.
        if (name.find("Hans") != std::string::npos) return SystemLanguage::ChineseSimplified;
        if (name.find("Hant") != std::string::npos) return SystemLanguage::ChineseTraditional;
        return SystemLanguage::Chinese;
    }
    static const std::pair<const char*, SystemLanguage> kLanguages[] = {
        {"fr", SystemLanguage::French},   {"de", SystemLanguage::German},     {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},     {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},  {"es", SystemLanguage::Spanish},
    };
    for (const auto& [code, language] : kLanguages)
        if (lang == code) return language;
    return SystemLanguage::Other;
}

// ---------------------------------------------------------------- loading

std::string Locale::FontFor(const std::string& locale) {
    const LocaleResources* r = ResourcesOf(locale);
    return r ? r->font : "";
}

std::string Locale::TitleSpriteFor(const std::string& locale) {
    const LocaleResources* r = ResourcesOf(locale);
    return r ? r->title : "";
}

std::string Locale::ShortTitleSpriteFor(const std::string& locale) {
    const LocaleResources* r = ResourcesOf(locale);
    return r ? r->shortTitle : "";
}

void Locale::LoadLocale(const std::string& locale) {
    // Emptied first because LoadTexts keeps a key already present; otherwise texts of the former
    // locale would win over the new ones.
    texts.clear();
    // Latin-American Spanish shares the Spanish table.
    const std::string code = locale == "es_LA" ? "es_ES" : locale;
    std::string file = "Texts/texts_" + code;
    auto text = Resources::LoadText(file);
    if (!text) {
        Debug::Log("Cannot load texts for locale " + code + " from file " + file);
        // The fallback changes only the texts: locale, font and titles below still follow the
        // requested code.
        file = "Texts/texts_en_US";
        text = Resources::LoadText(file);
        if (!text) Debug::LogError("[Locale] the en_US text table Texts/texts_en_US is missing too: texts show their keys");
    }
    if (text) LoadTexts(*text, file);
    // The requested code is used from here on, not the shared table's, so es_LA keeps its own
    // title sprite.
    currentLocale = locale;
    currentFont = FontFor(locale);
    currentFontFace = FontFaceFor(locale);
    titleSprite = TitleSpriteFor(locale);
    shortTitleSprite = ShortTitleSpriteFor(locale);
    if (currentFont.empty()) Debug::LogWarning("[Locale] no font for locale " + locale);
}

// Adds to the table without clearing it. Text that does not parse is logged and leaves the table
// as it was.
void Locale::LoadTexts(const std::string& xml, const std::string& source) {
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_string(xml.c_str());
    if (!ok) {
        Debug::LogError("[Locale] " + source + " is not valid XML: " + ok.description());
        return;
    }
    for (pugi::xml_node table : doc.children("texts")) {
        for (pugi::xml_node entry : table.children("text")) {
            pugi::xml_attribute key = entry.attribute("key");
            pugi::xml_attribute value = entry.attribute("value");
            if (!key || !value) {
                Debug::LogWarning("[Locale] " + source + ": text entry without key or value skipped: " + key.value());
                continue;
            }
            bool badKey = false, badValue = false;
            // Keys are repaired before the duplicate test, so two broken keys that come out alike
            // count as one.
            const std::string k = RepairUtf8(key.value(), badKey);
            if (texts.count(k)) continue;   // the first entry of a key wins
            std::string v = RepairUtf8(value.value(), badValue);
            if (badKey || badValue)
                Debug::LogWarning("[Locale] " + source + ": text \"" + k + "\" holds bytes that are not UTF-8; they show as " +
                                  "\xEF\xBF\xBD");
            // Sequences escaped twice in the file survive the parser's decoding; undo them.
            v = Locale::ReplaceAll(v, "&#xA;", "\n");
            v = Locale::ReplaceAll(v, "&#xD;", "\r");
            v = Locale::ReplaceAll(v, "&#x9;", "\t");
            v = Locale::ReplaceAll(v, "&quot", "\"");
            v = Locale::ReplaceAll(v, "&apos;", "'");
            v = Locale::ReplaceAll(v, "&lt;", "<");
            v = Locale::ReplaceAll(v, "&gt;", ">");
            // The ampersand has to be last: undone earlier, it could form a new sequence such as
            // &lt; out of &amp;lt; and that would be decoded a second time.
            v = Locale::ReplaceAll(v, "&amp;", "&");
            texts.emplace(k, std::move(v));
        }
    }
}

// ---------------------------------------------------------------- look-ups

std::string Locale::GetString(const std::string& key, bool clearEnters) {
    auto it = texts.find(key);
    if (it == texts.end()) {
        Debug::Log("[Locale] string not found: " + key);
        return key;
    }
    return clearEnters ? ClearEnters(it->second) : it->second;
}

std::string Locale::GetWrappedString(const std::string& key, int lineLenght, bool clearEnters) {
    return WrappString(GetString(key, false), lineLenght, clearEnters);
}

std::string Locale::ReplaceAll(std::string text, const std::string& token, const std::string& value) {
    // An empty token would match wherever the search stands, and the loop would not end.
    if (token.empty()) return text;
    // The search resumes behind the inserted value, so a value that contains the token is not
    // replaced again: changing a to aa turns aba into aabaa.
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

// Splits at the existing breaks and wraps each piece with a count of its own. With clearEnters no
// break is left, so the whole text is wrapped as one line.
std::string Locale::WrappString(const std::string& source, int lineLenght, bool clearEnters) {
    const std::string text = clearEnters ? ClearEnters(source) : source;
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        out += WrapLine(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start), lineLenght);
        if (nl == std::string::npos) break;
        out += '\n';
        start = nl + 1;
    }
    return out;
}

// Builds the line word by word. A word carries the blank before it, and when adding the word
// brings the count to lineLenght or more, that blank turns into a line break. A single long word
// is not split. For aa bb cc with 5, the count runs to 2, then 5, which breaks before bb and
// restarts at 3, then 6, which breaks before cc.
std::string Locale::WrapLine(const std::string& source, int lineLenght) {
    const std::u32string line = Decode(source);
    // A length of 0 (or less) means no wrapping.
    if (lineLenght <= 0 || line.size() <= static_cast<size_t>(lineLenght)) return source;
    std::u32string out, word;
    int lineLen = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char32_t c = line[i];
        const bool last = i + 1 == line.size();
        // A blank before "!" stays in the word, so "!" keeps to the word before it.
        const bool breakPoint = c == U' ' && !(i + 1 < line.size() && line[i + 1] == U'!');
        if (breakPoint || last) {
            // The last character has no later step to add it, so it joins the word here; a blank
            // at the very end is dropped.
            if (last && c != U' ') word.push_back(c);
            lineLen += static_cast<int>(word.size());
            if (lineLen >= lineLenght) {
                std::replace(word.begin(), word.end(), U' ', U'\n');
                lineLen = static_cast<int>(word.size());
            }
            out += word;
            word.clear();
        }
        // The blank that ended a word is added after the clear and so opens the next word.
        if (!last) word.push_back(c);
    }
    return TextLayout::EncodeUtf8(out);
}

// ---------------------------------------------------------------- fonts

std::string Locale::FontFaceFor(const std::string& locale) {
    const std::string font = FontFor(locale);
    if (font.empty()) return "";
    // The renderer draws with DejaVu faces: the bold face stands in for the display font of the
    // Latin and Cyrillic locales, the plain face for the East Asian ones.
    return font == kLatinFont ? "DejaVuSans-Bold" : "DejaVuSans";
}

// Acts on the state LoadLocale left, so objects made before a change of locale need another call.
// Without a known face the texts keep the font they have.
void Locale::SetFonts(GameObject* tartgetObject) {
    if (currentFont.empty() || currentFontFace.empty() || !tartgetObject) return;
    for (TextMesh* text : tartgetObject->GetComponentsInChildren<TextMesh>(false)) text->font = currentFontFace;
}

#pragma once
#include <map>
#include <string>

class GameObject;

// Every visible text of the game in the player's language: the text table, the locale's font
// and its two title images, picked once at start-up.
class Locale {
public:
    // The platform's system language, as the detection table needs it.
    enum class SystemLanguage {
        Chinese, ChineseSimplified, ChineseTraditional, French, German, Italian, Japanese, Korean,
        Portuguese, Russian, Spanish, Other
    };

    static inline std::string currentLocale = "en_US";
    static inline std::map<std::string, std::string> texts;
    // Resource names; the font and sprite services turn them into the real things.
    static inline std::string currentFont;
    // The face SetFonts gives to texts (the renderer's DejaVu faces).
    static inline std::string currentFontFace;
    static inline std::string titleSprite;
    static inline std::string shortTitleSprite;

    static std::string DetectLocale();
    // The table of detection, for a given system language and device locale text ("es_MX").
    static std::string DetectLocale(SystemLanguage language, const std::string& deviceLocale);
    // The system language of this machine (from the locale environment on desktop).
    static SystemLanguage GetSystemLanguage();

    static void LoadLocale(const std::string& locale);
    // Fills the table from XML text (first entry of a key wins); `source` names it in log lines.
    // Bytes that are not UTF-8 are logged and replaced by U+FFFD.
    static void LoadTexts(const std::string& xml, const std::string& source = "the text table");

    static std::string GetString(const std::string& key, bool clearEnters = false);
    static std::string GetWrappedString(const std::string& key, int lineLenght, bool clearEnters = false);
    // The text with every `token` (a placeholder such as "%1") replaced by `value`.
    static std::string ReplaceAll(std::string text, const std::string& token, const std::string& value);
    static std::string WrappString(const std::string& source, int lineLenght, bool clearEnters = false);
    // Wraps one line at blanks so no line grows past lineLenght characters (not bytes).
    static std::string WrapLine(const std::string& line, int lineLenght);

    static void SetFonts(GameObject* tartgetObject);
    static const std::string& GetFont() { return currentFont; }
    static const std::string& GetTitleSprite() { return titleSprite; }
    static const std::string& GetShortTitleSprite() { return shortTitleSprite; }

    // Per-locale resources.
    static std::string FontFor(const std::string& locale);
    static std::string FontFaceFor(const std::string& locale);
    static std::string TitleSpriteFor(const std::string& locale);
    static std::string ShortTitleSpriteFor(const std::string& locale);
};

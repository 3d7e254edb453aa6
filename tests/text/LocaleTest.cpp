/*
 * Checks how localized text is wrapped, detected, loaded and looked up. The wrapping and detection
 * tests feed tables of inputs to static functions, while the fixture tests write small XML tables
 * under the harness's data directory, point Resources at them, call LoadLocale and then read
 * strings, fonts and sprite names. Locale keeps its loaded texts and current locale in static
 * members, so the fixture resets them after a test and nothing leaks into the next one. The last
 * test reads the shipped English table directly with pugixml and checks it against the keys the
 * code uses.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include "app/text/Locale.h"
#include "common/GameHarness.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/Resources.h"
#include "store/RewardManager.h"

using Lang = Locale::SystemLanguage;

// Lines are not simply packed up to the limit. At 10, "four five" is nine characters and still
// splits, while "five six" at eight stays together; at 8, "Bravo !" fits as the first line but
// "Super !", equally long, splits. A rewrite that measures just the visible characters of a line
// would fail these rows.
TEST(WordWrap, BreaksAtBlanksCountingCharacters) {
    struct Case {
        const char* line;
        int length;
        const char* wrapped;
    };
    const Case cases[] = {
        {"one two three four five six", 10, "one two\nthree\nfour\nfive six"},
        {"Bravo ! Super !", 8, "Bravo !\nSuper\n!"},      // the blank before "!" breaks with its word
        {"one two three ", 10, "one two\nthree"},          // a blank at the very end is dropped
        {"one two three", 0, "one two three"},             // 0: no wrapping
        {"short", 10, "short"},
        {"exactly ten", 11, "exactly ten"},
        {"a incomprehensibilities b", 6, "a\nincomprehensibilities\nb"},   // a long word is never split
        {"日本語 日本語", 8, "日本語 日本語"},                   // 7 characters, though 19 bytes
        {"日本語 日本語 日本語", 8, "日本語 日本語\n日本語"},
        {"这是一个没有空格的很长的句子", 5, "这是一个没有空格的很长的句子"},   // no blank: no break
    };
    for (const auto& c : cases) EXPECT_EQ(Locale::WrapLine(c.line, c.length), c.wrapped) << c.line;
}

// The last argument decides what happens to line breaks already in the text: false wraps line by
// line and keeps them, true turns them into blanks first and wraps the result as one line.
TEST(WordWrap, WrappedStringsKeepOrJoinTheirLines) {
    EXPECT_EQ(Locale::WrappString("one two three\nfour five six", 8, false), "one two\nthree\nfour\nfive\nsix");
    EXPECT_EQ(Locale::WrappString("one two\nthree four", 40, true), "one two three four");
    // Joined, the text has 18 characters, so it is wrapped again at 9 and the old break after
    // "two" comes back as a new one.
    EXPECT_EQ(Locale::WrappString("one two\nthree four", 9, true), "one two\nthree\nfour");
    // An empty line between two others must survive, even at the smallest limit.
    EXPECT_EQ(Locale::WrappString("a\n\nb", 1, false), "a\n\nb");
}

// The system language decides, and the device text refines just plain Spanish and plain Chinese.
// "es_ES" keeps Spain while other or empty text gives es_LA; "zh_TW" gives Traditional while
// "zh_HK" gives zh_CN. Where the language already names the script, the device text is ignored. A
// language without a table of its own ends at en_US.
TEST(LocaleDetection, MapsSystemLanguageAndDeviceText) {
    struct Case {
        Lang language;
        const char* device;
        const char* locale;
    };
    const Case cases[] = {
        {Lang::Spanish, "es_MX", "es_LA"},   {Lang::Spanish, "es_ES", "es_ES"},
        {Lang::Spanish, "", "es_LA"},        {Lang::Chinese, "zh_TW", "zh_TW"},
        {Lang::Chinese, "zh_HK", "zh_CN"},   {Lang::Chinese, "zh_CN", "zh_CN"},
        {Lang::ChineseSimplified, "zh_TW", "zh_CN"}, {Lang::ChineseTraditional, "zh_CN", "zh_TW"},
        {Lang::French, "fr_CA", "fr_FR"},    {Lang::German, "de_AT", "de_DE"},
        {Lang::Italian, "it_IT", "it_IT"},   {Lang::Japanese, "ja_JP", "ja_JP"},
        {Lang::Korean, "ko_KR", "ko_KR"},    {Lang::Portuguese, "pt_PT", "pt_BR"},
        {Lang::Russian, "ru_RU", "ru_RU"},   {Lang::Other, "nl_NL", "en_US"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Locale::DetectLocale(c.language, c.device), c.locale) << c.device;
}

// Without arguments DetectLocale works from the environment. Encoding and modifier suffixes do not
// matter: "es_MX.UTF-8" is treated as es_MX and so gives es_LA, and "de_DE@euro" gives de_DE. "C"
// and an empty value give English.
TEST(LocaleDetection, ReadsTheDesktopLocaleEnvironment) {
    struct Case {
        const char* lang;
        const char* locale;
    };
    const Case cases[] = {
        {"es_MX.UTF-8", "es_LA"}, {"es_ES.UTF-8", "es_ES"}, {"zh_TW.UTF-8", "zh_TW"}, {"zh_SG", "zh_CN"},
        {"de_DE@euro", "de_DE"},  {"C", "en_US"},          {"", "en_US"},            {"pt_BR.UTF-8", "pt_BR"},
    };
    // A pointer from getenv may go stale once setenv changes the variable, so the texts are copied
    // before anything is set. Afterwards the saved pointers are tested for null but no longer read
    // through.
    const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
    std::string keep[3];
    // A std::string must not be built from a null pointer, hence the empty text for an unset
    // variable.
    for (int i = 0; i < 3; ++i) keep[i] = saved[i] ? saved[i] : "";
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    // LC_ALL and LC_MESSAGES outrank LANG by convention, so they are cleared first; otherwise the
    // machine's own settings could decide the result.
    for (const auto& c : cases) {
        ::setenv("LANG", c.lang, 1);
        EXPECT_EQ(Locale::DetectLocale(), c.locale) << c.lang;
    }
    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The null test tells a variable that was unset from one that was empty, and each goes back to
    // its former state. The checks above use EXPECT, which does not leave the function, so this
    // runs after a mismatch too.
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) ::setenv(names[i], keep[i].c_str(), 1);
        else ::unsetenv(names[i]);
    }
}

// Fixture with an English and a Spanish table of its own, so the expected strings do not depend on
// the shipped texts.
class LocaleTables : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        content = dataDir / "content";
        // ONLY_EN is missing from the Spanish table, so finding it proves that the English table
        // was read.
        Put("Texts/texts_en_US.xml", R"(<texts><text key="HELLO" value="Hello"/><text key="ONLY_EN" value="English"/></texts>)");
        // This table holds the awkward cases: a key given twice, an element that is not a text, a
        // text without a key, and sequences escaped twice. In ESCAPED the XML parser undoes one
        // level and leaves the second to Locale, while the newline in LINES is already real after
        // parsing.
        Put("Texts/texts_es_ES.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<texts>
  <text key="HELLO" value="Hola"/>
  <text key="HELLO" value="Buenas"/>
  <note key="IGNORED" value="x"/>
  <text key="ESCAPED" value="a&amp;#xA;b &amp;quot;q&amp;quot; &amp;lt;c&amp;gt; &amp;amp;amp;"/>
  <text key="LINES" value="uno dos&#xA;tres cuatro"/>
  <text value="no key"/>
</texts>)");
        Resources::SetContentRoot(content.string());
    }
    // The content root and the Locale members are static and outlive the fixture, so they are put
    // back by hand before the base class cleans up.
    void TearDown() override {
        Resources::SetContentRoot(GLIMRISE_CONTENT_DIR);
        Locale::texts.clear();
        Locale::currentLocale = "en_US";
        GameHarness::TearDown();
    }
    void Put(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((content / rel).parent_path());
        // Binary mode writes the bytes unchanged. The stream is a temporary, so the file is
        // flushed and closed at the end of this statement and can be loaded at once.
        std::ofstream(content / rel, std::ios::binary) << text;
    }
    std::filesystem::path content;
};

// es_LA has no table here and takes its strings from es_ES, yet it stays the current locale and
// has its own large logo. The small logo is the English one.
TEST_F(LocaleTables, LatinAmericanSpanishReadsTheSpanishTable) {
    Locale::LoadLocale("es_LA");
    EXPECT_EQ(Locale::currentLocale, "es_LA");
    EXPECT_EQ(Locale::GetString("HELLO"), "Hola");   // the first entry of a key wins
    EXPECT_EQ(Locale::GetTitleSprite(), "TitleSprites/Logo_es_LA");
    EXPECT_EQ(Locale::GetShortTitleSprite(), "TitleSprites/Small_logo_en_US");
    EXPECT_EQ(Locale::GetFont(), "Fonts/GRD65__U");
    // Sharing the Spanish table is the normal path and must not be logged as a failed load.
    EXPECT_FALSE(Debug::Contains("Cannot load texts"));
}

TEST_F(LocaleTables, DoublyEscapedSequencesAndNewlines) {
    Locale::LoadLocale("es_ES");
    // Only "&quot" is undone, so its semicolon stays.
    EXPECT_EQ(Locale::GetString("ESCAPED"), "a\nb \";q\"; <c> &amp;");
    EXPECT_EQ(Locale::GetString("LINES"), "uno dos\ntres cuatro");
    EXPECT_EQ(Locale::GetString("LINES", true), "uno dos tres cuatro");
    EXPECT_EQ(Locale::GetWrappedString("LINES", 40, false), "uno dos\ntres cuatro");
    EXPECT_EQ(Locale::GetWrappedString("LINES", 9, true), "uno dos\ntres\ncuatro");
    EXPECT_EQ(Locale::texts.count("IGNORED"), 0u);
}

TEST_F(LocaleTables, MissingTableFallsBackToEnglishAndMissingKeysShowThemselves) {
    // Lines logged earlier are dropped, so the messages found below come from this load and these
    // lookups.
    Debug::ClearLines();
    Locale::LoadLocale("ja_JP");
    EXPECT_TRUE(Debug::Contains("Cannot load texts for locale ja_JP from file Texts/texts_ja_JP"));
    // Falling back changes where the texts come from, not the locale: font and logo stay Japanese.
    EXPECT_EQ(Locale::currentLocale, "ja_JP");
    EXPECT_EQ(Locale::GetString("ONLY_EN"), "English");
    EXPECT_EQ(Locale::GetFont(), "Fonts/MYingHei_JIS0208C");
    EXPECT_EQ(Locale::GetTitleSprite(), "TitleSprites/Logo_ja_JP");
    EXPECT_EQ(Locale::GetString("NOT_A_KEY"), "NOT_A_KEY");
    EXPECT_TRUE(Debug::Contains("[Locale] string not found: NOT_A_KEY"));
    // The key itself is returned for a missing text, and having no blank it is not broken at 3.
    EXPECT_EQ(Locale::GetWrappedString("NOT_A_KEY", 3), "NOT_A_KEY");
}

// Bytes that are not UTF-8 are logged with the file and the entry and show as U+FFFD; sound
// characters around them, and in the other entries, stay.
TEST_F(LocaleTables, BytesThatAreNotUtf8AreLoggedAndReplaced) {
    // "\xFF" and "b" are separate literals because a hex escape takes in as many hex digits as
    // follow, so "\xFFb" would be read as one escape.
    const struct {
        const char* bytes;
        const char* shown;
    } cases[] = {
        {"a\xFF" "b", "a\uFFFDb"},                       // never a UTF-8 byte
        {"a\xC3", "a\uFFFD"},                            // cut short at the end
        {"\xC0\xAF", "\uFFFD\uFFFD"},                    // overlong "/"
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},          // a surrogate
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xE2\x82" "x\xE2\x82\xAC", "\uFFFD\uFFFDx\u20AC"},   // one per byte broken off, then a whole one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Put("Texts/texts_en_US.xml", std::string("<texts><text key=\"GOOD\" value=\"caf\xC3\xA9\"/><text key=\"BAD\" value=\"") +
                                         c.bytes + "\"/></texts>");
        // Cleared for each case, or the message from the first one would satisfy the later checks.
        Debug::ClearLines();
        Locale::LoadLocale("en_US");
        EXPECT_EQ(Locale::GetString("BAD"), c.shown);
        EXPECT_EQ(Locale::GetString("GOOD"), "caf\xC3\xA9");
        EXPECT_TRUE(Debug::Contains("[Locale] Texts/texts_en_US: text \"BAD\" holds bytes that are not UTF-8"));
        EXPECT_FALSE(Debug::Contains("\"GOOD\""));
    }
}

// These checks compare names and load no sprite or font. Searching backwards from position 0 finds
// the prefix only at the very start, so the result 0 means "begins with".
TEST_F(LocaleTables, EveryLocaleHasItsResources) {
    const char* codes[] = {"en_US", "fr_FR", "de_DE", "it_IT", "es_ES", "es_LA",
                           "pt_BR", "ru_RU", "ja_JP", "ko_KR", "zh_CN", "zh_TW"};
    for (const char* code : codes) {
        Locale::LoadLocale(code);
        EXPECT_EQ(Locale::currentLocale, code);
        EXPECT_FALSE(Locale::GetFont().empty()) << code;
        EXPECT_EQ(Locale::GetTitleSprite().rfind("TitleSprites/Logo_", 0), 0u) << code;
        EXPECT_EQ(Locale::GetShortTitleSprite().rfind("TitleSprites/Small_logo_", 0), 0u) << code;
    }
    EXPECT_EQ(Locale::TitleSpriteFor("de_DE"), "TitleSprites/Logo_en_US");   // German uses the English logo
}

TEST_F(LocaleTables, SetFontsGivesActiveTextsTheLocalesFace) {
    GameObject* root = GameObject::Create("window");
    TextMesh* title = GameObject::Create("title", root->transform())->AddComponent<TextMesh>();
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    TextMesh* hiddenText = hidden->AddComponent<TextMesh>();
    hidden->SetActive(false);
    const std::string before = hiddenText->font;

    Locale::LoadLocale("ru_RU");
    EXPECT_EQ(Locale::currentFontFace, "DejaVuSans-Bold");
    Locale::SetFonts(root);
    EXPECT_EQ(title->font, "DejaVuSans-Bold");
    EXPECT_EQ(hiddenText->font, before);   // inactive texts are left alone

    // A second change of locale must replace the face set by the first, so SetFonts has to run
    // again after LoadLocale.
    Locale::LoadLocale("ko_KR");
    Locale::SetFonts(root);
    EXPECT_EQ(title->font, "DejaVuSans");
    // A null root is accepted and does nothing that could crash.
    Locale::SetFonts(nullptr);
}

TEST(ShippedTexts, HoldEveryKeyTheCodeLooksUp) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((std::string(GLIMRISE_CONTENT_DIR) + "/Texts/texts_en_US.xml").c_str()));
    std::set<std::string> keys;
    // A text without a key adds an empty string here, as pugixml returns "" for a missing
    // attribute.
    for (pugi::xml_node t : doc.child("texts").children("text")) keys.insert(t.attribute("key").value());
    // This list is kept by hand, so a new fixed key in the code has to be added here to be
    // covered. The reward texts below are taken from RewardManager itself and follow its changes.
    std::vector<std::string> used = {"APP_TITLE_SHORT", "LIVE_TILE_COMPLETED_LEVEL", "LIVE_TILE_LEVEL",
                                     "LIVE_TILE_SCORE", "LIVE_TILE_BUTTERFLIES", "STARS_REWARD_INFO",
                                     "STORE_FAIRYDUST"};
    RewardManager rewards;
    for (const auto& r : rewards.Rewards) {
        used.push_back(r.TopString);
        used.push_back(r.BotString);
    }
    for (const auto& key : used) EXPECT_TRUE(keys.count(key)) << key;
}

/*
 * Dresses labels and faces of a button and keeps them in step while the game runs. Start places
 * and colours the labels, copies them as shadows, gives light ones a rim, adds the highlight and
 * turns the texts into small capitals, in that order, because later steps read what earlier ones
 * set. LateUpdate then compares each label with the text it last recorded, converts changed ones,
 * and carries text, colour, position and scale over to the shadows. The label, shadow, old-text
 * and old-scale lists are parallel, so an index means the same label in each of them.
 */
#include "ui/buttons/StylizedButton.h"
#include "effects/AnimateUV.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include "app/text/Locale.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIText.h"
#include "ui/UITree.h"

namespace {

// Far past any label the game draws; a size tag beyond it is taken as this.
constexpr int kLargestTagFontSize = 500;

// --- UTF-8 and the character classes the conversion needs ---

std::u32string DecodeUtf8(const std::string& s) {
    // The lead byte gives the number of bytes that follow, and each of those adds six bits: C3 A9
    // starts as 3 with one byte to come, and (3 << 6) | 0x29 gives 0xE9. Casing works on whole
    // code points, so the text has to be decoded first.
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        int extra = 0;
        if (c >= 0xF0) { cp = c & 0x07; extra = 3; }
        else if (c >= 0xE0) { cp = c & 0x0F; extra = 2; }
        else if (c >= 0xC0) { cp = c & 0x1F; extra = 1; }
        // For a multi-byte character the last byte, at i + extra, must lie inside the string. A
        // lone C3 at the end has 0 + 1 >= 1 and becomes the replacement character. A single byte
        // cannot fail this test.
        if (i + extra >= s.size() + (extra > 0 ? 0 : 1)) {
            out.push_back(0xFFFD);   // cut short
            break;
        }
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

bool IsWhiteSpace(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Symbols such as + $ < = > are not in the list, so the letter after one stays lower case: "a+b"
// becomes "A+b", while "a-b" becomes "A-B". The curly apostrophe U+2019 falls in the first general
// range and is left out again by the caller.
bool IsPunctuation(char32_t c) {
    if (c < 0x80) {
        switch (c) {
            case '!': case '"': case '#': case '%': case '&': case '\'': case '(': case ')': case '*':
            case ',': case '-': case '.': case '/': case ':': case ';': case '?': case '@': case '[':
            case '\\': case ']': case '_': case '{': case '}':
                return true;
            default:
                return false;
        }
    }
    return c == 0xA1 || c == 0xA7 || c == 0xAB || c == 0xB6 || c == 0xB7 || c == 0xBB || c == 0xBF ||
           (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x2043) || (c >= 0x2045 && c <= 0x2051) ||
           (c >= 0x2053 && c <= 0x205E) || (c >= 0x3001 && c <= 0x3003) || (c >= 0x3008 && c <= 0x3011) ||
           (c >= 0x3014 && c <= 0x301F) || (c >= 0xFF01 && c <= 0xFF03) || (c >= 0xFF05 && c <= 0xFF0A) ||
           (c >= 0xFF0C && c <= 0xFF0F) || c == 0xFF1A || c == 0xFF1B || c == 0xFF1F || c == 0xFF20 ||
           (c >= 0xFF3B && c <= 0xFF3D) || c == 0xFF3F || c == 0xFF5B || c == 0xFF5D;
}

// Latin (with Latin-1 and Extended-A), Greek and Cyrillic letters; others have no case.
char32_t ToUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // 0xF7 is the division sign; without the exception it would turn into the multiplication sign
    // at 0xD7.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    // Must come before the pair rule below, which would turn the dotless i into 0x130, the dotted
    // capital.
    if (c == 0x131) return 'I';
    // Here capitals are even and their small letters odd, so 0x101 goes to 0x100. In the next two
    // ranges it is the other way round, and 0x13A goes to 0x139.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2 == 1) ? c - 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
    // 0x3C2 is the final sigma. The slot 32 below it holds no letter, so it is returned unchanged.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

char32_t ToLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    // As in ToUpper, this has to precede the pair rule, which would give the dotless 0x131.
    if (c == 0x130) return 'i';
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2 == 0) ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

bool IsLower(char32_t c) {
    // These count as small although most come back from ToUpper unchanged, so they do not break a
    // run: "Straße" gives a large S and one small run holding TRAßE.
    if (c == 0xDF || c == 0x17F || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x3C2) return true;   // no single upper form
    return ToUpper(c) != c;
}

}  // namespace

// Traced with "<size=40>play now</size>": the tag sets fontSize to 40 and is cut off, the rest
// becomes "Play Now", and the runs get 40 * 0.8 = 32. The result is "P<size=32>LAY</size>
// N<size=32>OW</size>". The result must not be passed in again, since the letters inside its tags
// would be converted like any others.
std::string StylizedButton::SmallCaps(const std::string& source, float& fontSize) {
    std::string text = source;
    if (text.rfind("<size", 0) == 0) {
        // A tag without digits leaves the caller's size in force.
        size_t d = text.find_first_of("0123456789");
        if (d != std::string::npos) {
            const size_t e = std::min(text.find_first_not_of("0123456789", d), text.size());
            // A number too long for any label (or for an int) draws at the largest size.
            int size = kLargestTagFontSize;
            const auto [end, ec] = std::from_chars(text.data() + d, text.data() + e, size);
            (void)end;
            // from_chars reports a number too big for int through ec and leaves size alone, so the
            // error has to be tested as well as the limit. Both 900 and a twenty-digit number end
            // up at 500.
            if (ec != std::errc() || size > kLargestTagFontSize) {
                Debug::LogWarning("[StylizedButton] the size tag of \"" + text.substr(0, 48) + "\" is past " +
                                  std::to_string(kLargestTagFontSize) + "; drawn at " + std::to_string(kLargestTagFontSize));
                size = kLargestTagFontSize;
            }
            fontSize = static_cast<float>(size);
        }
        // A tag that is not closed takes the whole text with it and leaves an empty label. The
        // closing tags go too, as they would otherwise be cased and drawn as part of the words.
        size_t gt = text.find('>');
        text = gt == std::string::npos ? std::string() : text.substr(gt + 1);
        text = Locale::ReplaceAll(text, "</size>", "");
    }
    std::u32string s = DecodeUtf8(text);
    for (size_t i = 0; i < s.size(); ++i) {
        bool upper = i == 0;
        if (i > 0) {
            char32_t prev = s[i - 1];
            // A letter after a space or punctuation starts a word, but an apostrophe does not:
            // "don't" becomes "Don't", not "Don'T". Reading the already converted neighbour is
            // harmless, because casing changes neither spaces nor punctuation.
            upper = IsWhiteSpace(prev) || (IsPunctuation(prev) && prev != U'\'' && prev != U'\u2019');
        }
        s[i] = upper ? ToUpper(s[i]) : ToLower(s[i]);
    }
    // The cast drops the fraction: a size of 16 gives 12.8 and so a tag of 12.
    const std::string open = "<size=" + std::to_string(static_cast<int>(fontSize * 0.8f)) + ">";
    std::string out;
    for (size_t i = 0; i < s.size();) {
        // Capitals, digits, spaces and punctuation are written at the label's own size and end a
        // run. Gathering a whole run puts one pair of tags round it instead of one round every
        // letter.
        if (!IsLower(s[i])) {
            out += TextLayout::EncodeUtf8(std::u32string(1, s[i]));
            ++i;
            continue;
        }
        std::u32string run;
        while (i < s.size() && IsLower(s[i])) run.push_back(ToUpper(s[i++]));
        out += open + TextLayout::EncodeUtf8(run) + "</size>";
    }
    return out;
}

std::string StylizedButton::ConvertToLowerUppercases(TextMesh* tm) {
    if (!tm) return "";
    if (Locale::currentLocale == "ru_RU" || tm->text == "OK") return tm->text;
    // An unset size is the text's default size.
    float size = static_cast<float>(tm->fontSize > 0 ? tm->fontSize : 16);
    std::string result = SmallCaps(tm->text, size);
    // The size may come from a tag that has just been removed, so it is stored along with the
    // text. Otherwise the capitals would keep the old size while the runs used one worked out from
    // the tag.
    tm->fontSize = static_cast<int>(size);
    tm->text = result;
    return result;
}

std::string StylizedButton::ConvertToLowerUppercases(UIText* ui) {
    if (!ui) return "";
    float size = ui->fontSize;
    std::string result = SmallCaps(ui->text, size);
    ui->fontSize = size;
    ui->text = result;
    return result;
}

void StylizedButton::Start() {
    for (auto& label : textsDisplayed) {
        if (!label) continue;
        Vector3& p = label->transform()->localPosition;
        p.z = textOffset - 0.35f;
        // The colour is set before the rim step, which decides by brightness.
        if (standardColorText) label->color = standardTextColor;
    }
    if (createTextShadow) CreateTextsShadows();
    // A light label gets a dark rim, so it reads on a light or busy button face as well (the
    // shadow copies were made first and keep none).
    for (auto& label : textsDisplayed) {
        // The weighted sum is the perceived brightness. The standard brown gives about 0.17 and
        // gets no rim; white gives 1 and gets one.
        if (!label || label->color.r * 0.2126f + label->color.g * 0.7152f + label->color.b * 0.0722f < 0.5f) continue;
        // The material may be shared with other labels, so a copy takes the rim. An outline colour
        // already present is kept.
        auto rim = label->sharedMaterial ? std::make_shared<Material>(*label->sharedMaterial) : Material::Create("LabelRim");
        if (!rim->HasProperty("_OutlineColor")) rim->SetColor("_OutlineColor", labelRimColor);
        label->sharedMaterial = rim;
    }
    if (createHighlight) CreateHighlight();
    if (convertToTitleCase) {
        for (size_t i = 0; i < textsDisplayed.size(); ++i) {
            if (!textsDisplayed[i]) continue;
            ConvertToLowerUppercases(textsDisplayed[i].get());
            // The shadows were copied before the conversion and still hold the raw text and size.
            CopyToShadow(i);
        }
    }
    // Recorded after the conversion, so LateUpdate does not take the small capitals for a new text
    // and convert their tags. A missing label still gets an entry, which keeps the indices
    // aligned.
    oldTexts.clear();
    oldScalings.clear();
    for (auto& label : textsDisplayed) {
        oldTexts.push_back(label ? label->text : std::string());
        oldScalings.push_back(label ? label->transform()->localScale : Vector3{1, 1, 1});
    }
    if (!animateShine)
        if (AnimateUV* shine = GetComponent<AnimateUV>()) shine->u_speed = 0;
}

void StylizedButton::CopyToShadow(size_t i) {
    // Without shadows the list is empty and every index ends here, so callers need not check.
    if (i >= textsDisplayedShadows.size() || !textsDisplayedShadows[i] || !textsDisplayed[i]) return;
    textsDisplayedShadows[i]->text = textsDisplayed[i]->text;
    textsDisplayedShadows[i]->fontSize = textsDisplayed[i]->fontSize;
}

void StylizedButton::CreateTextsShadows() {
    if (textsDisplayed.empty()) return;
    textsDisplayedShadows.clear();
    for (size_t i = 0; i < textsDisplayed.size(); ++i) {
        TextMesh* label = textsDisplayed[i].get();
        if (!label) {
            // An empty entry holds the place of a missing label; skipping it would pair later
            // labels with the wrong shadow.
            textsDisplayedShadows.emplace_back();
            continue;
        }
        Transform* lt = label->transform();
        GameObject* copy = Instantiate(label->gameObject(), lt->parent());
        // If the label's object carries this component, so does its copy, which would then go on
        // to make shadows of its own.
        for (StylizedButton* sb : copy->GetComponents<StylizedButton>()) Destroy(sb);
        copy->name = "TextShadow" + std::to_string(i);
        // A starting place only: LateUpdate sets the position again from shadowDistance on every
        // frame.
        copy->transform()->localPosition = lt->localPosition + Vector3{0.035f, -0.035f, 0.15f};
        copy->transform()->localScale = lt->localScale;
        TextMesh* shadow = copy->GetComponent<TextMesh>();
        if (shadow) shadow->text = label->text;
        textsDisplayedShadows.emplace_back(shadow);
    }
}

void StylizedButton::CreateHighlight() {
    // The prefab is chosen by the exact sprite name. Any other face gets no highlight, and
    // LateUpdate then asks again each frame while createHighlight is set.
    SpriteRenderer* own = gameObject()->GetComponent<SpriteRenderer>();
    if (!own) return;
    const std::string& s = own->sprite;
    std::string path;
    if (s == "golden_button") path = "Prefabs/ButtonHighlight";
    else if (s == "golden_button_smaller" || s == "golden_button_smaller_0") path = "Prefabs/ButtonHighlightSmaller";
    else if (s == "store_button") path = "Prefabs/ButtonHighlightStore";
    if (path.empty()) return;
    GameObject* h = Instantiate(path, transform());
    if (!h) return;
    h->transform()->localPosition = {0, 0, -0.5f};
    // The store highlight keeps the scale of its prefab; the others are set to the button's own.
    if (s != "store_button") h->transform()->localScale = {1, 1, 1};
    const int layer = gameObject()->layer;
    ForEachInTree(h, [layer](GameObject* g) { g->layer = layer; });
    buttonHighlight = h;
}

void StylizedButton::LateUpdate() {
    if (createTextShadow && textsDisplayedShadows.empty())
        CreateTextsShadows();
    else if (!createTextShadow && !textsDisplayedShadows.empty())
        textsDisplayedShadows.clear();   // the shadow objects stay

    const bool hasShadows = !textsDisplayedShadows.empty();
    if (!textsDisplayed.empty() && (convertToTitleCase || hasShadows)) {
        // The label list may have grown since Start. A new entry has an empty old text, so a label
        // with any text counts as changed.
        oldTexts.resize(textsDisplayed.size());
        oldScalings.resize(textsDisplayed.size(), Vector3{1, 1, 1});
        for (size_t i = 0; i < textsDisplayed.size(); ++i) {
            TextMesh* label = textsDisplayed[i].get();
            if (!label || label->text == oldTexts[i]) continue;
            if (convertToTitleCase) {
                // The new text is fitted into the space the plain one took. With 2.0 by 0.5 before
                // and 2.5 by 0.4 after, k is min(0.8, 1.25) = 0.8. It multiplies the recorded
                // scale, not the current one, so repeated text changes do not add up. An empty
                // text measures zero and is left out, which avoids dividing by it.
                Vector2 before = label->WorldSize();
                ConvertToLowerUppercases(label);
                Vector2 after = label->WorldSize();
                if (before.x != 0 && before.y != 0 && after.x != 0 && after.y != 0) {
                    float k = std::min(before.x / after.x, before.y / after.y);
                    label->transform()->localScale = {k * oldScalings[i].x, k * oldScalings[i].y, oldScalings[i].z};
                }
            }
            CopyToShadow(i);
            // Stores the converted text; storing the raw one would trigger another conversion on
            // the next frame.
            oldTexts[i] = label->text;
        }
    }

    for (size_t i = 0; i < textsDisplayedShadows.size() && i < textsDisplayed.size(); ++i) {
        TextMesh* shadow = textsDisplayedShadows[i].get();
        TextMesh* label = textsDisplayed[i].get();
        if (!shadow || !label) continue;
        // Worked out each frame, so a fading label takes its shadow with it. An opaque white label
        // gives black at 0.5 when inverted, otherwise white at 0.23.
        const Color c = label->color;
        shadow->color = invertedShadow ? Color(1 - c.r, 1 - c.g, 1 - c.b, c.a * 0.5f) : c.WithAlpha(c.a * 0.23f);
        shadow->transform()->localPosition = label->transform()->localPosition + Vector3{shadowDistance, -shadowDistance, 0.15f};
        shadow->transform()->localScale = label->transform()->localScale;
    }

    if (createHighlight && !buttonHighlight)
        CreateHighlight();
    else if (!createHighlight)
        buttonHighlight.reset();
    if (GameObject* h = buttonHighlight.get()) {
        SpriteRenderer* own = gameObject()->GetComponent<SpriteRenderer>();
        // A face can fade through its material or its renderer, so both alphas are multiplied and
        // passed on to the highlight and the shine.
        const float a = own ? own->MaterialTint().a * own->color.a : 1.0f;
        if (SpriteRenderer* hs = h->GetComponentInChildren<SpriteRenderer>(true)) hs->color = Color(0.2f, 0.2f, 0.2f, a);
        if (animateShine)
            if (AnimateUV* shine = GetComponentInChildren<AnimateUV>(true))
                if (auto* sr = shine->GetComponent<SpriteRenderer>()) sr->color = sr->color.WithAlpha(a);
    }
}

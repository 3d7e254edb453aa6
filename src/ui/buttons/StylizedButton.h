#pragma once
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;
class TextMesh;
class UIText;

// Dresses a button object of a template: shadow copies of its labels, a highlight over
// golden and store buttons, and labels in small capitals. Not a button itself.
class StylizedButton : public Behaviour {
public:
    std::vector<Ref<TextMesh>> textsDisplayed;
    std::vector<Ref<TextMesh>> textsDisplayedShadows;   // built at run time
    Ref<GameObject> buttonHighlight;
    bool convertToTitleCase = true;
    bool createTextShadow = true;
    bool standardColorText = true;
    bool createHighlight = true;
    bool animateShine = true;
    float textOffset = 0;
    bool invertedShadow = false;
    // Dark brown: it reads on the gold faces, from their shine to their rim.
    Color standardTextColor{0.27f, 0.15f, 0.04f, 1};
    Color labelRimColor{0.12f, 0.10f, 0.16f, 1};   // round a light label
    float shadowDistance = 0.035f;
    std::vector<std::string> oldTexts;
    std::vector<Vector3> oldScalings;

    StylizedButton() = default;
    StylizedButton(const StylizedButton&) = delete;

    void Start() override;
    void LateUpdate() override;

    void CreateTextsShadows();
    void CreateHighlight();

    // Small capitals: the text title-cased, then every run of lower-case letters written in
    // upper case at 80 % of the label's font size. A leading size tag sets the font size
    // first. Sets the label and returns the new text; "OK" and Russian texts stay as they are.
    static std::string ConvertToLowerUppercases(TextMesh* tm);
    // The same for an interface text (no locale or "OK" exception).
    static std::string ConvertToLowerUppercases(UIText* text);

    // The string steps of the conversion: fontSize is read, and set from a leading size tag.
    static std::string SmallCaps(const std::string& text, float& fontSize);

private:
    void CopyToShadow(size_t i);
};

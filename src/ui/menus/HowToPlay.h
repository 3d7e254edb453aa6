#pragma once
#include <vector>
#include "ui/messages/UIScrollableText.h"

// Ten paragraphs of rules in a scrolling window.
class HowToPlay : public UIScrollableText {
public:
    std::vector<Ref<TextMesh>> texts;       // at least 10
    std::vector<Ref<GameObject>> elements;  // stacked top to bottom

    void Start() override;
    void Update() override;
    float GetTextHeight() override;
};

#pragma once
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class TextMesh;
class UIText;

// The large feedback word over the board centre (praise for a long chain, a cascade). One
// pooled copy: the board takes it, sets its text and activates it. In its 3D-text form it
// pops and returns itself to the pool; with a banner text (variant2Text) it shows in small
// capitals and the banner's own animation gives it back.
class BigFloatingText : public Behaviour {
public:
    std::vector<Ref<TextMesh>> shadows;
    Ref<TextMesh> textMesh;
    std::string oldString;
    float animTime = 1.5f;
    Ref<UIText> variant2Text;

    BigFloatingText() = default;
    COMPONENT_CLONE(BigFloatingText)

    void Awake() override;
    void Update() override;

    void SetString(const std::string& s);
    void Activate();

private:
    Routine Pop(float h);
};

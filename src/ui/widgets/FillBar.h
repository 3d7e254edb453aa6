#pragma once
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"

class GameObject;

// A segmented bar whose items (the direct children, in order) fade in and out: the daily
// wheel's day counter and the coat-of-arms chain progress.
class FillBar : public Behaviour {
public:
    std::vector<float> itemsAlpha;       // target alpha per item, made on first use
    std::vector<Color> originalColors;   // made on first use
    int firstVisibleItem = -1;
    int lastVisibleItem = -1;
    bool initialAnimation = false;
    float showDelay = 0.5f;

    void Start() override;
    void Update() override;

    // Shows items start..end (inclusive) and hides the others (or leaves them alone with
    // ignore_other_items); not immediate, the shown ones fade in one after another.
    void ShowItems(int start, int end, bool immediate, bool ignore_other_items);
    void Initialize();
    int GetItemsCount() const;
    void SetSpriteForAllItems(const std::string& sprite);

private:
    GameObject* Item(int i) const;
    static bool GetColor(GameObject* item, Color& out);
    static void SetAlpha(GameObject* item, float alpha);
    static void SetColor(GameObject* item, const Color& c);
    bool initialized_ = false;
};

/*
 * Multiplies enabled group alphas from the object up to the root: 0.5 below 0.5 gives 0.25, null
 * gives 1.
 */
#include "engine/render/CanvasGroup.h"
#include "engine/GameObject.h"

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1;
    for (const GameObject* g = go; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        for (CanvasGroup* cg : g->GetComponents<CanvasGroup>())
            if (cg->enabled()) a *= cg->alpha;
    return a;
}

/*
 * Builds a disc's slices once, from a template child and the slice builder. The first child
 * becomes slice 0, the builder makes the others around it, and the captions are numbered last so
 * that they cover the children already there too.
 */
#include "store/PopulateWheel.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "store/FillPie.h"

void PopulateWheel::Start() { BuildSlices(); }

void PopulateWheel::BuildSlices() {
    if (built_) return;
    built_ = true;
    Transform* disc = transform();
    if (disc->childCount() == 0) {
        if (!sliceBuilder) return;
        // The builder must leave its slice under the disc, because child 0 is read right after
        // this.
        sliceBuilder(disc);
    }
    GameObject* first = disc->GetChild(0)->gameObject();
    first->name = "Slice_0";
    // Copies the shared material, so a later change to one slice's material does not recolour the
    // others.
    auto ownMaterial = [this](GameObject* slice) {
        if (!useSeparateMaterials) return;
        if (FillPie* pie = slice->GetComponent<FillPie>(); pie && pie->image)
            if (auto m = pie->image->sharedMaterial) pie->image->sharedMaterial = std::make_shared<Material>(*m);
    };
    ownMaterial(first);
    const int m = static_cast<int>(slicesVariants.size());
    for (int i = 1; i < numSlices && sliceBuilder; ++i) {
        GameObject* s = sliceBuilder(disc);
        if (!s) break;
        s->transform()->SetParent(disc, false);
        s->transform()->localScale = {1, 1, 1};
        // With 8 slices, slice 1 stands at -45 degrees and slice 7 at -315.
        s->transform()->localEulerAngles = {0, 0, -i * 360.0f / numSlices};
        s->transform()->localPosition = Vector3::zero();
        s->name = "Slice_" + std::to_string(i);
        if (m > 0) {
            // Faces repeat in cycles of m + 1: with two variants, slices 1 and 2 take them, slice
            // 3 keeps the base face and slice 4 starts again.
            const int j = i % (m + 1);
            if (FillPie* pie = s->GetComponent<FillPie>(); pie && pie->image && j > 0) pie->image->sprite = slicesVariants[j - 1];
        }
        ownMaterial(s);
    }
    for (int c = 0; c < disc->childCount(); ++c)
        if (FillPie* pie = disc->GetChild(c)->gameObject()->GetComponent<FillPie>(); pie && pie->caption)
            pie->caption->text = std::to_string(c + 1);
}

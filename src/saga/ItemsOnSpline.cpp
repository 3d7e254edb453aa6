/*
 * Keeps a row of elements matched to a spline and redoes the layout only when something it depends
 * on has changed. Fill is the entry point: it makes sure control points exist, compares them with
 * the positions recorded by the last layout, and calls Regenerate on a difference. Regenerate
 * records the new positions, builds the spline, reuses or replaces the children and passes them to
 * FillItems, which can also run alone later through the callback it gives the filler.
 */
#include "saga/ItemsOnSpline.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "saga/ContentFiller.h"
#include "saga/NCSpline.h"

ItemsOnSpline::ItemsOnSpline() = default;
ItemsOnSpline::~ItemsOnSpline() = default;
// The recorded positions and the spline are left out, so the copy's first Fill finds nothing
// recorded and builds a spline of its own.
ItemsOnSpline::ItemsOnSpline(const ItemsOnSpline& other)
    : Behaviour(other), numItems(other.numItems), controlPoints(other.controlPoints), content(other.content),
      maximumSpacing(other.maximumSpacing), prevMaximumSpacing(other.prevMaximumSpacing) {}

void ItemsOnSpline::Start() {
    // A zero count differs from that of any existing markers, so the next Fill lays out again even
    // if positions were recorded before.
    numControlPoints = 0;
    prevMaximumSpacing = maximumSpacing;
}

void ItemsOnSpline::CreateDefaultControlPoints() {
    if (controlPoints) return;
    Transform* parent = transform()->parent();
    // The holder is a sibling, not a child: the child count of this object must equal the number
    // of elements for Fill and Regenerate.
    GameObject* holder = GameObject::Create("ControlPoints", parent);
    holder->transform()->SetPosition(transform()->position());
    for (int i = 0; i < kDefaultControlPoints; ++i) {
        GameObject* marker = GameObject::Create("ControlPoint" + std::to_string(i), holder->transform());
        marker->transform()->localScale = {2.5f, 2.5f, 2.5f};
        // Spreads eight markers evenly on a vertical line: index 0 lands at -20 and index 7 at
        // about 20.
        marker->transform()->localPosition = Vector3::up() * (i * 5.714286f - 20.0f);
        marker->AddComponent<SpriteRenderer>("Saga/ControlPoint");
    }
    controlPoints = holder->transform();
}

bool ItemsOnSpline::PositionsChanged() {
    Transform* cp = controlPoints.get();
    if (controlPointsPositions.empty()) return true;
    int count = cp ? cp->childCount() : 0;
    if (count != numControlPoints || count != static_cast<int>(controlPointsPositions.size())) return true;
    for (int i = 0; i < count; ++i)
        if (Vector3::Distance(cp->GetChild(i)->localPosition, controlPointsPositions[i]) > 1e-6f) return true;
    if (maximumSpacing != prevMaximumSpacing) {
        // Asking has a side effect: the new spacing is recorded here, so the caller has to act on
        // the answer.
        prevMaximumSpacing = maximumSpacing;
        return true;
    }
    return false;
}

void ItemsOnSpline::Fill() {
    if (!content) return;
    CreateDefaultControlPoints();
    if (PositionsChanged() || numItems != transform()->childCount()) Regenerate();
    // The markers are for laying out only; they never show in play.
    if (Transform* cp = controlPoints.get())
        for (Transform* point : cp->children()) point->gameObject()->SetActive(false);
}

void ItemsOnSpline::Regenerate() {
    Transform* cp = controlPoints.get();
    numControlPoints = cp ? cp->childCount() : 0;
    controlPointsPositions.assign(numControlPoints, Vector3::zero());
    // With fewer than three points the existing children stay as they are.
    if (numControlPoints < 3) return;

    spline = std::make_shared<NCSpline>();
    for (int i = 0; i < numControlPoints; ++i) {
        Vector3 p = cp->GetChild(i)->localPosition;
        controlPointsPositions[i] = p;
        spline->AddPoint(p);
    }
    spline->RegenerateSplines();

    // When the count already matches, the children are only moved and keep their names.
    const bool reuse = numItems == transform()->childCount();
    if (!reuse) {
        // Walks a copy, since SetParent takes each child out of the list. Detaching before Destroy
        // keeps old elements out of the child count at once.
        std::vector<Transform*> old = transform()->children();
        for (Transform* child : old) {
            child->gameObject()->SetActive(false);
            child->SetParent(nullptr);
            Destroy(child->gameObject());
        }
    }
    content->SetActive(false);

    // A single element has no step to divide by: it stands at the start.
    float spacing = numItems > 1 ? spline->mArcLength / (numItems - 1) : 0;
    // An arc length of 90 with 10 items gives steps of 10; a maximum of 6 shortens them, so the
    // last item stands at 54. Zero or a negative maximum sets no limit.
    if (maximumSpacing > 0 && maximumSpacing < spacing) spacing = maximumSpacing;

    for (int i = 0; i < numItems; ++i) {
        GameObject* element;
        if (reuse) {
            element = transform()->GetChild(i)->gameObject();
        } else {
            element = Instantiate(content.get(), transform());
            element->name = "Item #" + std::to_string(i);
            element->SetActive(true);
        }
        element->transform()->localPosition = spline->GetPointAt2(spacing * i);
    }
    FillItems();
}

void ItemsOnSpline::FillItems() {
    ContentFiller* filler = GetComponent<ContentFiller>();
    if (!filler) return;
    // The callback may run after this component is gone, so it holds a Ref that it tests first.
    Ref<ItemsOnSpline> self(this);
    int order = 0;
    std::vector<Transform*> children = transform()->children();
    for (Transform* child : children)
        filler->FillElement([self] { if (self) self->FillItems(); }, child->gameObject(), order++);
}

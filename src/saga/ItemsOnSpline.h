#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;
class NCSpline;
class Transform;

// Lays copies of a content object at equal arc-length steps along a spline through the
// children of `controlPoints`, as children of this object named "Item #0", "Item #1", ...,
// and hands each to the ContentFiller on this object.
class ItemsOnSpline : public Behaviour {
public:
    int numItems = 10;
    int numControlPoints = 0;
    std::vector<Vector3> controlPointsPositions;   // empty: nothing recorded yet
    Ref<Transform> controlPoints;
    Ref<GameObject> content;
    float maximumSpacing = -1;
    float prevMaximumSpacing = -1;
    std::shared_ptr<NCSpline> spline;

    ItemsOnSpline();
    ItemsOnSpline(const ItemsOnSpline& other);
    ~ItemsOnSpline() override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ItemsOnSpline>(*this); }

    // Lays the elements out when the control points, the count or the spacing changed.
    void Fill();
    void CreateDefaultControlPoints();
    bool PositionsChanged();
    void Regenerate();
    void FillItems();

    void Start() override;

    static constexpr int kDefaultControlPoints = 8;
};

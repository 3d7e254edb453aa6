#pragma once
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;

// A cloth flag of the scenery: it waves under its external acceleration (the wind on it), and
// flies off with it once that points up.
class FlagCloth : public Behaviour {
public:
    COMPONENT_CLONE(FlagCloth)
    Vector3 externalAcceleration{0, 0, 0};
    void Update() override;

private:
    float phase_ = 0;
    Vector3 velocity_{0, 0, 0};
};

// Cloth flags over the board scene while the coat-of-arms power-up works: fresh copies of its
// model cloths are shown when switched on, and blown away when switched off.
class CoatOfArmsFlags : public Behaviour {
public:
    COMPONENT_CLONE(CoatOfArmsFlags)
    std::vector<Ref<FlagCloth>> interactiveCloths;   // the hidden models
    std::vector<Ref<GameObject>> attachedColliders;
    std::vector<Vector3> clothsAccExternal;
    std::vector<Ref<GameObject>> newCloths;
    bool isActivated = false;

    void Start() override;
    void OnDestroy() override;
    void Activate(bool activate);
    void PositionFlags();
    void SpawnNewCloths();
    void DestroyNewCloths(bool immediate);
    void OnScreenSizeChanged(int w, int h);

    // The flags of a scenery: a holder under the environment's root that brings the flags'
    // placements into the board camera's view, two model cloths and a wind break.
    static CoatOfArmsFlags* AddTo(GameObject* environment);

private:
    int sizeHandler_ = -1;
    bool clothsMade_ = false;
};

#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Material.h"

class Camera;
struct DrawItem;

// What a renderer needs to turn itself into draw items for one camera.
struct DrawContext {
    const Camera* camera = nullptr;
    float cameraDepth = 0;
    Rect pixelRect;          // the camera's viewport in screen pixels
    // World units to screen pixels at a world point (orthographic: the same everywhere).
    float PixelsPerUnit(const Vector3& world) const;
    Vector2 ToScreen(const Vector3& world) const;
};

// Base of everything drawn in world space: sorting, material and bounds. Drawing order is
// camera depth, then sorting layer, then sortingOrder, then z (nearer, smaller z, last).
class Renderer : public Behaviour {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // Shared by copies made with Instantiate until one asks for its own with material().
    std::shared_ptr<Material> sharedMaterial;
    // When set, nothing of this renderer is drawn outside this world-space box (a wipe's edge).
    bool clipToWorldRect = false;
    Rect worldClipRect;

    Renderer() = default;
    Renderer(const Renderer&) = default;

    // This renderer's own material (copied from the shared one on first use); none when the
    // renderer has no material.
    Material* material();
    bool HasMaterial() const { return sharedMaterial != nullptr; }
    // Tint of the material's "_Color" (white without a material or value).
    Color MaterialTint() const;

    int sortingLayerValue() const;
    // World-space box of what is drawn; a renderer that draws nothing has zero extents
    // at its position.
    virtual Bounds bounds() const = 0;
    // Appends this frame's draw items for a camera.
    virtual void CollectDraw(const DrawContext& ctx, std::vector<DrawItem>& out) const = 0;

private:
    bool ownsMaterial_ = false;
};

// A behaviour told each time a camera is about to draw the renderers of its object (while
// the behaviour is enabled).
class WillRenderListener {
public:
    WillRenderListener() { ++live_; }
    WillRenderListener(const WillRenderListener&) { ++live_; }
    WillRenderListener& operator=(const WillRenderListener&) = default;
    virtual ~WillRenderListener() { --live_; }
    virtual void OnWillRenderObject(const Camera& camera) = 0;
    // How many exist: the frame looks for them only while there are some.
    static int LiveCount() { return live_; }

private:
    static inline int live_ = 0;
};

/*
 * Turns the scene into one flat list of drawing steps, back to front. For each camera in depth
 * order, BuildFrame lets renderers and camera canvases append items to a shared pool, marks each
 * one's slice with an Entry, sorts the entries and moves their items into g_list; overlay canvases
 * follow at the end. The list stays in g_list until the next BuildFrame or a clear, and the
 * finders and SaveScreenshot read it there. Signature works on whatever list it is handed and
 * keeps no state.
 */
#include "engine/render/Graphics.h"
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/backend/sdl/SdlScreenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/UIGraphic.h"

namespace {
DrawList g_list;

// A group of items that sorts as one: a renderer's items, or a whole camera canvas.
struct Entry {
    int layer = 0;
    int order = 0;
    float z = 0;
    // Place in the camera's walk over renderers and then canvases. It is the last tie-break, so
    // equal ranks draw in that order.
    size_t seq = 0;
    // Indices rather than pointers, because the pool may reallocate while later entries append to
    // it; end is one past the last item.
    size_t begin = 0, end = 0;   // its items in the camera's pool
    bool clipped = false;
    Rect clip;   // screen pixels, when clipped
    // The sorting group's rank when the entry sits in one (else its own), and which group.
    int outerLayer = 0, outerOrder = 0;
    float outerZ = 0;
    const SortingGroup* group = nullptr;
    size_t groupSeq = 0;   // the seq of the group's first entry: a stable tie-break
};

// The nearest enabled sorting group on an object or above it. Only the objects that carry a
// group (a frame's few, sorted once) are asked for their components.
struct GroupLookup {
    // Sorted by address, which the binary search in Of relies on.
    std::vector<const GameObject*> owners;
    bool ownersKnown = false;
    // The seq of the first entry met in each group, filled by RankedEntry.
    std::unordered_map<const SortingGroup*, size_t> firstSeq;

    // Climbs from the object to the root and returns the first enabled group, or null. The owner
    // list is gathered on the first call that finds live groups and then reused, so a lookup must
    // not outlive the camera pass it was made for.
    const SortingGroup* Of(const GameObject* go) {
        if (!go || SortingGroup::LiveCount() == 0) return nullptr;
        if (!ownersKnown) {
            for (const SortingGroup* g : SortingGroup::All())
                if (const GameObject* at = g->gameObject()) owners.push_back(at);
            std::sort(owners.begin(), owners.end());
            ownersKnown = true;
        }
        for (const GameObject* at = go; at;) {
            // Objects outside the owner list cost one search and no component walk. A disabled
            // group is passed over and the climb goes on to the parent.
            if (std::binary_search(owners.begin(), owners.end(), at))
                for (auto& c : at->Components())
                    if (auto* own = dynamic_cast<const SortingGroup*>(c.get()); own && own->enabled()) return own;
            Transform* parent = at->transform()->parent();
            at = parent ? parent->gameObject() : nullptr;
        }
        return nullptr;
    }
};

// An entry of its own rank, or of the rank of the sorting group above its object.
Entry RankedEntry(int layer, int order, float z, size_t seq, const GameObject* go, GroupLookup& groups) {
    // The inner rank is always the entry's own. The outer rank starts as a copy of it and is
    // replaced when a group is found, so grouped and ungrouped entries compare by the same fields.
    Entry e;
    e.layer = layer;
    e.order = order;
    e.z = z;
    e.seq = seq;
    e.outerLayer = e.layer;
    e.outerOrder = e.order;
    e.outerZ = e.z;
    if (const SortingGroup* g = groups.Of(go)) {
        e.group = g;
        e.outerLayer = SortingLayer::GetLayerValueFromName(g->sortingLayerName);
        e.outerOrder = g->sortingOrder;
        e.outerZ = g->transform()->position().z;
        // emplace leaves an existing value alone, so each later entry gets the seq of the group's
        // first one: entries 3 and 7 of one group both get 3.
        e.groupSeq = groups.firstSeq.emplace(g, e.seq).first->second;
    }
    return e;
}

// Rectangles that do not meet give a size of zero, never a negative one: spans 0 to 10 and 20 to
// 30 give x0 = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Interface elements of a canvas in hierarchy order (nested canvases draw with their parent).
void CollectCanvas(const GameObject* go, std::vector<DrawItem>& out) {
    // An inactive object hides its whole subtree, since the walk stops here.
    if (!go->activeInHierarchy()) return;
    // An object's own elements go in before its children's, so children draw on top of their
    // parent.
    for (auto& c : go->Components())
        if (auto* g = dynamic_cast<UIGraphic*>(c.get()); g && g->enabled()) g->CollectLocal(out);
    for (Transform* child : go->transform()->children()) CollectCanvas(child->gameObject(), out);
}

// A disabled behaviour is not told; a listener that is no Behaviour has no such switch and is told
// regardless.
void TellWillRender(GameObject* go, const Camera& cam) {
    for (auto& c : go->Components())
        if (auto* l = dynamic_cast<WillRenderListener*>(c.get()))
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); !b || b->enabled()) l->OnWillRenderObject(cam);
}

// A canvas below another one is reached by CollectCanvas from the upper canvas. Listing it
// separately as well would draw its elements twice.
bool IsTopCanvas(const Canvas* c) {
    Transform* p = c->transform()->parent();
    return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}
}  // namespace

// Returns a reference to g_list, which the next call overwrites; copy the list to keep a frame.
// The static pool and entry buffers are shared by all calls, so calls must not overlap.
const DrawList& Graphics::BuildFrame(int screenWidth, int screenHeight) {
    // Kept between frames, so a frame allocates none of them again.
    static std::vector<DrawItem> pool;
    static std::vector<Entry> entries;
    g_list.clear();
    auto cameras = Camera::allCameras();
    std::vector<Renderer*> renderers;
    for (Renderer* r : Engine::FindObjectsOfTypeKept<Renderer>())
        if (r->enabled()) renderers.push_back(r);
    std::vector<Canvas*> canvases;
    for (Canvas* c : Engine::FindObjectsOfTypeKept<Canvas>())
        if (c->enabled() && IsTopCanvas(c)) canvases.push_back(c);

    // The size passed in serves the overlays and the clear without cameras; camera viewports come
    // from Screen through pixelRect.
    Rect screen{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    // Without a camera nothing else would clear the frame, and overlays can still follow on the
    // black.
    if (cameras.empty()) {
        DrawItem clear;
        clear.kind = DrawKind::Clear;
        clear.color = Color::black();
        clear.center = screen.center();
        clear.size = {screen.width, screen.height};
        clear.clip = screen;
        g_list.push_back(clear);
    }
    for (Camera* cam : cameras) {
        DrawContext ctx;
        ctx.camera = cam;
        ctx.cameraDepth = cam->depth;
        ctx.pixelRect = cam->pixelRect();
        // With the other clear flags no clear item is added, so what cameras of lower depth drew
        // stays underneath.
        if (cam->clearFlags == CameraClearFlags::SolidColor) {
            DrawItem clear;
            clear.kind = DrawKind::Clear;
            clear.color = cam->backgroundColor;
            clear.center = ctx.pixelRect.center();
            clear.size = {ctx.pixelRect.width, ctx.pixelRect.height};
            clear.clip = ctx.pixelRect;
            clear.cameraDepth = cam->depth;
            g_list.push_back(clear);
        }
        float camZ = cam->transform()->position().z;
        entries.clear();
        pool.clear();
        // Made anew for each camera, because firstSeq depends on which entries this camera sees.
        GroupLookup groups;
        size_t seq = 0;
        for (Renderer* r : renderers) {
            ++seq;
            if (!cam->Sees(r->gameObject()->layer)) continue;
            Vector3 pos = r->transform()->position();
            // In perspective, objects behind the camera or nearer than the near plane are dropped
            // whole, judged by their position alone. An orthographic camera skips this test.
            if (!cam->orthographic && pos.z - camZ < cam->nearClipPlane) continue;
            // Listeners run before CollectDraw, so what they change on the renderer shows in this
            // same frame. The count check spares the component walk when no listener exists.
            if (WillRenderListener::LiveCount() > 0) TellWillRender(r->gameObject(), *cam);
            Entry e = RankedEntry(r->sortingLayerValue(), r->sortingOrder, pos.z, seq, r->gameObject(), groups);
            e.begin = pool.size();
            r->CollectDraw(ctx, pool);
            e.end = pool.size();
            if (r->clipToWorldRect) {
                const Rect& w = r->worldClipRect;
                // Two opposite corners are projected at the renderer's own depth; min and abs
                // below make a proper rectangle whichever corner lands lower.
                const Vector2 a = ctx.ToScreen({w.x, w.y, pos.z});
                const Vector2 b = ctx.ToScreen({w.x + w.width, w.y + w.height, pos.z});
                e.clipped = true;
                e.clip = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
            }
            if (e.end > e.begin) entries.push_back(e);
        }
        for (Canvas* c : canvases) {
            ++seq;
            if (c->IsOverlay() || c->TargetCamera() != cam || !cam->Sees(c->gameObject()->layer)) continue;
            Entry e = RankedEntry(SortingLayer::GetLayerValueFromName(c->sortingLayerName), c->sortingOrder,
                                  c->transform()->position().z, seq, c->gameObject(), groups);
            e.begin = pool.size();
            CollectCanvas(c->gameObject(), pool);
            e.end = pool.size();
            // Canvas items come in world units; take them to the screen.
            for (size_t k = e.begin; k < e.end; ++k) {
                DrawItem& d = pool[k];
                Vector3 w{d.center.x, d.center.y, d.z};
                // The scale is taken at the item's world position, so it must be read before
                // center is overwritten with pixels. At 100 pixels per unit a 2 unit wide element
                // becomes 200 pixels wide.
                float ppu = ctx.PixelsPerUnit(w);
                d.center = ctx.ToScreen(w);
                d.size = d.size * ppu;
                d.fontPixels *= ppu;
            }
            if (e.end > e.begin) entries.push_back(e);
        }
        // Compares the outer rank first and the entry's own rank only within the same group or
        // among ungrouped entries. With layer and z equal, a group of order 5 holding members of
        // order 0 and 9 draws after ungrouped order 5, first 0 and then 9, and all of it before
        // ungrouped order 6.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.outerLayer != b.outerLayer) return a.outerLayer < b.outerLayer;
            if (a.outerOrder != b.outerOrder) return a.outerOrder < b.outerOrder;
            if (a.outerZ != b.outerZ) return a.outerZ > b.outerZ;
            // One group's entries stay together; a renderer outside any group goes first.
            if (a.group != b.group) {
                if (!a.group || !b.group) return !a.group;
                return a.groupSeq < b.groupSeq;
            }
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;   // farther first, nearer drawn last
            return a.seq < b.seq;
        });
        for (const Entry& e : entries)
            for (size_t k = e.begin; k < e.end; ++k) {
                DrawItem& d = pool[k];
                // An item may bring its own clip (a shine swept inside its sprite's box).
                const bool ownClip = d.clip.width > 0 && d.clip.height > 0;
                // The viewport always bounds the clip; a renderer's clip and then the item's own
                // can only narrow it.
                Rect clip = e.clipped ? Intersect(ctx.pixelRect, e.clip) : ctx.pixelRect;
                if (ownClip) clip = Intersect(clip, d.clip);
                d.clip = clip;
                // Wiped away entirely: an empty clip would otherwise mean the whole screen.
                if ((e.clipped || ownClip) && (d.clip.width < 0.5f || d.clip.height < 0.5f)) continue;
                d.cameraDepth = cam->depth;
                d.sortingLayer = e.layer;
                d.sortingOrder = e.order;
                // Moving empties the pool's item, which is fine because each pool slot belongs to
                // one entry and the pool is cleared for the next camera.
                g_list.push_back(std::move(d));
            }
    }
    // Overlay canvases last, by their order.
    std::vector<Canvas*> overlays;
    for (Canvas* c : canvases)
        if (c->IsOverlay()) overlays.push_back(c);
    std::stable_sort(overlays.begin(), overlays.end(), [](Canvas* a, Canvas* b) {
        int la = SortingLayer::GetLayerValueFromName(a->sortingLayerName);
        int lb = SortingLayer::GetLayerValueFromName(b->sortingLayerName);
        return la != lb ? la < lb : a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* c : overlays) {
        std::vector<DrawItem> items;
        CollectCanvas(c->gameObject(), items);
        for (auto& d : items) {
            // Scaling is from the bottom left corner of the screen: a factor of 2 takes (100, 50)
            // to (200, 100).
            d.center = d.center * c->scaleFactor;
            d.size = d.size * c->scaleFactor;
            d.fontPixels *= c->scaleFactor;
            d.clip = screen;
            d.cameraDepth = 1e9f;
            d.sortingLayer = SortingLayer::GetLayerValueFromName(c->sortingLayerName);
            d.sortingOrder = c->sortingOrder;
            g_list.push_back(std::move(d));
        }
    }
    return g_list;
}

namespace {
// FNV-1a over the bytes of each drawn value.
struct FrameHasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the raw bits, so the smallest move counts as a change.
    void F(float v) { Bytes(&v, sizeof v); }
    void I(int v) { Bytes(&v, sizeof v); }
    void S(const std::string& s) {
        // The length goes in first, so "ab" followed by "c" hashes other bytes than "a" followed
        // by "bc".
        I(static_cast<int>(s.size()));
        Bytes(s.data(), s.size());
    }
    // Colours as the painter sends them (bytes).
    void C(const Color& c) {
        // Rounds to the nearest byte, 0.5 becoming 128, so colour changes too small to alter a
        // byte leave the hash alone.
        for (float v : {c.r, c.g, c.b, c.a}) I(static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f));
    }
    void V(const Vector2& v) { F(v.x); F(v.y); }
};

// Clears and lines are always hashed; the tests below apply to the other kinds.
bool SignatureSkips(const DrawItem& d) {
    if (d.kind == DrawKind::Clear || d.kind == DrawKind::Line) return false;
    // Such an alpha rounds to a zero byte: 0.001 gives 0.255.
    if (d.color.a * 255.0f < 0.5f) return true;
    if (d.clip.width <= 0 || d.clip.height <= 0) return false;   // drawn unclipped
    // A quad or text turned any way stays within the circle round its box.
    const float reach = 0.5f * std::sqrt(d.size.x * d.size.x + d.size.y * d.size.y) + d.fontPixels;
    // A 60 by 80 box without text has a reach of 50, so centred at x = 100 it ends at 150 and is
    // skipped when its clip starts at 160.
    return d.center.x + reach < d.clip.x || d.center.x - reach > d.clip.x + d.clip.width ||
           d.center.y + reach < d.clip.y || d.center.y - reach > d.clip.y + d.clip.height;
}
}  // namespace

// Items are hashed in list order, so swapping two visible ones changes the result, as it may
// change what covers what.
uint64_t Graphics::Signature(const DrawList& list) {
    FrameHasher f;
    for (const DrawItem& d : list) {
        // What leaves no pixel (see-through, or wholly outside its clip) cannot change the picture.
        if (SignatureSkips(d)) continue;
        f.I(static_cast<int>(d.kind));
        f.S(d.sprite);
        // One bit for each flag: a missing sprite flipped vertically gives 1 + 4 = 5.
        f.I((d.missingSprite ? 1 : 0) | (d.flipX ? 2 : 0) | (d.flipY ? 4 : 0));
        f.C(d.color);
        f.C(d.additive);
        f.V(d.center);
        f.V(d.size);
        f.F(d.rotation);
        if (!d.text.empty()) {
            f.S(d.text);
            f.S(d.font);
            f.F(d.fontPixels);
            f.I(static_cast<int>(d.anchor) * 4 + static_cast<int>(d.alignment));
            f.C(d.outlineColor);
        }
        if (!d.points.empty()) {
            f.I(static_cast<int>(d.points.size()));
            for (const Vector2& p : d.points) f.V(p);
            f.F(d.startWidth);
            f.F(d.endWidth);
            f.C(d.endColor);
        }
        // The clip counts too, since a moving clip changes the picture while the item itself
        // stands still.
        f.F(d.clip.x);
        f.F(d.clip.y);
        f.F(d.clip.width);
        f.F(d.clip.height);
    }
    return f.h;
}

const DrawList& Graphics::LastDrawList() { return g_list; }
void Graphics::ClearLastDrawList() { g_list.clear(); }

// The pointers lead into g_list and dangle after the next BuildFrame or ClearLastDrawList.
std::vector<const DrawItem*> Graphics::Find(DrawKind kind) {
    std::vector<const DrawItem*> out;
    for (auto& d : g_list)
        if (d.kind == kind) out.push_back(&d);
    return out;
}

std::vector<const DrawItem*> Graphics::FindByObject(const std::string& name) {
    std::vector<const DrawItem*> out;
    for (auto& d : g_list)
        if (d.objectName == name) out.push_back(&d);
    return out;
}

// Paints g_list as it stands and builds no new frame. An empty path returns false before anything
// is drawn or logged.
bool Graphics::SaveScreenshot(const std::string& path) {
    if (path.empty()) return false;
    std::string error;
    if (!SdlScreenshot::Save(g_list, Screen::width(), Screen::height(), path, &error)) {
        Debug::LogError("Screenshot failed: " + error);
        return false;
    }
    Debug::Log("Screenshot written: " + path);
    return true;
}

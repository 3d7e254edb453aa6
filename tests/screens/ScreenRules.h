#pragma once
// The rules every settled screen must keep, read from what the last frame drew: texts on
// their panels, inside the view and clear of each other; the top window's buttons drawn,
// in view and uncovered; level nodes clear of the map bar's buttons, its saga switches clear
// of its chapter strip and all of it in view; nothing of the scene beneath above a window's
// dim; no placeholder picture and no raw text key.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include "app/text/Locale.h"
#include "board/tutorial/TutorialMaskHole.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextLayout.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/SagaMenu.h"
#include "saga/SagaScreenBase.h"
#include "engine/render/TextMesh.h"
#include "ui/buttons/UITextButton.h"
#include "ui/buttons/UIButton.h"
#include "DrawnPixels.h"

namespace screens {

struct Fault {
    std::string rule;
    std::string path;     // the object's path from its scene root
    std::string detail;
};

struct Rect2 {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool valid = false;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    float Area() const { return std::max(0.f, Width()) * std::max(0.f, Height()); }
    bool Contains(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
    // Inside o, allowing `slack` pixels over each edge.
    bool Inside(const Rect2& o, float slack) const {
        return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack && top <= o.top + slack;
    }
    float OverlapArea(const Rect2& o) const {
        const float w = std::min(right, o.right) - std::max(left, o.left);
        const float h = std::min(top, o.top) - std::max(bottom, o.bottom);
        return w > 0 && h > 0 ? w * h : 0;
    }
    void Grow(const Rect2& o) {
        if (!o.valid) return;
        if (!valid) {
            *this = o;
            return;
        }
        left = std::min(left, o.left);
        bottom = std::min(bottom, o.bottom);
        right = std::max(right, o.right);
        top = std::max(top, o.top);
    }
    std::string Describe() const {
        auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
        return "(" + n(left) + "," + n(bottom) + ".." + n(right) + "," + n(top) + ")";
    }
};

inline bool IsText(const DrawItem& d) { return d.kind == DrawKind::Text || d.kind == DrawKind::UIText; }
inline bool IsPicture(const DrawItem& d) { return d.kind == DrawKind::Sprite || d.kind == DrawKind::UIImage; }

// Where the item can show: its clip (a list's viewport, else the camera's view).
inline Rect2 ClipOf(const DrawItem& d) {
    Rect2 r;
    r.left = d.clip.x;
    r.bottom = d.clip.y;
    r.right = d.clip.x + d.clip.width;
    r.top = d.clip.y + d.clip.height;
    r.valid = true;
    return r;
}
// How opaque a picture shows: its tint times its look's (a clear look is an invisible area).
inline float Opacity(const DrawItem& d) {
    if (d.sprite.empty()) return d.color.a;
    const SpriteDesc* look = SpriteLibrary::Find(d.sprite);
    return look ? d.color.a * std::max(look->fill.a, look->outline.a) : d.color.a;
}

inline Rect2 BoxOf(const DrawItem& d) {
    Vector2 size = d.size;
    if (d.kind == DrawKind::Text) size = TextLayout::Measure(d.font, d.fontPixels, d.text);
    Rect2 r;
    r.left = d.center.x - size.x / 2;
    r.right = d.center.x + size.x / 2;
    r.bottom = d.center.y - size.y / 2;
    r.top = d.center.y + size.y / 2;
    r.valid = true;
    return r;
}

// The box of a text's glyphs: its measured lines less the room above the capitals and below
// the baseline that the line height leaves free.
inline Rect2 GlyphBoxOf(const DrawItem& d) {
    Rect2 r = BoxOf(d);
    const float slack = 0.15f * d.fontPixels;
    if (r.Height() > 2 * slack + 1) {
        r.top -= slack;
        r.bottom += slack;
    }
    return r;
}

inline bool Below(const Transform* t, const GameObject* root) {
    return t && root && t->IsChildOf(root->transform());
}
inline bool Below(const DrawItem& d, const GameObject* root) {
    Component* c = d.source.get();
    return c && Below(c->transform(), root);
}

inline std::string PathOf(const Transform* t) {
    std::string path;
    for (; t; t = t->parent()) path = t->gameObject()->name + (path.empty() ? "" : "/" + path);
    return path;
}
inline std::string PathOf(const DrawItem& d) {
    Component* c = d.source.get();
    return c ? PathOf(c->transform()) : d.objectName;
}

// A text that reads like a key of the text table ("LEVEL_FAILED") and is not a text of it.
inline bool LooksLikeRawKey(const std::string& s) {
    if (s.size() < 4 || s.find('_') == std::string::npos) return false;
    for (char c : s)
        if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    auto it = Locale::texts.find(s);
    return it == Locale::texts.end() || it->second == s;
}

struct Frame {
    int width = 0, height = 0;
    GameObject* window = nullptr;        // the top window, if any
    std::vector<GameObject*> beneath;    // the windows open under it
    std::vector<UIButton*> sceneButtons; // without a window: the scene's buttons (the board's)
    SagaScreenBase* map = nullptr;       // the map on display, if any
    SagaMenu* bar = nullptr;             // the map's button bar, if any
    const Picture* picture = nullptr;    // the frame as painted, and where its glyphs fall
    const Picture* glyphs = nullptr;
};

// What a window dims the screen with, and the board tutorial's mask (its dim pieces and the
// rim of its hole).
inline bool IsDim(const DrawItem& d) {
    if (!IsPicture(d)) return false;
    if (d.objectName == "DimMask" || d.objectName == "Dim" || d.objectName == "DimingMask" || d.objectName == "DimPiece")
        return true;
    Component* c = d.source.get();
    for (Transform* t = c ? c->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->name.rfind("TutorialMask", 0) == 0) return true;
    return false;
}

// A light laid over a button or a marker (its shine, a glow): see-through, it covers nothing.
inline bool IsGloss(const DrawItem& d) {
    for (const char* word : {"Shine", "Glow", "Highlight", "Sparkle", "Flash", "Sweep"})
        if (d.objectName.find(word) != std::string::npos) return true;
    return false;
}

inline std::vector<Fault> Check(const Frame& f) {
    std::vector<Fault> faults;
    const DrawList& list = Graphics::LastDrawList();
    Rect2 view;
    view.right = static_cast<float>(f.width);
    view.top = static_cast<float>(f.height);
    view.valid = true;
    auto add = [&](const char* rule, const std::string& path, std::string detail) {
        std::replace(detail.begin(), detail.end(), '\n', ' ');
        faults.push_back({rule, path, detail});
    };
    auto shows = [](const DrawItem& d) { return d.color.a > 0.02f; };

    // The window on top while it dims the screen: the first dim it draws, else the backdrop
    // (the loading overlay's veil, which windows without a dim of their own are shown over)
    // drawn last before the window.
    int dimAt = -1;
    bool ownDim = false;
    if (f.window) {
        int firstOfWindow = -1;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!shows(list[i]) || !Below(list[i], f.window)) continue;
            if (firstOfWindow < 0) firstOfWindow = static_cast<int>(i);
            if (IsDim(list[i])) {
                dimAt = static_cast<int>(i);
                ownDim = true;
                break;
            }
        }
        if (dimAt < 0)
            for (int i = firstOfWindow - 1; i >= 0; --i)
                if (shows(list[i]) && list[i].color.a > 0.2f && IsPicture(list[i]) && PathOf(list[i]).rfind("LoadingOverlay/", 0) == 0) {
                    dimAt = i;
                    break;
                }
    }
    // The layer the player looks at: the top window, or the whole screen without one. On a
    // map only the bar (the window over it) counts: the map itself scrolls under the view.
    auto inFront = [&](const DrawItem& d) { return f.window ? Below(d, f.window) : true; };

    for (size_t i = 0; i < list.size(); ++i) {
        const DrawItem& d = list[i];
        if (!shows(d) || d.kind == DrawKind::Clear) continue;
        // No placeholder picture.
        if (IsPicture(d) && (d.missingSprite || (!d.sprite.empty() && !SpriteLibrary::Exists(d.sprite))))
            add("placeholder", PathOf(d), "sprite '" + d.sprite + "' has no look");
        // Nothing of the scene beneath above the dim.
        // Over the backdrop the windows beneath draw first, the top window over them.
        auto aWindowBeneath = [&] {
            return !ownDim && std::any_of(f.beneath.begin(), f.beneath.end(), [&](GameObject* w) { return Below(d, w); });
        };
        if (dimAt >= 0 && static_cast<int>(i) > dimAt && d.source && !Below(d, f.window) &&
            PathOf(d).rfind("LoadingOverlay/", 0) != 0 && BoxOf(d).OverlapArea(view) > 0 && !aWindowBeneath())
            add("above-dim", PathOf(d), "drawn over the dim of " + f.window->name + " at alpha " + std::to_string(d.color.a));
        if (IsText(d) && LooksLikeRawKey(d.text)) add("raw-key", PathOf(d), "shows the raw key '" + d.text + "'");
        // A picture holder of the top window drawn without its picture: an empty reward slot.
        if (d.kind == DrawKind::Sprite && d.sprite.empty() && f.window && Below(d, f.window) && !IsDim(d))
            add("empty-slot", PathOf(d), "drawn without a picture " + BoxOf(d).Describe());
        // A reward's place (a slot, a pill) with nothing on it.
        if (IsPicture(d) && f.window && Below(d, f.window) && !IsDim(d) && !IsGloss(d)) {
            bool slot = false;
            for (const char* word : {"Reward", "Prize", "Slot", "Pill", "Gift", "Plate", "Disc"})
                if (d.objectName.find(word) != std::string::npos || d.sprite.find(word) != std::string::npos) slot = true;
            std::string lower = d.sprite;
            for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            for (const char* word : {"plate", "disc", "pill", "slot"})
                if (lower.find(word) != std::string::npos) slot = true;
            if (slot) {
                const Rect2 r = BoxOf(d);
                bool filled = false;
                for (size_t j = i + 1; j < list.size() && !filled; ++j) {
                    const DrawItem& o = list[j];
                    if (!shows(o) || !(IsPicture(o) || IsText(o)) || !Below(o, f.window) || IsGloss(o)) continue;
                    const Rect2 ob = BoxOf(o);
                    filled = r.Contains((ob.left + ob.right) / 2, (ob.bottom + ob.top) / 2) && ob.Area() < r.Area();
                }
                if (!filled) add("empty-slot", PathOf(d), "nothing drawn on it " + r.Describe());
            }
        }
    }

    // The panel something drawn at `at` sits on: the topmost picture beneath it (of the top
    // window, when one is up) that holds its middle and is larger than it; none over a backdrop.
    auto panelUnder = [&](size_t at, const Rect2& box, const Transform* except) -> int {
        const float cx = (box.left + box.right) / 2, cy = (box.bottom + box.top) / 2;
        for (size_t j = at; j-- > 0;) {
            const DrawItem& p = list[j];
            if (!IsPicture(p) || Opacity(p) < 0.3f || !p.source || std::abs(p.rotation) > 0.5f || IsDim(p)) continue;
            if (f.window && !Below(p, f.window)) continue;
            if (except && p.source->transform()->IsChildOf(except)) continue;
            const Rect2 panel = BoxOf(p);
            if (!panel.Contains(cx, cy) || panel.Area() < box.Area() * 1.2f) continue;
            if (panel.Width() >= view.Width() - 1 && panel.Height() >= view.Height() - 1) return -1;   // a backdrop
            return static_cast<int>(j);
        }
        return -1;
    };

    // Texts: inside the view, on their panel, clear of each other.
    struct TextAt {
        size_t index;
        Rect2 box;
    };
    std::vector<TextAt> texts;
    for (size_t i = 0; i < list.size(); ++i) {
        const DrawItem& d = list[i];
        if (!IsText(d) || !shows(d) || d.text.empty() || !d.source || !inFront(d)) continue;
        if (d.objectName.rfind("TextShadow", 0) == 0) continue;
        Rect2 box = GlyphBoxOf(d);
        if (box.Area() <= 0) continue;
        // A list's text scrolled out of its viewport is not seen; one the list cuts is scrolling.
        const Rect2 clip = ClipOf(d);
        const bool inList = !view.Inside(clip, 1);
        if (inList && !box.Inside(clip, 1)) continue;
        texts.push_back({i, box});
        if (!box.Inside(view, 1)) add("text-off-view", PathOf(d), "'" + d.text + "' " + box.Describe());
        // The panel it sits on: the topmost picture beneath it that holds its middle and is
        // larger than it.
        const float cx = (box.left + box.right) / 2, cy = (box.bottom + box.top) / 2;
        for (size_t j = i; j-- > 0;) {
            const DrawItem& p = list[j];
            if (!IsPicture(p) || Opacity(p) < 0.3f || !p.source || std::abs(p.rotation) > 0.5f || IsDim(p)) continue;
            if (f.window && !Below(p, f.window)) continue;
            const Rect2 panel = BoxOf(p);
            if (!panel.Contains(cx, cy) || panel.Area() < box.Area() * 1.2f) continue;
            if (panel.Width() >= view.Width() - 1 && panel.Height() >= view.Height() - 1) break;   // a backdrop
            if (!box.Inside(panel, 4))
                add("text-off-panel", PathOf(d), "'" + d.text + "' " + box.Describe() + " on " + PathOf(p) + " " +
                                                     panel.Describe());
            break;
        }
    }
    // Texts not covered by a picture drawn after them (a ribbon over a count, the window's own
    // panel over its contents). One wholly under a panel laid over part of the window (the
    // wheel's prize panel over its slices) is hidden on purpose and no longer counts.
    std::vector<bool> hidden(texts.size(), false);
    for (size_t k = 0; k < texts.size(); ++k) {
        const TextAt& t = texts[k];
        const DrawItem& d = list[t.index];
        for (size_t j = t.index + 1; j < list.size(); ++j) {
            const DrawItem& p = list[j];
            if (!IsPicture(p) || Opacity(p) < 0.5f || !p.source || IsDim(p) || IsGloss(p) || !inFront(p)) continue;
            const Rect2 over = BoxOf(p);
            if (over.Width() >= view.Width() - 1 && over.Height() >= view.Height() - 1) continue;   // a full-screen veil
            if (over.OverlapArea(t.box) <= 0.1f * t.box.Area()) continue;
            const bool windowPanel = f.window && p.source->transform()->parent() == f.window->transform() && p.objectName == "Panel";
            if (t.box.Inside(over, 0) && !windowPanel) {
                hidden[k] = true;
                break;
            }
            add("text-covered", PathOf(d), "'" + d.text + "' " + t.box.Describe() + " under " + PathOf(p) + " " + over.Describe());
            break;
        }
    }
    for (size_t a = 0; a < texts.size(); ++a)
        for (size_t b = a + 1; b < texts.size(); ++b) {
            const DrawItem& da = list[texts[a].index];
            const DrawItem& db = list[texts[b].index];
            if (da.source.get() == db.source.get() || hidden[a] || hidden[b]) continue;
            Rect2 ia = texts[a].box, ib = texts[b].box;
            // A pixel of touching is not an overlap.
            ia.left += 1, ia.right -= 1, ia.bottom += 1, ia.top -= 1;
            if (ia.OverlapArea(ib) > 0)
                add("text-overlap", PathOf(db), "'" + db.text + "' " + ib.Describe() + " over " + PathOf(da) + " '" +
                                                    da.text + "' " + ia.Describe());
        }

    // No text runs into a picture beside it: a picture it overlaps either holds the text's
    // middle (its ground, or the button it labels) or lies wholly inside the text's box (an
    // icon inside the line).
    for (size_t k = 0; k < texts.size(); ++k) {
        if (hidden[k]) continue;
        const DrawItem& d = list[texts[k].index];
        Rect2 box = texts[k].box;
        box.left += 1, box.right -= 1, box.bottom += 1, box.top -= 1;
        const float cx = (box.left + box.right) / 2, cy = (box.bottom + box.top) / 2;
        // What lies under the ground it sits on wholly (a badge over its button's corner) is hidden there.
        const int ground = panelUnder(texts[k].index, texts[k].box, nullptr);
        const size_t from = ground >= 0 && texts[k].box.Inside(BoxOf(list[ground]), 2) ? static_cast<size_t>(ground) + 1 : 0;
        for (size_t j = from; j < list.size(); ++j) {
            const DrawItem& p = list[j];
            if (!IsPicture(p) || Opacity(p) < 0.3f || !p.source || IsDim(p) || IsGloss(p) || !inFront(p)) continue;
            if (std::abs(p.rotation) > 0.5f) continue;
            const Rect2 pic = BoxOf(p);
            if (pic.Width() >= view.Width() - 1 && pic.Height() >= view.Height() - 1) continue;
            if (pic.Contains(cx, cy) || pic.Inside(texts[k].box, 2) || pic.OverlapArea(box) <= 0) continue;
            const float w = std::min(box.right, pic.right) - std::max(box.left, pic.left);
            const float h = std::min(box.top, pic.top) - std::max(box.bottom, pic.bottom);
            if (w < 2 || h < 2) continue;
            add("text-over-picture", PathOf(d), "'" + d.text + "' " + texts[k].box.Describe() + " runs into " + PathOf(p) + " " +
                                                    pic.Describe());
            break;
        }
    }

    // A window's rows (three or more pictures of one size side by side on one line) spread over
    // the panel they lie on: the row's middle within a tenth of the panel's width of its middle.
    if (f.window) {
        std::vector<size_t> items;
        for (size_t j = 0; j < list.size(); ++j) {
            const DrawItem& p = list[j];
            if (!IsPicture(p) || Opacity(p) < 0.3f || !p.source || IsDim(p) || IsGloss(p) || !inFront(p)) continue;
            if (std::abs(p.rotation) > 0.5f || !BoxOf(p).Inside(view, 1)) continue;
            items.push_back(j);
        }
        // A piece of a larger item (a lock on a level's disc, an icon in its frame) is no row's item.
        std::vector<size_t> whole;
        for (size_t j : items) {
            const Rect2 r = BoxOf(list[j]);
            bool part = false;
            for (size_t o : items) {
                const Rect2 ro = BoxOf(list[o]);
                if (o != j && r.Inside(ro, 1) && ro.Area() > r.Area() && ro.Area() < 8 * r.Area()) part = true;
                // Or with a larger picture of one item of the window's: a common owner below
                // the window's own children.
                if (o != j && ro.Area() >= 1.5f * r.Area()) {
                    for (Transform* t = list[j].source->transform()->parent(); t && !part; t = t->parent()) {
                        if (!t->parent() || t == f.window->transform() || t->parent() == f.window->transform()) break;
                        part = list[o].source->transform()->IsChildOf(t);
                    }
                }
            }
            if (!part) whole.push_back(j);
        }
        items.swap(whole);
        std::vector<bool> grouped(items.size(), false);
        for (size_t a = 0; a < items.size(); ++a) {
            if (grouped[a]) continue;
            const Rect2 ra = BoxOf(list[items[a]]);
            std::vector<size_t> row = {a};
            for (size_t b = a + 1; b < items.size(); ++b) {
                const Rect2 rb = BoxOf(list[items[b]]);
                const bool sameLine = std::abs((rb.bottom + rb.top) - (ra.bottom + ra.top)) / 2 <= 2;
                const bool sameSize = std::abs(rb.Width() - ra.Width()) <= 0.1f * ra.Width() &&
                                      std::abs(rb.Height() - ra.Height()) <= 0.1f * ra.Height();
                bool apart = true;
                for (size_t r : row) apart = apart && BoxOf(list[items[r]]).OverlapArea(rb) <= 0;
                if (sameLine && sameSize && apart) row.push_back(b);
            }
            if (row.size() < 3) continue;
            Rect2 all;
            size_t first = list.size();
            for (size_t r : row) {
                grouped[r] = true;
                all.Grow(BoxOf(list[items[r]]));
                first = std::min(first, items[r]);
            }
            // The panel holding the whole row: the topmost picture beneath it that does.
            int at = -1;
            for (size_t j = first; j-- > 0 && at < 0;) {
                const DrawItem& p = list[j];
                if (!IsPicture(p) || Opacity(p) < 0.3f || !p.source || IsDim(p) || !inFront(p) || std::abs(p.rotation) > 0.5f) continue;
                const Rect2 r = BoxOf(p);
                if (all.Inside(r, 2) && r.Area() > all.Area() * 1.2f && !(r.Width() >= view.Width() - 1 && r.Height() >= view.Height() - 1))
                    at = static_cast<int>(j);
            }
            if (at < 0) continue;
            const Rect2 panel = BoxOf(list[at]);
            const float off = (all.left + all.right) / 2 - (panel.left + panel.right) / 2;
            if (std::abs(off) > 0.1f * panel.Width())
                add("row-off-centre", PathOf(list[items[row.front()]]),
                    std::to_string(row.size()) + " in a row " + all.Describe() + " off the middle of " + PathOf(list[at]) + " " +
                        panel.Describe());
        }
    }

    // Every text readable on what is behind it, read from the painted picture: the glyphs'
    // own pixels against those touching them (its outline, or what it is laid on). Four
    // fifths of those round it must reach 4.5:1, or 3:1 for a text of 24 pixels or more.
    if (f.picture && f.glyphs && f.picture->ok() && f.glyphs->ok()) {
        const Picture& pic = *f.picture;
        const Picture& mask = *f.glyphs;
        auto cover = [&](int x, int y) { return static_cast<int>(mask.At(x, y) & 0xff); };
        for (size_t k = 0; k < texts.size(); ++k) {
            if (hidden[k]) continue;
            const DrawItem& d = list[texts[k].index];
            if (d.color.a < 0.9f) continue;
            const Rect2 b = BoxOf(d);
            // Dimmed on purpose: a tutorial's mask (or a window's dim) laid over it.
            const float mx = (b.left + b.right) / 2, my = (b.bottom + b.top) / 2;
            bool dimmed = false;
            for (size_t j = texts[k].index + 1; j < list.size() && !dimmed; ++j)
                dimmed = IsDim(list[j]) && list[j].color.a > 0.1f && BoxOf(list[j]).Contains(mx, my);
            if (dimmed) continue;
            const Rect2 clip = ClipOf(d);
            const int x0 = std::max({0, static_cast<int>(std::floor(b.left)) - 1, static_cast<int>(clip.left)});
            const int x1 = std::min({pic.width - 1, static_cast<int>(std::ceil(b.right)) + 1, static_cast<int>(clip.right) - 1});
            const int y0 = std::max({0, static_cast<int>(std::floor(b.bottom)) - 1, static_cast<int>(clip.bottom)});
            const int y1 = std::min({pic.height - 1, static_cast<int>(std::ceil(b.top)) + 1, static_cast<int>(clip.top) - 1});
            if (x1 <= x0 || y1 <= y0) continue;
            std::vector<double> core, ring;
            int best = 0;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) best = std::max(best, cover(x, y));
            if (best < 128) continue;
            const int solid = std::min(best, 217);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const int c = cover(x, y);
                    if (c >= solid) {
                        core.push_back(Luminance(pic.At(x, y)));
                        continue;
                    }
                    if (c > 8) continue;
                    bool near = false;
                    for (int dy = -1; dy <= 1 && !near; ++dy)
                        for (int dx = -1; dx <= 1 && !near; ++dx) {
                            const int nx = x + dx, ny = y + dy;
                            near = nx >= x0 && nx <= x1 && ny >= y0 && ny <= y1 && cover(nx, ny) >= 128;
                        }
                    if (near) ring.push_back(Luminance(pic.At(x, y)));
                }
            if (core.empty() || ring.empty()) continue;
            std::nth_element(core.begin(), core.begin() + core.size() / 2, core.end());
            const double glyph = core[core.size() / 2];
            std::vector<double> ratios;
            ratios.reserve(ring.size());
            for (double l : ring) ratios.push_back(ContrastRatio(glyph, l));
            const size_t at = ratios.size() / 5;
            std::nth_element(ratios.begin(), ratios.begin() + at, ratios.end());
            const double need = d.fontPixels >= 24 ? 3.0 : 4.5;
            if (ratios[at] < need) {
                char ratio[32];
                std::snprintf(ratio, sizeof ratio, "%.2f:1 (needs %.1f:1)", ratios[at], need);
                add("text-contrast", PathOf(d), "'" + d.text + "' " + texts[k].box.Describe() + " at " + ratio);
            }
        }
    }

    // The top window's buttons (the scene's without one): drawn, in view, not covered.
    {
        std::vector<UIButton*> buttons;
        for (UIButton* b : f.window ? f.window->GetComponentsInChildren<UIButton>() : f.sceneButtons) {
            if (!b->enabled() || !b->gameObject()->activeInHierarchy()) continue;
            // One whose colliders are all off takes no taps (a badge faded out behind a hint).
            const auto colliders = b->gameObject()->GetComponents<Collider2D>();
            if (!colliders.empty() &&
                std::none_of(colliders.begin(), colliders.end(), [](const Collider2D* c) { return c->enabled(); }))
                continue;
            buttons.push_back(b);
        }
        std::vector<std::pair<UIButton*, Rect2>> drawnBoxes;
        for (UIButton* b : buttons) {
            const Transform* bt = b->transform();
            // Its own drawing: what is below it and not below a button inside it.
            auto own = [&](const DrawItem& d) {
                Component* c = d.source.get();
                if (!c || !c->transform()->IsChildOf(bt)) return false;
                for (UIButton* o : buttons)
                    if (o != b && o->transform()->IsChildOf(bt) && c->transform()->IsChildOf(o->transform())) return false;
                return true;
            };
            Rect2 drawnBox;
            float alpha = 0;
            int last = -1;
            bool scrolledAway = false;
            for (size_t i = 0; i < list.size(); ++i) {
                const DrawItem& d = list[i];
                if (!own(d) || !shows(d) || !(IsPicture(d) || IsText(d)) || IsGloss(d)) continue;
                // In a list and scrolled out of its viewport: not on screen, not pressable there.
                if (!view.Inside(ClipOf(d), 1) && !BoxOf(d).Inside(ClipOf(d), 1)) {
                    scrolledAway = true;
                    continue;
                }
                drawnBox.Grow(BoxOf(d));
                alpha = std::max(alpha, d.color.a);
                last = static_cast<int>(i);
            }
            const std::string path = PathOf(bt);
            if (!drawnBox.valid && scrolledAway) continue;
            if (!drawnBox.valid) {
                add("button-not-drawn", path, "takes taps but draws nothing");
                continue;
            }
            if (alpha < 0.9f) add("button-faint", path, "drawn at alpha " + std::to_string(alpha));
            if (!drawnBox.Inside(view, 2)) add("button-off-view", path, drawnBox.Describe());
            // On its panel: a button laid on a panel stays within it (a window's close badge
            // sits on its corner).
            drawnBoxes.push_back({b, drawnBox});
            const std::string& bname = b->gameObject()->name;
            if (bname == "CloseButton" || bname == "XButton") continue;
            size_t firstOwn = list.size();
            for (size_t i = 0; i < list.size(); ++i)
                if (own(list[i]) && shows(list[i])) {
                    firstOwn = i;
                    break;
                }
            // Wholly on a panel or inset beneath it, or wholly off it: never across its edge.
            for (size_t j = 0; j < firstOwn; ++j) {
                const DrawItem& p = list[j];
                if (!IsPicture(p) || Opacity(p) < 0.3f || !p.source || IsDim(p) || IsGloss(p) || !inFront(p)) continue;
                if (std::abs(p.rotation) > 0.5f || p.source->transform()->IsChildOf(bt)) continue;
                const Rect2 panel = BoxOf(p);
                if (panel.Width() >= view.Width() - 1 && panel.Height() >= view.Height() - 1) continue;
                if (panel.Width() <= drawnBox.Width() || panel.Height() <= drawnBox.Height()) continue;
                const float w = std::min(drawnBox.right, panel.right) - std::max(drawnBox.left, panel.left);
                const float h = std::min(drawnBox.top, panel.top) - std::max(drawnBox.bottom, panel.bottom);
                if (w < 4 || h < 4 || drawnBox.Inside(panel, 4)) continue;
                add("button-across-edge", path, drawnBox.Describe() + " across the edge of " + PathOf(p) + " " + panel.Describe());
                break;
            }
            if (const int at = panelUnder(firstOwn, drawnBox, bt); at >= 0 && !drawnBox.Inside(BoxOf(list[at]), 4))
                add("button-off-panel", path, drawnBox.Describe() + " on " + PathOf(list[at]) + " " + BoxOf(list[at]).Describe());
            // Covered: something pressable or a text, not its own, drawn after it over a good part of it.
            for (size_t i = static_cast<size_t>(last) + 1; i < list.size(); ++i) {
                const DrawItem& d = list[i];
                if (!shows(d) || d.color.a < 0.5f || own(d) || !d.source || IsGloss(d) || IsDim(d)) continue;
                if (d.source->transform()->IsChildOf(bt) || bt->IsChildOf(d.source->transform())) continue;
                bool pressable = false;
                for (UIButton* o : buttons)
                    if (o != b && d.source->transform()->IsChildOf(o->transform()) && !bt->IsChildOf(o->transform()))
                        pressable = true;
                if (!pressable && !IsText(d)) continue;
                const Rect2 over = BoxOf(d);
                const float shared = over.OverlapArea(drawnBox);
                if (shared > 0.25f * std::min(over.Area(), drawnBox.Area()))
                    add("button-covered", path, "under " + PathOf(d) + " " + over.Describe() + " " + drawnBox.Describe());
            }
        }
        // Nothing pressable of one window over another (a button inside another is part of it).
        for (size_t a = 0; a < drawnBoxes.size(); ++a)
            for (size_t c = a + 1; c < drawnBoxes.size(); ++c) {
                const Transform* ta = drawnBoxes[a].first->transform();
                const Transform* tc = drawnBoxes[c].first->transform();
                if (ta->IsChildOf(tc) || tc->IsChildOf(ta)) continue;
                Rect2 ra = drawnBoxes[a].second;
                ra.left += 1, ra.right -= 1, ra.bottom += 1, ra.top -= 1;
                if (ra.OverlapArea(drawnBoxes[c].second) > 0)
                    add("button-overlap", PathOf(tc), drawnBoxes[c].second.Describe() + " over " + PathOf(ta) + " " +
                                                          drawnBoxes[a].second.Describe());
            }
    }

    // A tutorial's highlight (its opening's rim and mask, as drawn) lies wholly in the view and
    // stays on the panel the part it uncovers lies on: the topmost picture drawn under that
    // part's own drawing that holds its middle (a goal's slot on the goal panel). A counter's
    // highlight may sit round its block's own panel, clear of the rest of the display; a part
    // that is its own panel has none to keep to.
    {
        std::vector<const TutorialMaskHole*> holes;
        for (const DrawItem& d : list) {
            Component* c = d.source.get();
            if (!c || !shows(d) || !IsPicture(d)) continue;
            Transform* t = c->transform();
            const TutorialMaskHole* h = t->parent() ? t->parent()->gameObject()->GetComponent<TutorialMaskHole>() : nullptr;
            if (h && std::find(holes.begin(), holes.end(), h) == holes.end()) holes.push_back(h);
        }
        for (const TutorialMaskHole* h : holes) {
            GameObject* part = h->maskedObject.get();
            Rect2 lit, content;
            size_t first = list.size();
            for (size_t i = 0; i < list.size(); ++i) {
                const DrawItem& d = list[i];
                if (!shows(d) || !d.source || d.kind == DrawKind::Clear) continue;
                if (Below(d, h->gameObject())) lit.Grow(BoxOf(d));
                if (part && Below(d, part) && (IsPicture(d) || (IsText(d) && !d.text.empty()))) {
                    content.Grow(BoxOf(d));
                    first = std::min(first, i);
                }
            }
            // The whole highlight shows: a rim cut by the window's edge points at nothing.
            if (lit.valid && !lit.Inside(view, 1))
                add("highlight-off-view", part ? PathOf(part->transform()) : PathOf(h->transform()),
                    lit.Describe() + " out of the view " + view.Describe());
            if (!lit.valid || !content.valid) continue;
            const int at = panelUnder(first, content, part->transform());
            if (at < 0) continue;
            const DrawItem& under = list[static_cast<size_t>(at)];
            const Rect2 panel = BoxOf(under);
            // A counter's panel stands alone beside its texts in the block (a goal's slot shares
            // its panel with the others): the highlight may sit round it, but over nothing else
            // of the display.
            const Transform* block = part->transform()->parent();
            if (block && block->childCount() == 2 && under.source->transform()->parent() == block) {
                for (size_t j = 0; j < first; ++j) {
                    const DrawItem& o = list[j];
                    if (!IsPicture(o) || Opacity(o) < 0.3f || !o.source || IsDim(o) || IsGloss(o)) continue;
                    if (Below(o, block->gameObject())) continue;
                    const Rect2 other = BoxOf(o);
                    if (other.Width() >= view.Width() - 1 && other.Height() >= view.Height() - 1) continue;   // a backdrop
                    const float w = std::min(lit.right, other.right) - std::max(lit.left, other.left);
                    const float ht = std::min(lit.top, other.top) - std::max(lit.bottom, other.bottom);
                    if (w > 1 && ht > 1)
                        add("highlight-off-panel", PathOf(part->transform()),
                            lit.Describe() + " over " + PathOf(o) + " " + other.Describe());
                }
                continue;
            }
            if (!lit.Inside(panel, 1))
                add("highlight-off-panel", PathOf(part->transform()),
                    lit.Describe() + " out of " + PathOf(list[static_cast<size_t>(at)]) + " " + panel.Describe());
        }
    }

    // A map's level nodes clear of its bar's buttons.
    if (f.map && f.bar && f.map->levels) {
        LevelList* levels = f.map->levels->GetLevelList();
        std::vector<std::pair<std::string, Rect2>> barBoxes;
        auto barBox = [&](GameObject* go, bool tree) {
            if (!go || !go->activeInHierarchy()) return;
            Rect2 r;
            for (const DrawItem& d : list)
                if (d.source && d.color.a >= 0.05f && (tree ? Below(d, go) : d.source->gameObject() == go)) r.Grow(BoxOf(d));
            if (r.valid) barBoxes.push_back({PathOf(go->transform()), r});
        };
        SagaMenu* bar = f.bar;
        for (UIButton* b : {static_cast<UIButton*>(bar->buttonOptions.get()), bar->buttonLives.get(), bar->buttonFairyDust.get(),
                            bar->buttonCourage.get(), bar->buttonPromo.get(), bar->buttonDynamicSale.get(),
                            bar->theBallButton.get(), bar->endlessSagaButton.get(), bar->anniversaryButton.get()})
            if (b) barBox(b->gameObject(), true);
        if (bar->buttonDailySpin) barBox(bar->buttonDailySpin->transform()->parent()->gameObject(), true);
        for (auto& b : bar->chapterButtons)
            if (b) barBox(b->gameObject(), true);
        if (bar->chapterButtonsBackGround) barBox(bar->chapterButtonsBackGround.get(), false);
        if (bar->chapterNumbers) barBox(bar->chapterNumbers->gameObject(), false);
        // The saga switches stand clear of the chapter strip (its background, buttons and title).
        Rect2 strip;
        if (GameObject* bg = bar->chapterButtonsBackGround.get(); bg && bg->activeInHierarchy())
            for (const DrawItem& d : list)
                if (d.source && d.color.a >= 0.05f && Below(d, bg) && (IsPicture(d) || IsText(d)))
                    strip.Grow(IsText(d) ? GlyphBoxOf(d) : BoxOf(d));
        for (UIButton* b : {bar->theBallButton.get(), bar->endlessSagaButton.get(), bar->anniversaryButton.get()}) {
            GameObject* group = b && b->transform()->parent() ? b->transform()->parent()->gameObject() : nullptr;
            if (!strip.valid || !group || !group->activeInHierarchy()) continue;
            Rect2 sw;
            for (const DrawItem& d : list)
                if (d.source && d.color.a >= 0.05f && Below(d, group) && (IsPicture(d) || IsText(d)))
                    sw.Grow(IsText(d) ? GlyphBoxOf(d) : BoxOf(d));
            Rect2 inner = sw;
            inner.left += 1, inner.right -= 1, inner.bottom += 1, inner.top -= 1;
            if (sw.valid && inner.OverlapArea(strip) > 0)
                add("switch-on-strip", PathOf(group->transform()), sw.Describe() + " on the chapter strip " + strip.Describe());
        }
        // Every part of the bar wholly in view (the wheel's lock at its corner included).
        for (const DrawItem& d : list)
            if (d.source && d.color.a >= 0.05f && Below(d, bar->gameObject()) && IsPicture(d) && !IsDim(d) &&
                view.Inside(ClipOf(d), 1) && !BoxOf(d).Inside(view, 1))
                add("bar-off-view", PathOf(d), BoxOf(d).Describe());
        for (int i = 0; levels && i < levels->IconCount(); ++i) {
            LevelIcon* icon = levels->IconAt(i);
            if (!icon->gameObject()->activeInHierarchy()) continue;
            Rect2 node;
            for (const DrawItem& d : list)
                if (d.source && d.color.a >= 0.05f && Below(d, icon->gameObject())) node.Grow(BoxOf(d));
            if (!node.valid || node.OverlapArea(view) <= 0) continue;
            for (const auto& [name, r] : barBoxes)
                if (node.OverlapArea(r) > 0)
                    add("node-under-bar", PathOf(icon->transform()), "level " + std::to_string(icon->levelNum) + " " +
                                                                         node.Describe() + " under " + name + " " + r.Describe());
        }
    }
    return faults;
}

}  // namespace screens

#pragma once
// The rules every settled screen must keep, read from what the last frame drew: texts on
// their panels, inside the view and clear of each other; the top window's buttons drawn,
// in view and uncovered; level nodes clear of the map bar's buttons; nothing of the scene
// beneath above a window's dim; no placeholder picture and no raw text key.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>
#include "app/text/Locale.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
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
};

// What a window dims the screen with, and the board tutorial's mask (its dim pieces and the
// rim of its hole).
inline bool IsDim(const DrawItem& d) {
    if (!IsPicture(d)) return false;
    if (d.objectName == "DimMask" || d.objectName == "Dim" || d.objectName == "DimingMask" || d.objectName == "DimPiece")
        return true;
    Component* c = d.source.get();
    for (Transform* t = c ? c->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->name.rfind("TutorialMask", 0) == 0 || t->gameObject()->name == "PowerupDim") return true;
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

    // The top window's buttons (the scene's without one): drawn, in view, not covered.
    {
        std::vector<UIButton*> buttons;
        for (UIButton* b : f.window ? f.window->GetComponentsInChildren<UIButton>() : f.sceneButtons) {
            if (!b->enabled() || !b->gameObject()->activeInHierarchy()) continue;
            auto* box = b->gameObject()->GetComponent<BoxCollider2D>();
            if (box && !box->enabled()) continue;
            buttons.push_back(b);
        }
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
            const std::string& bname = b->gameObject()->name;
            if (bname == "CloseButton" || bname == "XButton") continue;
            size_t firstOwn = list.size();
            for (size_t i = 0; i < list.size(); ++i)
                if (own(list[i]) && shows(list[i])) {
                    firstOwn = i;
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

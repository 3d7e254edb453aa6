#include "ui/templates/HolidayDecorations.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace HolidayDecorations {
namespace {

// The garland and cap pictures' own widths (their looks' sizes); a decoration is stretched
// from them to what it dresses.
constexpr float kGarlandWidth = 10.0f;
constexpr float kCapWidth = 2.0f;
constexpr float kFrameCapWidth = 15.8f;

GameObject* DecorNode(const std::string& name, Transform* parent, Vector3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = at;
    return go;
}

SpriteRenderer* DecorSprite(const std::string& name, Transform* parent, const std::string& sprite, Vector3 at,
                            int order, float scaleX = 1, float scaleY = 1) {
    GameObject* go = DecorNode(name, parent, at);
    go->transform()->localScale = Vector3(scaleX, scaleY, 1);
    auto* sr = go->AddComponent<SpriteRenderer>(sprite);
    sr->sortingOrder = order;
    return sr;
}

std::string Look(const Theme& t, const char* part) { return std::string("Holidays/") + t.kind + part; }

// A panel's garland and ornaments, laid out for a plate `extent` large centred at `mid`: the
// garland along the top edge, one ornament in the top left corner, one in the bottom right.
struct PanelPiece {
    const char* name;
    const char* part;   // the look's part
    Vector3 at;
    float scaleX;
    float side;         // +1 on the top edge, -1 on the bottom edge
};
std::vector<PanelPiece> PanelPieces(Vector2 extent, Vector2 mid) {
    const float top = extent.y / 2, right = extent.x / 2;
    return {{"Garland", "Garland", Vector3(mid.x, mid.y + top - 0.1f, 0), extent.x * 0.94f / kGarlandWidth, 1},
            {"OrnamentLeft", "Ornament", Vector3(mid.x - right + 0.45f, mid.y + top - 0.3f, -0.05f), 1, 1},
            {"OrnamentRight", "Ornament", Vector3(mid.x + right - 0.45f, mid.y - top + 0.4f, -0.05f), 1, -1}};
}

// The frame's snow cap along its top edge and an ornament on each corner, for a frame `half`
// its size either way from `mid`.
void LayFrameDecoration(Transform* d, Vector2 mid, Vector2 half) {
    if (Transform* cap = d->Find("FrameCap")) {
        cap->localPosition = Vector3(mid.x, mid.y + half.y - 0.05f, cap->localPosition.z);
        cap->localScale.x = 2 * half.x / kFrameCapWidth;
    }
    int corner = 0;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            if (Transform* c = d->Find("Corner" + std::to_string(corner++)))
                c->localPosition = Vector3(mid.x + sx * (half.x - 0.1f), mid.y + sy * (half.y - 0.1f), c->localPosition.z);
}

}  // namespace

const Theme* ThemeOfLook(const std::string& look) {
    for (const Theme& t : kThemes)
        if (look == t.boardLook) return &t;
    return nullptr;
}

void AddToPanel(GameObject* window, Vector2 extent, float z) {
    if (!window) return;
    for (const Theme& t : kThemes) {
        GameObject* d = DecorNode(t.windowDecorator, window->transform(), Vector3(0, 0, z));
        for (const PanelPiece& p : PanelPieces(extent, Vector2(0, 0)))
            DecorSprite(p.name, d->transform(), Look(t, p.part), p.at, 0, p.scaleX, 1);
        d->SetActive(false);
    }
}

void FitToPlate(GameObject* decoration, const Bounds& plate, const Bounds& text) {
    if (!decoration) return;
    // What keeps a piece off the text, in the decoration's units.
    constexpr float kClear = 0.08f;
    const Vector2 extent(plate.extents.x * 2, plate.extents.y * 2);
    for (const PanelPiece& p : PanelPieces(extent, Vector2(plate.center.x, plate.center.y))) {
        GameObject* go = decoration->FindChild(p.name);
        SpriteRenderer* sr = go ? go->GetComponent<SpriteRenderer>() : nullptr;
        if (!sr) continue;
        Transform* t = go->transform();
        t->localPosition = p.at;
        t->localScale.x = p.scaleX;
        const Vector2 half = SpriteLibrary::Size(sr->sprite) * 0.5f;
        const float w = half.x * std::abs(t->localScale.x), h = half.y * std::abs(t->localScale.y);
        const bool acrossX = std::abs(p.at.x - text.center.x) < w + text.extents.x + kClear;
        const bool acrossY = std::abs(p.at.y - text.center.y) < h + text.extents.y + kClear;
        if (!acrossX || !acrossY) continue;
        // On the plate's rim beyond the text: its edge the piece sits on, or further out.
        t->localPosition.y = p.side > 0 ? std::max(p.at.y, text.max().y + h + kClear)
                                        : std::min(p.at.y, text.min().y - h - kClear);
    }
}

void AddToButton(GameObject* button, Vector2 size) {
    if (!button || size.x <= 0 || size.y <= 0) return;
    for (const Theme& t : kThemes) {
        GameObject* d = DecorNode(t.buttonDecorator, button->transform(), Vector3(0, size.y / 2 - 0.1f, -0.3f));
        DecorSprite("Cap", d->transform(), Look(t, "Cap"), Vector3(0, 0, 0), 0, size.x * 0.86f / kCapWidth, 1);
        d->SetActive(false);
    }
}

void AddToOverlay(Transform* caption) {
    if (!caption) return;
    for (const Theme& t : kThemes) {
        // In the everyday ornament's place under the caption (the themes switch that one off).
        GameObject* d = DecorNode(t.windowDecorator, caption, Vector3(0, 0, 0));
        for (int i = -2; i <= 2; ++i)
            DecorSprite("Ornament" + std::to_string(i + 2), d->transform(), Look(t, "Ornament"),
                        Vector3(static_cast<float>(i) * 0.75f, -1.15f, 0), 5);
        DecorSprite("Garland", d->transform(), Look(t, "Garland"), Vector3(0, 1.15f, 0.01f), 5, 0.55f, 0.8f);
        d->SetActive(false);
    }
}

void AddToBoardFrame(Transform* frame, const std::string& look, float frameHalf) {
    const Theme* t = ThemeOfLook(look);
    if (!frame || !t) return;
    GameObject* d = DecorNode(std::string(t->kind) + "FrameDecoration", frame, Vector3(0, 0, -0.6f));
    // Sorting order 0 like the board's other pieces, so a window's dim covers them.
    DecorSprite("FrameCap", d->transform(), Look(*t, "FrameCap"), Vector3(0, 0, 0), 0);
    for (int corner = 0; corner < 4; ++corner)
        DecorSprite("Corner" + std::to_string(corner), d->transform(), Look(*t, "Ornament"), Vector3(0, 0, -0.05f), 0, 1.5f, 1.5f);
    LayFrameDecoration(d->transform(), Vector2(0, 0), Vector2(frameHalf, frameHalf));
}

void FitToBoardFrame(Transform* frame, const Bounds& drawn) {
    if (!frame) return;
    for (const Theme& t : kThemes) {
        Transform* d = frame->Find(std::string(t.kind) + "FrameDecoration");
        if (!d) continue;
        const Vector3 s = d->lossyScale();
        if (s.x == 0 || s.y == 0) continue;
        const Vector3 mid = d->InverseTransformPoint(drawn.center);
        LayFrameDecoration(d, Vector2(mid.x, mid.y),
                           Vector2(std::abs(drawn.extents.x / s.x), std::abs(drawn.extents.y / s.y)));
    }
}

}  // namespace HolidayDecorations

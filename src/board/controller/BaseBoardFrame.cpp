// The board's frame fitted to the cells a level uses: the frame picture is scaled and moved to
// the box of the cells that have a slot (with the template's margin, narrowed where the box is
// as wide as the fixed frame), and the background pieces outside that box are not drawn, so a
// small board does not stand in a ring of empty-looking cells. The pieces stay placed in the
// background grid: only their drawing follows the frame.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include "board/controller/BaseBoard.h"
#include "board/level/Board.h"
#include "board/look/BoardVisuals.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/templates/HolidayDecorations.h"

namespace {
// Margin round the cells, in cells: what the frame template leaves round an 8 by 8 board.
constexpr float kFrameMarginCells = 0.7f;
constexpr float kFrameMinMarginCells = 0.2f;

void CollectFramePictures(Transform* t, std::vector<SpriteRenderer*>& out) {
    for (Transform* c : t->children()) {
        if (auto* sr = c->gameObject()->GetComponent<SpriteRenderer>())
            if (sr->sprite.rfind("Board/Frame", 0) == 0) out.push_back(sr);
        CollectFramePictures(c, out);
    }
}
}  // namespace

BaseBoard::CellBox BaseBoard::UsedCells() const {
    CellBox box;
    const Board* b = board.get();
    if (!b) return box;
    int r0 = INT_MAX, r1 = INT_MIN, c0 = INT_MAX, c1 = INT_MIN;
    for (int r = b->StartActiveRows(); r < b->StartActiveRows() + b->ActiveRows(); ++r)
        for (int c = 0; c < b->Cols(); ++c)
            if (b->GetSlotObject(r, c)) {
                r0 = std::min(r0, r);
                r1 = std::max(r1, r);
                c0 = std::min(c0, c);
                c1 = std::max(c1, c);
            }
    if (r0 > r1) return box;
    return {true, r0, r1, c0, c1};
}

void BaseBoard::FitFrameToCells() {
    Board* b = board.get();
    BoardVisuals* v = boardVisuals.get();
    Transform* cells = backgroundContainer.get();
    const CellBox used = UsedCells();
    if (!b || !v || !cells || !used.any) return;

    // Background pieces outside the box are left undrawn.
    const int offR = (b->BackRows() - b->Rows()) / 2, offC = (b->BackCols() - b->Cols()) / 2;
    for (int br = 0; br < b->BackRows(); ++br)
        for (int bc = 0; bc < b->BackCols(); ++bc) {
            BoardObject* piece = b->GetBackgroundObject(br, bc);
            if (!piece) continue;
            const int r = br - offR, c = bc - offC;
            const bool inside = r >= used.r0 && r <= used.r1 && c >= used.c0 && c <= used.c1;
            for (SpriteRenderer* sr : piece->gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) sr->SetEnabled(inside);
        }

    GameObject* frameRoot = v->boardFrame.get();
    if (!frameRoot) return;
    std::vector<SpriteRenderer*> pictures;
    CollectFramePictures(frameRoot->transform(), pictures);
    const Vector3 a = cells->TransformPoint(b->GetLocalPos(used.r0, used.c0, 0));
    const Vector3 z = cells->TransformPoint(b->GetLocalPos(used.r1, used.c1, 0));
    const Vector3 step = cells->TransformPoint(b->GetLocalPos(0, 1, 0)) - cells->TransformPoint(b->GetLocalPos(0, 0, 0));
    const float cell = std::fabs(step.x);
    if (cell <= 0) return;
    const float spanW = std::fabs(z.x - a.x) + cell, spanH = std::fabs(z.y - a.y) + cell;
    for (SpriteRenderer* frame : pictures) {
        Transform* t = frame->transform();
        const Bounds now = frame->bounds();
        const float nowW = 2 * now.extents.x, nowH = 2 * now.extents.y;
        if (nowW <= 0 || nowH <= 0) continue;
        // The template's size holds the largest board; a box as wide keeps a narrower margin.
        auto fitted = [&](float span, float templateSize) {
            const float margin = std::clamp((templateSize - span) / 2, kFrameMinMarginCells * cell, kFrameMarginCells * cell);
            return span + 2 * margin;
        };
        const float tw = std::fabs(t->localScale.x) > 0 ? nowW / std::fabs(t->localScale.x) : nowW;
        const float th = std::fabs(t->localScale.y) > 0 ? nowH / std::fabs(t->localScale.y) : nowH;
        const float w = fitted(spanW, tw), h = fitted(spanH, th);
        t->localScale = {t->localScale.x * w / nowW, t->localScale.y * h / nowH, t->localScale.z};
        const Vector3 p = t->position();
        t->SetPosition({(a.x + z.x) / 2, (a.y + z.y) / 2, p.z});
    }
    // A holiday look's snow and corner ornaments go with the frame.
    if (!pictures.empty()) HolidayDecorations::FitToBoardFrame(frameRoot->transform(), pictures.front()->bounds());
}

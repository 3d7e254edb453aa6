// The goal panel of the heads-up display: three slots of count, icon and check mark showing
// what the level still asks for, refreshed every frame from the display step.
#include <algorithm>
#include <cmath>
#include <string>
#include "app/text/Locale.h"
#include "board/level/Board.h"
#include "board/level/LevelData.h"
#include "board/look/BoardVisuals.h"
#include "effects/ProgressBar.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {
void SetText(TextMesh* t, const std::string& s, TextAlignment align, TextAnchor anchor) {
    if (!t) return;
    t->text = s;
    t->alignment = align;
    t->anchor = anchor;
}

void SetSprite(SpriteRenderer* sr, const std::string& sprite) {
    if (sr) sr->sprite = sprite;
}

void ShowGoalBar(Ref<SpriteRenderer>& rail, Ref<ProgressBar>& bar, bool show) {
    if (SpriteRenderer* r = rail.get()) r->gameObject()->SetActive(show);
    if (ProgressBar* b = bar.get()) b->gameObject()->SetActive(show);
}
}  // namespace

std::string BoardVisuals::GoalIconFor(const WinConditionTiles& goal) const {
    switch (goal.tileType) {
        case BoardObjectKind::NormalTile: {
            int c = static_cast<int>(goal.tileColor);
            // Only the five real colours have an icon; a colourless goal shows the neutral one.
            if (c >= 1 && c <= 5) return goalIconColors[static_cast<size_t>(c - 1)];
            return goalIconNeutral;
        }
        case BoardObjectKind::GoalTile: return goalIconGoal;
        case BoardObjectKind::DeerTile: return goalIconStag;
        case BoardObjectKind::BreakableSlot: return goalIconBreak;
        case BoardObjectKind::ColorSlot: return goalIconColorSlot;
        case BoardObjectKind::LinkSlot: return goalIconLinkSlot;
        case BoardObjectKind::TrappedTile: return goalIconTrap;
        case BoardObjectKind::BlockerBreakTile: return goalIconBreakBlocker;
        case BoardObjectKind::SpreaderTile: return goalIconSpreader;
        case BoardObjectKind::KestrowTile: return goalIconSpider;
        case BoardObjectKind::SpiderTile: return goalIconSpider;
        case BoardObjectKind::PumpkinTile: return goalIconPumpkin;
        case BoardObjectKind::Coach: return goalIconCoach;
        case BoardObjectKind::DressFragment: return goalIconCloth;
        default: return "";
    }
}

void BoardVisuals::ShowCount(int slot, int amount, const std::string& icon) {
    size_t k = static_cast<size_t>(slot);
    SetText(goalDisplay[k].get(), std::to_string(amount), TextAlignment::Right, TextAnchor::MiddleRight);
    SetSprite(goalChek[k].get(), "");
    if (!icon.empty()) SetSprite(goalIcon[k].get(), icon);
}

void BoardVisuals::ClearSlot(int slot) {
    size_t k = static_cast<size_t>(slot);
    if (TextMesh* t = goalDisplay[k].get()) t->text = "";
    SetSprite(goalIcon[k].get(), "");
    SetSprite(goalChek[k].get(), "");
}

void BoardVisuals::PopCheck(int slot) {
    size_t k = static_cast<size_t>(slot);
    if (goalCheckScale[k] == 0) {
        goalCheckScale[k] = 0.5f;
        goalChekScaleStep[k] = 0.2f;
        SetSprite(goalChek[k].get(), goalIconCheck);
    } else {
        goalCheckScale[k] += goalChekScaleStep[k];
        if (goalCheckScale[k] > 1.8f) {
            goalCheckScale[k] = 1.8f;
            goalChekScaleStep[k] = -0.2f;
        }
        // The floor holds the mark at 1 once it shrinks; on the way up it grows from 0.5.
        if (goalCheckScale[k] < 1 && goalChekScaleStep[k] < 0) goalCheckScale[k] = 1;
    }
    if (SpriteRenderer* c = goalChek[k].get()) {
        float s = goalCheckScale[k];
        c->transform()->localScale = Vector3(s, s, s);
    }
}

void BoardVisuals::ArrangeGoalSlots(int used) {
    // The tutorial's highlight of the goals opens round the first slot's count and icon with a
    // wide margin (three quarters more than they take), and it must stay on the panel: so one
    // goal stands in the middle, two stand apart, three stand closer and smaller. As built, the
    // slots stand a slot's width apart, the middle one on the panel's centre.
    struct Spread {
        float x[3];
        float scale;
    };
    static constexpr Spread kSpreads[] = {{{-2.55f, 0, 2.55f}, 1},
                                          {{0, 2.55f, 5.1f}, 1},
                                          {{-1.75f, 1.75f, 5.1f}, 1},
                                          {{-2.32f, 0, 2.32f}, 0.72f}};
    const Spread& s = kSpreads[std::clamp(used, 0, 3)];
    for (size_t k = 0; k < 3; ++k) {
        SpriteRenderer* icon = goalIcon[k].get();
        Transform* slot = icon ? icon->transform()->parent() : nullptr;
        if (!slot) continue;
        const Vector3 at = slot->localPosition;
        slot->localPosition = Vector3(s.x[k], at.y, at.z);
        slot->localScale = Vector3(s.scale, s.scale, s.scale);
    }
}

void BoardVisuals::UpdateNormalIconsDisplay() {
    LevelData* data = levelData.get();
    if (!data) return;
    ShowGoalBar(goalRail, goalProgressBar, goal_progress_x >= 0);

    int a = 0;
    for (const auto& goalPtr : data->winConditionsTiles) {
        const WinConditionTiles& goal = *goalPtr;
        bool isPrince = goal.tileType == BoardObjectKind::PrinceTile;
        if (!goal.IsComplete()) {
            if (isPrince) {
                ShowPrinceDisplay();
                return;
            }
            ShowCount(a, goal.amountRequired - goal.currentAmount, GoalIconFor(goal));
        } else if (goal.amountRequired >= 1) {
            size_t k = static_cast<size_t>(a);
            if (TextMesh* t = goalDisplay[k].get()) t->text = "";
            if (isPrince) {
                if (SpriteRenderer* icon = goalIcon[k].get()) {
                    icon->sprite = goalIconPrince;
                    icon->transform()->localPosition = Vector3(1.56f, 0, -2);
                    icon->transform()->localScale = Vector3(0.75f, 0.75f, 0.75f);
                }
                if (SpriteRenderer* c = goalChek[k].get()) c->transform()->localPosition = Vector3(0, 0, -2);
                if (ProgressBar* bar = goalProgressBar.get()) {
                    bar->jump = true;
                    bar->SetPercent(1);
                }
            }
            PopCheck(a);
        } else {
            continue;   // a goal asking for nothing takes no slot
        }
        if (a == 2) {   // the panel is full
            ArrangeGoalSlots(3);
            return;
        }
        ++a;
    }

    // Counter goals, each in the next free slot.
    auto counterGoal = [&](const WinCondition* g, const std::string& icon) {
        if (!g || a > 2) return;
        if (!g->IsComplete()) {
            ShowCount(a, g->AmountRequired() - g->AmountCompleted(), icon);
            ++a;
        } else if (g->AmountRequired() > 0) {
            if (TextMesh* t = goalDisplay[static_cast<size_t>(a)].get()) t->text = "";
            PopCheck(a);
            ++a;
        }
    };
    counterGoal(data->winConditionLasso.get(), goalIconSpider);
    counterGoal(data->winConditionWishMagic.get(), goalIconWishMagic);
    counterGoal(data->winConditionSpreadableSlot.get(), goalIconSpreadSlot);

    const bool scoreLine = a == 0 && data->winConditionScore && !data->winConditionScore->IsComplete();
    ArrangeGoalSlots(scoreLine ? 0 : a);
    if (scoreLine) {
        const WinConditionScore& sg = *data->winConditionScore;
        SetSprite(goalIcon[0].get(), "");
        SetSprite(goalChek[0].get(), "");
        SetText(goalDisplay[0].get(), Locale::GetString("LEVEL_TARGET") + " " + std::to_string(sg.targetScore - sg.currentScore),
                TextAlignment::Left, TextAnchor::MiddleLeft);
        // The line runs from the first slot to the panel's right edge and no further.
        if (TextMesh* t = goalDisplay[0].get()) {
            Transform* goals = t->transform()->parent() ? t->transform()->parent()->parent() : nullptr;
            Transform* panel = goals ? goals->Find("Panel") : nullptr;
            SpriteRenderer* back = panel ? panel->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
            const float sx = std::fabs(t->transform()->lossyScale().x);
            if (back && sx > 0) {
                const Bounds b = back->bounds();
                t->maxWidth = std::max(0.0f, (b.max().x - 0.08f * b.size().x - t->transform()->position().x) / sx);
            }
        }
        a = 1;
    }
    for (int k = a; k < 3; ++k) ClearSlot(k);
}

void BoardVisuals::ShowDeedStyle(int slot, bool later) {
    size_t k = static_cast<size_t>(slot);
    if (SpriteRenderer* icon = goalIcon[k].get()) {
        if (Material* m = icon->material()) {
            m->SetFloat("_EffectAmount", later ? 1.0f : 0.0f);
            m->SetFloat("_Alpha", later ? 0.6f : 1.0f);
        }
        // The engine's sprites have no greying shader; the tint stands in for it.
        icon->color = later ? Color(0.55f, 0.55f, 0.55f, 0.6f) : Color::white();
    }
    if (TextMesh* t = goalDisplay[k].get()) t->color = later ? Color(0, 0, 0, 0.3f) : Color(1, 1, 1, 1);
}

void BoardVisuals::UdateDeedsIconDisplay() {
    LevelData* data = levelData.get();
    if (!data) return;
    ShowGoalBar(goalRail, goalProgressBar, false);
    int a = 0;
    for (int i = 0; i < data->NumDeeds(); ++i) {
        Deed* deed = data->GetDeed(i);
        const WinConditionTiles* g = deed ? deed->winConditionsTile.get() : nullptr;
        if (!g) continue;
        if (!g->IsComplete()) {
            // A prince goal keeps the icon the slot had.
            std::string icon = g->tileType == BoardObjectKind::PrinceTile ? std::string() : GoalIconFor(*g);
            ShowCount(a, g->amountRequired - g->currentAmount, icon);
            ShowDeedStyle(a, i > data->currentDeed);
        } else if (g->amountRequired >= 1) {
            if (TextMesh* t = goalDisplay[static_cast<size_t>(a)].get()) t->text = "";
            PopCheck(a);
        } else {
            continue;
        }
        if (++a == 3) break;
    }
    // Slots past the last deed keep what they showed, so they keep their place too.
    bool stale = false;
    for (int k = a; k < 3; ++k)
        stale = stale || (goalDisplay[static_cast<size_t>(k)] && !goalDisplay[static_cast<size_t>(k)]->text.empty()) ||
                (goalIcon[static_cast<size_t>(k)] && !goalIcon[static_cast<size_t>(k)]->sprite.empty());
    ArrangeGoalSlots(stale ? 3 : a);
}

void BoardVisuals::ShowPrinceDisplay() {
    ArrangeGoalSlots(0);
    Board* b = board.get();
    const BoardObject* prince = nullptr;
    const BoardObject* tavvy = nullptr;
    if (b) {
        for (int r = 0; r < b->Rows() && !(prince && tavvy); ++r)
            for (int c = 0; c < b->Cols() && !(prince && tavvy); ++c) {
                BoardObject* o = b->GetTileObject(r, c);
                if (!o) continue;
                if (o->Kind() == BoardObjectKind::PrinceTile) prince = o;
                else if (o->Kind() == BoardObjectKind::TavvyTile) tavvy = o;
            }
    }
    float A = 0;
    if (prince && tavvy) {
        int C = goal_progress_x >= 0 ? goal_progress_x : (b ? b->Rows() - 1 : 0);
        int B = std::abs(tavvy->GridPos.row - prince->GridPos.row);
        int D = std::max(C - B, 0);
        if (D == C && tavvy->GridPos.col != prince->GridPos.col) D = C - 1;
        if (C > 0) A = static_cast<float>(C - D) * 3.0f / static_cast<float>(C);
        else A = D < C ? 3.0f : 0.0f;   // they started on one row: only the column gap is left
        if (ProgressBar* bar = goalProgressBar.get()) {
            bar->jump = true;
            bar->SetPercent((3 - A) / 3);
        }
    }
    // The two icons share one frame, so the prince stands up to 3 units left of the companion:
    // this look's slots stand apart, so both are placed from the middle slot, which sits on the
    // panel's centre (from their own slots they would stand off the panel).
    Transform* middle = goalIcon[1] ? goalIcon[1]->transform()->parent() : nullptr;
    auto place = [middle](SpriteRenderer* icon, Vector3 at) {
        if (!middle || !icon->transform()->parent()) {
            icon->transform()->localPosition = at;
            return;
        }
        icon->transform()->localPosition = icon->transform()->parent()->InverseTransformPoint(middle->TransformPoint(at));
    };
    if (SpriteRenderer* icon = goalIcon[0].get()) {
        icon->sprite = goalIconPrinceLeft;
        place(icon, Vector3(1.56f - A, 0, -2));
    }
    SetSprite(goalIcon[1].get(), "");
    if (SpriteRenderer* icon = goalIcon[2].get()) {
        icon->sprite = goalIconPrinceRight;
        place(icon, Vector3(1.56f, 0, -2));
    }
    for (auto& t : goalDisplay)
        if (TextMesh* m = t.get()) m->text = "";
}

namespace {
Transform* IconOfFirstSlotWhen(const BoardVisuals& v, BoardObjectKind kind) {
    if (!v.levelData) return nullptr;
    for (const auto& g : v.levelData->winConditionsTiles)
        if (g->tileType == kind) return v.goalIcon[0] ? v.goalIcon[0]->transform() : nullptr;
    return nullptr;
}
}  // namespace

Transform* BoardVisuals::GetDressFragmentFinalPosition(DressFragment*) const {
    return IconOfFirstSlotWhen(*this, BoardObjectKind::DressFragment);
}

Transform* BoardVisuals::GetCoachFinalPosition(Coach*) const { return IconOfFirstSlotWhen(*this, BoardObjectKind::Coach); }

Transform* BoardVisuals::GetPumpkinFinalPosition(PumpkinTile*) const {
    return IconOfFirstSlotWhen(*this, BoardObjectKind::PumpkinTile);
}

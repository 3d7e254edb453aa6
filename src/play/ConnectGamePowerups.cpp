// The level controller's side of power-ups: a tap on a heads-up button selects, deselects or
// offers to buy it; the selected button receives the frames until its action starts; when it
// finishes, the board is resolved with input blocked, a level reward unlocked on the way is
// announced, and the uses are tallied.
#include <algorithm>
#include <cmath>
#include <vector>
#include "app/input/UIInputEvent.h"
#include "app/input/UIInputManager.h"
#include "app/player/UserData.h"
#include "app/text/Locale.h"
#include "board/kinds/PumpkinTile.h"
#include "board/level/LevelData.h"
#include "board/look/BoardVisuals.h"
#include "board/tutorial/TutorialMask.h"
#include "board/tutorial/TutorialMaskHole.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"
#include "play/ConnectGame.h"
#include "play/PowerupManager.h"
#include "play/UIPowerup.h"
#include "play/UIPowerupManager.h"
#include "store/RewardManager.h"
#include "store/StorePowerUpMenu.h"
#include "ui/UIManager.h"
#include "ui/dialogs/UnlockPowerup.h"

namespace {

// Pumpkin passes after a power-up stop here, so a pumpkin that stays full cannot hold the board.
constexpr int kMaxPowerupPumpkinPasses = 16;
// Passes count from 0 and the check follows the work, so the pass numbered 64 still runs before
// the resolution gives up with a warning.
constexpr int kMaxPowerupCascadePasses = 64;

// The enum value is the index, so the names must keep the order of Powerup::Types. A value outside
// the table gives "Count". The result is also the key of the tally in UsePowerup, so changing a
// name changes the key.
const char* TypeName(Powerup::Types t) {
    static constexpr const char* names[] = {"AddMoves", "AddTime", "Mibbet", "Wrenlowe", "Pimsy", "Teddy",
                                            "WishMagicTile", "ButterflyTile", "Sword", "CoatOfArms", "Arrows", "Pumpkin"};
    int i = static_cast<int>(t);
    return i >= 0 && i < Powerup::kTypeCount ? names[i] : "Count";
}

}  // namespace

// The bar is chosen from the screen's size at each call, so a result kept across a rotation may be
// the wrong one. A square screen counts as portrait. The result is null without the board's
// visuals, and callers test for it.
UIPowerupManager* ConnectGame::CurrentPowerupBar() const {
    BoardVisuals* v = boardVisuals.get();
    if (!v) return nullptr;
    return Screen::height() < Screen::width() ? v->powerupMenuLandscape.get() : v->powerupMenuPortrait.get();
}

// ---- the buttons ----

void ConnectGame::UpdatePowerupButtons() {
    // Taps are ignored while something else owns the board. A running power-up is covered twice:
    // by bIsUsingPowerup during its action, then by userInputBlocked while
    // BlockInputUntilBoardStable resolves the board.
    if (menu_active || scrolling || userInputBlocked || shuffling || lockCount > 0 || bIsUsingPowerup || isDestroying ||
        finalCheck)
        return;
    if (powerupContextMenuRoot) {
        UpdatePowerUpContextMenu();
        return;
    }
    const TutorialStepData* step = tutorialActive && levelData ? levelData->CurrentTutorialData() : nullptr;
    if (tutorialActive) {
        if (!step || !(step->forcePowerup || step->forceChangePowerUp)) return;
        // These two steps are played inside the open menu, which the branch above has already
        // handled; with no menu there is nothing to tap for them.
        if (step->forceChangePowerUp1 || step->forceChangePowerUp2) return;
    }
    UIInputEvent* click = UIInputManager::GetClickEvent();
    if (!click) return;
    UIPowerup* button = GetTouchedObject<UIPowerup>(click);
    if (button) {
        // A forced button works even when none is owned. If the step forces Sword, a tap on Sword
        // arms it at a count of 0, while a tap on Arrows does nothing even at a count of 3.
        const bool forced = step && (step->forcePowerup || step->forceChangePowerUp) && step->forcePowerupType == button->powerupId;
        if (button->powerupId == Powerup::Types::WishMagicTile) RemoveTutorialBubble();
        if (!currentPowerup) {
            const int count = PowerupManager::Instance()->GetPowerupCount(button->powerupId);
            if (count > 0 || forced) {
                if (forced) {
                    button->ActivateIcon(true);
                    ActivatePowerup(button);
                    if (step->forceChangePowerUp && hasContextMenu(button)) {
                        ShowPowerupContextMenu(button);
                        return;
                    }
                } else {
                    // The tutorial test comes first, so an unforced button does not even light its
                    // icon there. Outside a tutorial a refusal by ActivateIcon ends the tap before
                    // anything is selected.
                    if (tutorialActive || !button->ActivateIcon(true)) return;
                    ActivatePowerup(button);
                    if (hasContextMenu(button)) {
                        ShowPowerupContextMenu(button);
                        return;
                    }
                }
                // +5 moves and +16 s act within their arming and are done by now: nothing is
                // selected, so no veil or text is left up for them.
                if (currentPowerup.get() != button) return;
                Transform* slot = button->transform()->parent();
                ShowPowerupDimming(slot ? slot->gameObject() : button->gameObject());
                ShowPowerupText(button, false);
            } else if (!tutorialActive) {
                // None owned and nothing selected: the icon touched last goes dark before the
                // store is offered.
                if (UIPowerup* t = touchedPowerup.get()) t->ActivateIcon(false);
                touchedPowerup.reset();
                ShowPurchasePowerUp(button->powerupId);
            }
        } else if (!forced) {
            // While a power-up is selected, a tap on any button only drops it. With Sword
            // selected, a tap on Arrows clears Sword, and a second tap is needed to arm Arrows.
            // The button forced by a tutorial stays selected.
            DeselectPowerup();
        }
        return;
    }
    // Board taps never deselect here, since the selected power-up may be waiting for its target.
    if (ClickOnBoard(click)) return;
    if (step && (step->forcePowerup || step->forceChangePowerUp)) return;
    if (currentPowerup) DeselectPowerup();
}

// Works with nothing selected too: then only the tutorial's fade and pointer are brought up to
// date. The button is read before the reference is cleared, because its icon and text still have
// to be closed.
void ConnectGame::DeselectPowerup() {
    UIPowerup* p = currentPowerup.get();
    if (p) {
        p->ActivateIcon(false);
        ClosePowerUpText(p->gameObject());
    }
    currentPowerup.reset();
    UpdateTutorialTileFade();
    DisableTutorialPointer();
}

void ConnectGame::ActivatePowerup(UIPowerup* button) {
    if (!button || isContextMenuPowerup(button)) return;
    const TutorialStepData* step = tutorialActive && levelData ? levelData->CurrentTutorialData() : nullptr;
    if (step && step->forcePowerup && step->forcePowerupType != button->powerupId) return;
    // Both references are set before Activate, because a power-up may act and finish inside that
    // call, and OnPowerupActionStarted then clears currentPowerup. Set afterwards, they would
    // leave a spent power-up selected. Callers compare currentPowerup with the button to learn
    // whether it is still waiting.
    currentPowerup = Ref<UIPowerup>(button);
    touchedPowerup = Ref<UIPowerup>(button);
    UpdateTutorialTileFade();
    if (HasTutorialPointer()) {
        RestartTutorialPointer();
        // On these steps the button is selected, but its Activate is not called here and the mask
        // is left as it is.
        if (step && (step->forceChangePowerUp || step->forceChangePowerUp1)) return;
        if (TutorialMask* m = tutorialMask.get()) {
            m->RemoveAllHoles();
            m->FadeIn(0.75f);
        }
    }
    button->Activate(this);
}

// Several types share one product, so the mapping cannot be turned back into a type: Teddy and
// Sword both give miceSmall. Types without a case of their own, such as AddMoves and Pumpkin, fall
// to movesSmall.
InAppPurchase::Product ConnectGame::GetPowerProduct(Powerup::Types type) {
    using T = Powerup::Types;
    using P = InAppPurchase::Product;
    switch (type) {
    case T::AddTime: return P::timeSmall;
    case T::Mibbet:
    case T::Wrenlowe:
    case T::Pimsy:
    case T::Teddy:
    case T::Sword:
    case T::CoatOfArms:
    case T::Arrows: return P::miceSmall;
    case T::WishMagicTile: return P::wandSmall;
    case T::ButterflyTile: return P::butterflySmall;
    default: return P::movesSmall;
    }
}

void ConnectGame::ShowPowerupText(UIPowerup* p, bool left) {
    if (!p) return;
    Transform* slot = p->transform()->parent();
    Transform* container = slot ? slot->parent() : nullptr;
    // The two lines are children of the slot's parent, so one pair serves all slots under it. A
    // button outside such a layout shows no text.
    if (!container) return;
    Transform* title = container->Find("Title");
    Transform* description = container->Find("Description");
    const bool landscape = Screen::height() < Screen::width();
    // These two types have places of their own, unless the caller passes left, as it does when the
    // context menu is open.
    const bool special = !left && (p->powerupId == Powerup::Types::WishMagicTile || p->powerupId == Powerup::Types::ButterflyTile);
    const bool butterfly = p->powerupId == Powerup::Types::ButterflyTile;
    int titleWidth = 24, descWidth = landscape ? 22 : 28;
    Vector2 titleAt, descAt;
    if (landscape) {
        if (special) {
            titleWidth = 16;
            titleAt = butterfly ? Vector2(-1.25f, 6.2f) : Vector2(-1.25f, 4.2f);
            descAt = butterfly ? Vector2(-1.25f, 5.6f) : Vector2(-1.25f, 3.6f);
        } else {
            titleAt = Vector2(-1.25f, -2.3f);
            descAt = Vector2(-1.25f, -2.9f);
        }
    } else if (special) {
        titleAt = butterfly ? Vector2(7, 1.1f) : Vector2(5, 1.1f);
        descAt = butterfly ? Vector2(7, 0.5f) : Vector2(5, 0.5f);
    } else {
        titleAt = Vector2(-5.65f, 0.615f);
        descAt = Vector2(-5.65f, -0.1f);
    }
    const Vector3 base = slot->localPosition;
    auto place = [&](Transform* t, const std::string& text, Vector2 at) {
        if (!t) return;
        t->gameObject()->SetActive(true);
        // The lines and the slot share a parent, so offsets add in its local space. In portrait, a
        // slot at (2, 1) puts a common title at (-3.65, 1.615).
        t->localPosition = Vector3(base.x + at.x, base.y + at.y, base.z);
        if (auto* mesh = t->gameObject()->GetComponent<TextMesh>()) mesh->text = text;
    };
    place(title, PowerupManager::GetPowerupName(p->powerupId, titleWidth), titleAt);
    place(description, PowerupManager::GetPowerupDescription(p->powerupId, descWidth), descAt);
    // Runs last, since it measures the lines with their new text and place and looks only at
    // active ones.
    KeepPowerupTextClear(title, description);
}

namespace {
// Depth is ignored, and the strict comparisons let boxes share an edge: x from 0 to 2 and from 2
// to 4 do not meet.
bool PowerupTextBoundsMeet(const Bounds& a, const Bounds& b) {
    return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y && b.min().y < a.max().y;
}

void PowerupTextPanels(Transform* t, std::vector<Bounds>& out) {
    if (!t->gameObject()->activeInHierarchy()) return;
    // The name must match exactly. Children of a panel are still searched, while an inactive
    // object hides its whole branch.
    if (t->gameObject()->name == "Panel")
        if (auto* sr = t->gameObject()->GetComponent<SpriteRenderer>()) out.push_back(sr->bounds());
    for (Transform* c : t->children()) PowerupTextPanels(c, out);
}

// Landscape: every picture of the board's look beside the board (the heads-up blocks, the
// power-up buttons, the heroine, the pause key), which the lines keep clear of. The board's own
// cells lie inside its frame; glows, dims and masks are see-through.
void PowerupTextPictures(Transform* t, const Transform* skip, float viewWidth, std::vector<Bounds>& out) {
    if (!t->gameObject()->activeInHierarchy() || t == skip) return;
    const std::string& n = t->gameObject()->name;
    // The word may stand anywhere in the name, and a match drops the object with everything below
    // it, not just its own picture.
    for (const char* word : {"Glow", "Dim", "Mask", "Shine", "Sparkle", "Flutter"})
        if (n.find(word) != std::string::npos) return;
    if (auto* sr = t->gameObject()->GetComponent<SpriteRenderer>(); sr && sr->enabled() && !sr->sprite.empty() && sr->color.a > 0.3f) {
        const Bounds b = sr->bounds();
        // Pictures spanning nearly the whole view are left out, as no line could ever be clear of
        // them: in a view 20 units wide, those of 18 or more.
        if (b.size().x > 0 && b.size().y > 0 && b.size().x < 0.9f * viewWidth) out.push_back(b);
    }
    for (Transform* c : t->children()) PowerupTextPictures(c, skip, viewWidth, out);
}

// The box around both.
void PowerupTextGrow(Bounds& into, bool& any, const Bounds& b) {
    // The first box is copied whole. Merging it with the empty starting box would pull the origin
    // into the result.
    if (!any) {
        into = b;
        any = true;
        return;
    }
    const Vector3 lo(std::min(into.min().x, b.min().x), std::min(into.min().y, b.min().y), into.center.z);
    const Vector3 hi(std::max(into.max().x, b.max().x), std::max(into.max().y, b.max().y), into.center.z);
    // Bounds keeps a centre and half sizes, so both are rebuilt from the corners: x from 0 to 2
    // joined with 3 to 7 gives centre 3.5 and extent 3.5. The depth of the first box is kept.
    into.center = (lo + hi) * 0.5f;
    into.extents = (hi - lo) * 0.5f;
}

void PowerupTextFrame(Transform* t, Bounds& out, bool& any) {
    // Tests for a prefix, so any sprite whose name starts with it counts. If several match, the
    // one visited last wins; with none, any stays as the caller set it.
    if (auto* sr = t->gameObject()->GetComponent<SpriteRenderer>(); sr && sr->sprite.rfind("Board/Frame", 0) == 0) {
        out = sr->bounds();
        any = true;
    }
    for (Transform* c : t->children()) PowerupTextFrame(c, out, any);
}
}  // namespace

// Tries places in a fixed order and stops at the first clear one: where the lines are, in
// landscape around the buttons at full size and then smaller, and at last the spots around the
// board's frame. The lines move by one shared offset, and a failed try is undone before the next.
void ConnectGame::KeepPowerupTextClear(Transform* title, Transform* description) {
    // The places the bar's layout gives these lines can fall on the moves, score or goal blocks,
    // or past the screen's edge; then they move, both together, to the first place that is
    // clear: under the board's frame, above it, or across the frame's top.
    BoardVisuals* v = boardVisuals.get();
    Camera* cam = Camera::main();
    if (!v || !cam || !title) return;
    // The view's corners in world units, the same space as the bounds compared below.
    const Vector3 lo = cam->ScreenToWorldPoint({0, 0, 0});
    const Vector3 hi = cam->ScreenToWorldPoint({static_cast<float>(Screen::width()), static_cast<float>(Screen::height()), 0});
    std::vector<Transform*> lines;
    for (Transform* t : {title, description})
        if (t && t->gameObject()->activeInHierarchy())
            if (auto* m = t->gameObject()->GetComponent<TextMesh>()) {
                // Never wider than most of the view.
                const float sx = std::fabs(t->lossyScale().x);
                // The limit is in the text's own units, hence the division by its world scale: a
                // view 20 wide and a scale of 0.5 give 36. The test on sx avoids dividing by zero.
                if (sx > 0) m->maxWidth = 0.9f * (hi.x - lo.x) / sx;
                lines.push_back(t);
            }
    std::vector<Bounds> panels;
    const bool landscape = Screen::width() > Screen::height();
    if (Transform* layout = v->transform()->Find(landscape ? "rama/Landscape" : "rama/Portrait")) PowerupTextPanels(layout, panels);
    // Beside a landscape board the column is full of pictures: the lines keep clear of them all.
    Bounds bar;
    bool anyBar = false;
    if (landscape) {
        // The board's centre is skipped with all its children; its cells would otherwise count as
        // obstacles.
        PowerupTextPictures(v->transform(), v->boardCenter ? v->boardCenter->transform() : nullptr, hi.x - lo.x, panels);
        // The power-up buttons the lines belong to: the pictures under the lines' parent.
        std::vector<Bounds> buttons;
        if (Transform* container = title->parent())
            for (Transform* c : container->children())
                if (c != title && c != description) PowerupTextPictures(c, nullptr, hi.x - lo.x, buttons);
        for (const Bounds& b : buttons) PowerupTextGrow(bar, anyBar, b);
        // With the frame the dim cuts round the chosen button.
        const Bounds buttonsBox = bar;
        if (TutorialMask* mask = tutorialMask.get(); mask && anyBar)
            for (auto& h : mask->holes)
                if (h && h->gameObject()->activeInHierarchy())
                    for (SpriteRenderer* sr : h->gameObject()->GetComponentsInChildren<SpriteRenderer>())
                        if (buttonsBox.Contains2D({sr->bounds().center.x, sr->bounds().center.y})) PowerupTextGrow(bar, anyBar, sr->bounds());
    }
    // Measures the lines anew at each call, so it judges their present place, scale and wrapping.
    // Each line must lie wholly inside the view and meet none of the collected pictures. With no
    // lines it is true, and the method ends at once.
    auto clear = [&] {
        for (Transform* t : lines) {
            const Bounds b = t->gameObject()->GetComponent<TextMesh>()->bounds();
            if (b.min().x < lo.x || b.max().x > hi.x || b.min().y < lo.y || b.max().y > hi.y) return false;
            for (const Bounds& p : panels)
                if (PowerupTextBoundsMeet(b, p)) return false;
        }
        return true;
    };
    if (clear()) return;
    Bounds frame;
    bool any = false;
    if (GameObject* f = v->boardFrame.get()) PowerupTextFrame(f->transform(), frame, any);
    // Without a frame there is nothing to place the lines by, so they stay where the layout put
    // them.
    if (!any) return;
    // The title's foot and the description's top, as the layout placed them.
    const Vector3 start = title->position();
    // The drop from title to description, which the spot above the frame has to leave room for.
    // With a frame top of 5 and a gap of 0.6, the title goes to 6.6 and the description to 6.0,
    // both over the frame.
    const float gap = description ? start.y - description->position().y : 0;
    const float cx = frame.center.x;
    const Vector3 spots[] = {{cx, frame.min().y - 0.9f, start.z}, {cx, frame.max().y + 0.4f + gap * 2, start.z},
                             {cx, frame.max().y - 1.0f, start.z}};
    // Leaves the lines moved only on success. The caller's next offset is reckoned from the old
    // place, so a failure must put them back.
    auto tryMove = [&](Vector3 d) {
        for (Transform* t : lines) t->SetPosition(t->position() + Vector3(d.x, d.y, 0));
        if (clear()) return true;
        for (Transform* t : lines) t->SetPosition(t->position() - Vector3(d.x, d.y, 0));
        return false;
    };
    // Landscape: under the power-up buttons, then over them, centred on them.
    if (anyBar) {
        // The text's box is measured inside, because the caller shrinks the lines between calls.
        // Each sideways offset, first centred and then with left edges aligned, is tried below the
        // bar and then above. With a bar bottom at 1 and a text top at 3, the move down is 2.15,
        // leaving the margin of 0.15.
        auto nearBar = [&] {
            Bounds text;
            bool anyText = false;
            for (Transform* t : lines) PowerupTextGrow(text, anyText, t->gameObject()->GetComponent<TextMesh>()->bounds());
            const float margin = 0.15f;
            for (float dx : {bar.center.x - text.center.x, bar.min().x - text.min().x}) {
                if (tryMove({dx, bar.min().y - margin - text.max().y, 0})) return true;
                if (tryMove({dx, bar.max().y + margin - text.min().y, 0})) return true;
            }
            return false;
        };
        if (nearBar()) return;
        // A low landscape screen leaves less room there than the lines need: smaller, just
        // enough, as long as a line stays readable (about 14 px high).
        const float pxPerUnit = static_cast<float>(Screen::height()) / (hi.y - lo.y);
        std::vector<Vector3> scales;
        // The full sizes and places are kept because every step scales from them, not from the
        // step before, and because they are restored if no step fits.
        for (Transform* t : lines) scales.push_back(t->localScale);
        const Vector3 titleAt = title->position();
        const Vector3 descAt = description ? description->position() : Vector3();
        auto lineHeight = [&](Transform* t) {
            auto* m = t->gameObject()->GetComponent<TextMesh>();
            // Rows are counted by the line breaks in the text itself, so the box's height is
            // shared among them.
            const int rows = 1 + static_cast<int>(std::count(m->text.begin(), m->text.end(), '\n'));
            return m->bounds().size().y / rows * pxPerUnit;
        };
        for (float k : {0.94f, 0.88f, 0.82f, 0.76f, 0.7f}) {
            for (size_t i = 0; i < lines.size(); ++i) lines[i]->localScale = scales[i] * k;
            title->SetPosition(titleAt);
            // The distance between the lines shrinks with them: a title at 3 and a description at
            // 2 become 3 and 2.3 at a factor of 0.7.
            if (description) description->SetPosition({descAt.x, titleAt.y - (titleAt.y - descAt.y) * k, descAt.z});
            bool readable = true;
            for (Transform* t : lines) readable = readable && lineHeight(t) >= 14.0f;
            // The factors only fall, so the later ones would be less readable still.
            if (!readable) break;
            if (nearBar()) return;
        }
        // Back to full size before the frame's spots are tried, since their offsets start from the
        // title's first place and the full gap.
        for (size_t i = 0; i < lines.size(); ++i) lines[i]->localScale = scales[i];
        title->SetPosition(titleAt);
        if (description) description->SetPosition(descAt);
    }
    for (const Vector3& at : spots)
        if (tryMove(at - start)) return;
    const Vector3 d = spots[2] - start;   // none is clear: across the frame's top, on the board
    for (Transform* t : lines) t->SetPosition(t->position() + Vector3(d.x, d.y, 0));
}

// Decides by visible sprites rather than one rectangle: a tap in a gap where no sprite's box lies
// is not on the board. Callers use it to keep board taps from deselecting a power-up or closing
// its menu.
bool ConnectGame::ClickOnBoard(UIInputEvent* e) const {
    BoardVisuals* v = boardVisuals.get();
    Transform* centre = v ? v->boardCenter.get() : nullptr;
    Camera* cam = Camera::main();
    if (!e || !cam) return false;
    Vector3 world = cam->ScreenToWorldPoint(e->position);
    auto inside = [&](SpriteRenderer* sr) {
        if (!sr || !sr->enabled() || sr->sprite.empty() || !sr->gameObject()->activeInHierarchy()) return false;
        const std::string& n = sr->gameObject()->name;
        // Glows, arrows and the tutorial's hand can reach past the cells, and a tap on them alone
        // must not count as one on the board.
        if (n == "Glow1" || n == "Glow2" || n == "Arrow" || n.rfind("TutorialHand", 0) == 0) return false;
        Bounds b = sr->bounds();
        return world.x > b.min().x && world.x < b.max().x && world.y > b.min().y && world.y < b.max().y;
    };
    if (centre) {
        for (SpriteRenderer* sr : centre->gameObject()->GetComponentsInChildren<SpriteRenderer>(false))
            if (inside(sr)) return true;
        // With a centre object its sprites settle the matter; the cells are not asked as well.
        return false;
    }
    // A look without its centre object: the board's cells are its area.
    if (!board) return false;
    // Only the rows in play count: with a start of 3 and 8 active rows, rows 3 to 10 are tested.
    for (int r = board->StartActiveRows(); r < board->StartActiveRows() + board->ActiveRows(); ++r)
        for (int c = 0; c < board->Cols(); ++c) {
            BaseTile* t = board->TileAt(r, c);
            if (t && inside(t->gameObject()->GetComponent<SpriteRenderer>())) return true;
        }
    return false;
}

// A power-up none of which is owned: its small store opens, with the HUD's fairy dust counter
// shown for the bought dust to fly to; when it closes the bought power-up is armed.
bool ConnectGame::OfferPowerupPurchase(Powerup::Types type) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    // The store closes at some later time, so the callback goes through a reference and does
    // nothing if the controller is gone by then.
    Ref<ConnectGame> self(this);
    StorePowerUpMenu* store = ui->ShowPowerUpStoreMenu(
        [self, type] {
            if (ConnectGame* g = self.get()) g->OnPowerupStoreClosed(type);
        },
        static_cast<int>(type), true);
    if (!store) {
        Debug::Log("[Powerups] buy road for " + std::string(TypeName(type)) + " not offered: no store window");
        return false;
    }
    if (BoardVisuals* v = boardVisuals.get(); v && v->buttonFairyDust) {
        v->buttonFairyDust->SetActive(true);
        store->dustCounter = v->buttonFairyDust;
    }
    return true;
}

void ConnectGame::ShowPurchasePowerUp(Powerup::Types type) {
    OfferPowerupPurchase(type);
}

// Runs whether or not something was bought, so the count decides. The bar is looked up again here,
// since the screen may have been turned while the store was open.
void ConnectGame::OnPowerupStoreClosed(Powerup::Types type) {
    BoardVisuals* v = boardVisuals.get();
    UIPowerupManager* bar = CurrentPowerupBar();
    UIPowerup* button = bar ? bar->GetUiPowerUp(type) : nullptr;
    if (button && PowerupManager::Instance()->GetPowerupCount(type) > 0) {
        // Same order as in ActivatePowerup: selected first, then activated, so that a power-up
        // acting at once can clear the selection.
        currentPowerup = Ref<UIPowerup>(button);
        touchedPowerup = Ref<UIPowerup>(button);
        button->Activate(this);
        if (currentPowerup.get() != button) {
            // Bought +5 moves or +16 s have acted already.
        } else if (hasContextMenu(button)) {
            ShowPowerupContextMenu(button);
        } else {
            Transform* slot = button->transform()->parent();
            ShowPowerupDimming(slot ? slot->gameObject() : button->gameObject());
            ShowPowerupText(button, false);
        }
    }
    // Outside the test above, so the counter is also hidden when the player leaves without buying.
    if (v)
        if (GameObject* dust = v->buttonFairyDust.get()) dust->SetActive(false);
}

void ConnectGame::OnBackButtonPressed() {
    if (!currentPowerup) return;
    const TutorialStepData* step = tutorialActive && levelData ? levelData->CurrentTutorialData() : nullptr;
    // A tutorial step that demands a power-up would be stuck without its selection, so the back
    // button cannot take it away.
    if (step && (step->forcePowerup || step->forceChangePowerUp)) return;
    DeselectPowerup();
}

// ---- the action ----

void ConnectGame::OnPowerupActionStarted() {
    StopHint();
    SetTutorialVisuals(false);
    bIsUsingPowerup = true;
    if (!powerupContextMenuRoot)
        if (UIPowerup* p = currentPowerup.get()) ClosePowerUpText(p->gameObject());
    ClosePowerupContextMenu(false);
    // A menu still flying in refuses its hide; it must not stay up, offering swaps and
    // holding back every chain, once the power-up has acted: it goes at once.
    if (powerupContextMenuRoot) ClosePowerupContextMenu(true);
    // Cleared only after the text is closed, which needs the button.
    currentPowerup.reset();
}

void ConnectGame::OnPowerupFinished() {
    // With a menu open the timer stays as it is, so time does not run behind it.
    if (!menu_active) ResumeTimer();
    StartRoutine(BlockInputUntilBoardStable(), "BlockInputUntilBoardStable");
    bIsUsingPowerup = false;
}

// Resolves everything the power-up set off, repeating until neither effects nor late colour bombs
// are waiting, then settles what follows a turn: scrolling, the tally, the life, a reward and a
// reshuffle. Buttons ignore taps until userInputBlocked falls. The steps await each other, so the
// order matters: each one sees the board as the one before left it.
Routine ConnectGame::BlockInputUntilBoardStable() {
    userInputBlocked = true;
    for (int pass = 0;; ++pass) {
        // A further pass starts at the effects: the deer moved at the end of the last one.
        if (pass == 0) co_await UpdateDeer();
        co_await TriggerEffects(false);
        co_await UpdateDeer();
        co_await Settle();
        co_await TriggerColorBombs(false);

        // Pumpkins top row first; a pass that started a full one starts over.
        for (int round = 0; round < kMaxPowerupPumpkinPasses; ++round) {
            bool full = false;
            Board* b = board.get();
            if (!b) break;
            int top = b->StartActiveRows(), bottom = top + b->ActiveRows();
            for (int r = top; r < bottom; ++r)
                for (int c = 0; c < b->Cols(); ++c) {
                    Ref<PumpkinTile> p(b->TileAt<PumpkinTile>(r, c));
                    if (!p) continue;
                    // Read before StartPumpkin, which may change the level. A full pumpkin, say 3
                    // of 3, asks for another round because setting it off can change pumpkins
                    // already passed.
                    if (p->level >= p->max_level) full = true;
                    p->StartPumpkin();
                    co_await WaitForUnlock();
                    co_await UpdateDeer();
                    co_await Settle();
                    co_await TriggerEffects(false);
                    b = board.get();
                    if (!b) break;
                }
            if (!full) break;
        }

        co_await UpdateDeer();
        co_await Settle();
        // References to destroyed objects are dropped first; left in the lists, they would keep
        // them from ever being empty and force needless passes up to the limit.
        std::erase_if(effectsToTrigger, [](const Ref<TileEffect>& e) { return !e; });
        std::erase_if(lateColorBombs, [](const Ref<ColorBombTile>& e) { return !e; });
        if (effectsToTrigger.empty() && lateColorBombs.empty()) break;
        if (pass >= kMaxPowerupCascadePasses) {
            Debug::LogWarning("Power-up resolution still busy after " + std::to_string(pass) + " passes; it stops");
            break;
        }
        co_await UpdateDeer();
    }

    CheckCoachRespawn();
    // No spreader grows after a power-up.
    spreaderDestroyedThisTurn = true;
    OnDestroySequenceFinished(false);
    co_await WaitForUnlock();

    CalculateScroll();
    // The scroll uncovers other rows, so the board has to settle once more. The count returns to
    // zero so that the same rows are not scrolled again.
    if (scroll_down_rows >= 1) {
        co_await Scroll(scroll_down_rows, false);
        scroll_down_rows = 0;
        co_await Settle();
        co_await WaitForUnlock();
    }

    currentPowerup.reset();
    if (levelData) levelData->powerupsUsed += 1;
    // The first action in a level costs a life. Setting moved keeps later power-ups from taking
    // another.
    if (!moved) {
        if (UserData* ud = UserData::Instance()) ud->AddLives(-1, false, true);
        moved = true;
    }
    userInputBlocked = false;

    if (RewardManager::Instance()->PowerUpRewardCheck()) {
        Ref<ConnectGame> self(this);
        if (UIManager* ui = UIManager::Instance())
            ui->ShowWindow<UnlockPowerup>([self] {
                if (ConnectGame* g = self.get()) g->StartRoutine(g->AddPowerUps(), "AddPowerUps");
            });
    }

    // A level that is already ending is not reshuffled. The reflectors are updated either way, and
    // after a reshuffle only once it is done.
    if (!endSequenceRunning && noMoreMoves()) {
        co_await Reshuffle();
        UpdateReflectors();
    } else {
        UpdateReflectors();
    }
}

// The reward is granted before the bar refreshes, so the counts it shows include the new
// power-ups. Without an active reward only the bar is refreshed.
Routine ConnectGame::AddPowerUps() {
    RewardManager* rm = RewardManager::Instance();
    if (rm->ActiveReward) rm->ActivateReward(*rm->ActiveReward);
    if (UIPowerupManager* bar = CurrentPowerupBar()) bar->UpdatePowerupCount();
    co_await Seconds(0.1f);
}

// Counts by name, and a type not seen before starts from zero.
void ConnectGame::UsePowerup(Powerup::Types type) { ++powerupsUsed[TypeName(type)]; }

// ---- the veil ----

// The screen dims around the button's slot, with a square opening over the board.
void ConnectGame::ShowPowerupDimming(GameObject* over) {
    TutorialMask* mask = tutorialMask.get();
    if (!mask || !over) return;
    // The mask is activated for the button first and the board's opening is added to it
    // afterwards. Without a centre object the dimming still appears, just without that opening.
    mask->Activate(over, false, 0.85f, -1.05f);
    BoardVisuals* v = boardVisuals.get();
    if (Transform* centre = v ? v->boardCenter.get() : nullptr) mask->AddHole(centre->gameObject(), true, -1.1f, 0.75f);
}

void ConnectGame::HidePowerupDimming() {
    if (TutorialMask* mask = tutorialMask.get()) {
        // The openings go first, so none is left over when the mask is next used for another
        // button.
        mask->RemoveAllHoles();
        mask->InActivate(0.85f);
    }
}
